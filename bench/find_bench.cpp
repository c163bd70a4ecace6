// One step of the Find window's search over a full data file (32,767
// contacts, half of them with a mobile and a quarter with a further e-mail and
// fax in the contact store), timed in the same iteration as its floor: one
// pass over the same texts held in memory the plain way (each contact's fields
// and extra e-mails as strings, already folded to lower case without accents,
// the phones, the extras' among them, already reduced to digits), testing
// each field for the words typed. Also the memory the index costs and
// the time to build it when the window opens. The step is measured twice: the
// index's search alone, and typing into the Find window itself (the search,
// the list's model reset and the status line), as the user waits for it.

#include "BenchSupport.h"
#include "find/FindIndex.h"
#include "forms/Fmfind/Fmfind.h"
#include "platform/ansi/Ansi.h"
#include "platform/dialogs/Application.h"
#include "store/ContactStore.h"
#include "tests/support/TestFiles.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 32767;

// A name as the other benchmarks make them, now and then with an accented
// letter, as real names have.
std::string randomName(std::mt19937& rng, int minLen, int maxLen) {
    std::string s = bench::randomName(rng, minLen, maxLen);
    if (std::uniform_int_distribution<int>(0, 25)(rng) == 0)
        s[s.size() / 2] = '\xE9';
    return s;
}

std::string randomPhone(std::mt19937& rng) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string s = "(   )    -    ";
    for (char& c : s)
        if (c == ' ' && &c != &s[5])
            c = static_cast<char>('0' + digit(rng));
    return s; // "(602) 555-1212"
}

// Every field searched is filled when full is set: the index at its largest.
ContactRecord randomContact(std::mt19937& rng, int i, bool full) {
    ContactRecord r = zeroRecord();
    if (full) {
        const auto fill = [](auto& field) { field.set(std::string(field.capacity, 'x')); };
        fill(r.LastName);
        fill(r.FirstName);
        fill(r.CompanyName);
        fill(r.HomeCity);
        fill(r.BusCity);
        fill(r.HomeEmail);
        fill(r.BusEmail);
        r.HomePhone.set(randomPhone(rng) + "0");
        r.BusPhone.set(randomPhone(rng) + "0");
        r.BusFax.set(randomPhone(rng) + "0");
    } else {
        r.LastName.set(randomName(rng, 3, 14));
        r.FirstName.set(randomName(rng, 3, 10));
        r.CompanyName.set(randomName(rng, 4, 30));
        r.HomeCity.set(randomName(rng, 4, 15));
        if (i % 2)
            r.BusCity.set(randomName(rng, 4, 15));
        r.HomeEmail.set(ansi::foldText(r.FirstName.str() + "." + r.LastName.str()) +
                        "@example.com");
        if (i % 2)
            r.BusEmail.set(ansi::foldText(r.FirstName.str()) + "@" +
                           ansi::foldText(r.CompanyName.str()).substr(0, 20) + ".com");
        r.HomePhone.set(randomPhone(rng));
        r.BusPhone.set(randomPhone(rng));
        if (i % 3 == 0)
            r.BusFax.set(randomPhone(rng));
    }
    r.Caption.set(r.LastName.str() + ", " + r.FirstName.str());
    r.WhitePages = 1;
    r.YellowPages = i % 2;
    r.RecordNo = static_cast<int16_t>(i);
    return r;
}

// What a phone's contact brings beside its record: every other one a mobile
// in international form, every fourth a private e-mail and a home fax too.
store::Extras randomExtras(std::mt19937& rng, const ContactRecord& r, int i) {
    store::Extras e;
    if (i % 2 == 0) {
        std::string mobile = "+1 602 ";
        for (int k = 0; k < 7; ++k)
            mobile += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(rng));
        e.phones.push_back({mobile, {"cell"}});
    }
    if (i % 4 == 0) {
        e.phones.push_back({randomPhone(rng), {"home", "fax"}});
        e.emails.push_back(
            {ansi::toUtf8(ansi::foldText(r.FirstName.str() + r.LastName.str())) + "@mail.example",
             {"home"}});
    }
    return e;
}

struct Contact {
    ContactRecord record;
    store::Extras extras;
};

std::vector<Contact> contacts(bool full) {
    std::mt19937 rng(7);
    std::mt19937 extrasRng(11);
    std::vector<Contact> out;
    for (int i = 0; i < kRecords; ++i) {
        const ContactRecord r = randomContact(rng, i, full);
        out.push_back({r, randomExtras(extrasRng, r, i)});
    }
    return out;
}

// The texts as a plain program holds them to search them.
struct PlainContact {
    std::vector<std::string> fields; // folded
    std::vector<std::string> phones; // digits
};

std::vector<PlainContact> plainTexts(const std::vector<Contact>& all) {
    std::vector<PlainContact> out;
    for (const auto& [r, extras] : all) {
        PlainContact c;
        for (const std::string& s :
             {r.LastName.str(), r.FirstName.str(), r.CompanyName.str(), r.HomeCity.str(),
              r.BusCity.str(), r.HomeEmail.str(), r.BusEmail.str()})
            c.fields.push_back(ansi::foldText(s));
        for (const store::TypedValue& v : extras.emails)
            c.fields.push_back(ansi::foldText(ansi::fromUtf8(v.value)));
        for (const std::string& s : {r.HomePhone.str(), r.BusPhone.str(), r.BusFax.str()})
            c.phones.push_back(find::digitsOf(s));
        for (const store::TypedValue& v : extras.phones)
            c.phones.push_back(find::digitsOf(v.value));
        out.push_back(std::move(c));
    }
    return out;
}

// The floor, by the same rules: text typed as a phone number is found by its
// digits in a phone or as it stands in a field; other text word by word, each
// word in some field.
size_t plainPass(const std::vector<PlainContact>& texts, const std::vector<std::string>& words,
                 const std::string& digits) {
    size_t n = 0;
    for (const PlainContact& c : texts) {
        bool all = true;
        if (!digits.empty()) {
            all = false;
            for (const std::string& p : c.phones)
                all = all || p.find(digits) != std::string::npos;
            for (const std::string& f : c.fields)
                all = all || f.find(words.front()) != std::string::npos;
        } else {
            for (const std::string& w : words) {
                bool any = false;
                for (const std::string& f : c.fields)
                    any = any || f.find(w) != std::string::npos;
                all = all && any;
            }
        }
        n += all;
    }
    return n;
}

const std::vector<Contact>& typicalContacts() {
    static const std::vector<Contact> all = contacts(false);
    return all;
}

find::FindIndex typicalIndex() {
    find::FindIndex i;
    for (const auto& [r, extras] : typicalContacts())
        i.add(r, &extras);
    i.finish();
    return i;
}

// Typing into the Find window: each iteration the floor's pass, then the
// search for the text typed so far, by the index alone or through the window.
void BM_FindStep(benchmark::State& state, const char* typed, std::vector<std::string> words,
                 std::string digits, bool window) {
    static const std::vector<PlainContact> texts = plainTexts(typicalContacts());
    static const find::FindIndex index = typicalIndex();
    std::unique_ptr<TfrmFind> frm;
    if (window) {
        frm = std::make_unique<TfrmFind>(nullptr, nullptr);
        frm->reload(typicalIndex());
    }
    bench::Interleaved timing({"floor"});
    size_t floorFound = 0, found = 0;
    for (auto _ : state) {
        timing.floor(0,
                     bench::millisecondsOf([&] { floorFound = plainPass(texts, words, digits); }));
        if (window) {
            frm->edtFind->clear();
            timing.measured(state, bench::millisecondsOf(
                                       [&] { frm->edtFind->setText(QString::fromLatin1(typed)); }));
            found = frm->controller().count();
        } else {
            timing.measured(state,
                            bench::millisecondsOf([&] { found = index.find(typed).size(); }));
        }
        benchmark::DoNotOptimize(found);
    }
    timing.report(state);
    state.counters["found"] = static_cast<double>(found);
    state.counters["floor_found"] = static_cast<double>(floorFound);
}

// Opening the window: the whole file read and indexed, with the extras from
// the contact store beside it or (without a store) the records alone.
void BM_BuildIndex(benchmark::State& state, bool withStore) {
    testing_support::TempDir dir;
    const std::vector<Contact> all = contacts(false);
    {
        std::ofstream out(dir / "Orvandy3.dat", std::ios::binary);
        for (const Contact& c : all)
            out.write(reinterpret_cast<const char*>(&c.record), sizeof c.record);
    }
    store::ContactStore contactStore(dir / "Orvandy3.db");
    if (withStore) {
        store::ContactStore::Transaction tx(contactStore);
        for (const Contact& c : all)
            contactStore.stage(c.record.RecordNo, &c.record, c.record, &c.extras);
        tx.commit();
        contactStore.confirm(std::nullopt);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            find::FindIndex::fromFile(dir / "Orvandy3.dat", withStore ? &contactStore : nullptr)
                .size());
}

// The index beside the bare size of the texts it searches (each field's
// bytes and the phones' digits): for typical contacts with their extras, for
// contacts with every searched field of the record at its full length (the
// target's case), and for those with the extras too.
void reportMemory() {
    struct Case {
        bool full, extras;
        const char* what;
    };
    for (const Case& k : {Case{false, true, "of typical length, with their extras"},
                          Case{true, false, "with every searched field of the record full"},
                          Case{true, true, "with every searched field full, and the extras"}}) {
        std::vector<Contact> all = contacts(k.full);
        if (!k.extras)
            for (Contact& c : all)
                c.extras = {};
        find::FindIndex index;
        size_t texts = 0;
        for (const Contact& contact : all) {
            index.add(contact.record, &contact.extras);
            for (const PlainContact& c : plainTexts({contact})) {
                for (const std::string& f : c.fields)
                    texts += f.size();
                for (const std::string& p : c.phones)
                    texts += p.size();
            }
        }
        index.finish();
        std::printf("memory: the index of %d contacts %s costs %.1f MB (target for the record's "
                    "fields at most 10 MB); the texts searched alone are %.1f MB\n",
                    kRecords, k.what, index.bytesUsed() / 1048576.0, texts / 1048576.0);
    }
}

// Prints each step's ratio to its floor (medians of the interleaved samples)
// beside the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto ratio = run.counters.find("x_floor");
            if (ratio == run.counters.end())
                continue;
            std::printf("ratio: %s takes %.2f x the floor (medians; target at most 2)\n",
                        run.benchmark_name().c_str(), ratio->second.value);
        }
    }
};

} // namespace

#define FIND_STEP(name, typed, words, digits)                                                      \
    BENCHMARK_CAPTURE(BM_FindStep, name, typed, words, digits, false)                              \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond);                                                           \
    BENCHMARK_CAPTURE(BM_FindStep, name##_window, typed, words, digits, true)                      \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)

FIND_STEP(text, "smi", {"smi"}, "");
FIND_STEP(two_words, "jo smi", (std::vector<std::string>{"jo", "smi"}), "");
FIND_STEP(phone, "555 12", {"555 12"}, "55512");
BENCHMARK_CAPTURE(BM_BuildIndex, with_store, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildIndex, records_only, false)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    dialogs::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    reportMemory();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
