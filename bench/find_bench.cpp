// One step of the Find window's search over a full data file (32,767
// contacts), timed in the same iteration as its floor: one pass over the same
// texts held in memory the plain way (each contact's fields as strings, already
// folded to lower case without accents, the phones already reduced to digits),
// testing each field for the words typed. Also the memory the index costs and
// the time to build it when the window opens.

#include "find/FindIndex.h"
#include "platform/ansi/Ansi.h"
#include "tests/support/TestFiles.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 32767;

std::string randomName(std::mt19937& rng, int minLen, int maxLen) {
    std::uniform_int_distribution<int> len(minLen, maxLen);
    std::uniform_int_distribution<int> letter(0, 25);
    std::string s;
    const int n = len(rng);
    for (int i = 0; i < n; ++i)
        s += static_cast<char>((i == 0 ? 'A' : 'a') + letter(rng));
    // Now and then an accented letter, as real names have.
    if (letter(rng) == 0)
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

std::vector<ContactRecord> contacts(bool full) {
    std::mt19937 rng(7);
    std::vector<ContactRecord> out;
    for (int i = 0; i < kRecords; ++i)
        out.push_back(randomContact(rng, i, full));
    return out;
}

// The texts as a plain program holds them to search them.
struct PlainContact {
    std::vector<std::string> fields; // folded
    std::vector<std::string> phones; // digits
};

std::vector<PlainContact> plainTexts(const std::vector<ContactRecord>& records) {
    std::vector<PlainContact> out;
    for (const ContactRecord& r : records) {
        PlainContact c;
        for (const std::string& s :
             {r.LastName.str(), r.FirstName.str(), r.CompanyName.str(), r.HomeCity.str(),
              r.BusCity.str(), r.HomeEmail.str(), r.BusEmail.str()})
            c.fields.push_back(ansi::foldText(s));
        for (const std::string& s : {r.HomePhone.str(), r.BusPhone.str(), r.BusFax.str()})
            c.phones.push_back(find::digitsOf(s));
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

using Clock = std::chrono::steady_clock;

// Typing into the Find window: each iteration the floor's pass, then the
// search the window runs for the text typed so far.
void BM_FindStep(benchmark::State& state, const char* typed, std::vector<std::string> words,
                 std::string digits) {
    static const std::vector<ContactRecord> records = contacts(false);
    static const std::vector<PlainContact> texts = plainTexts(records);
    static const find::FindIndex index = [] {
        find::FindIndex i;
        for (const ContactRecord& r : records)
            i.add(r);
        i.finish();
        return i;
    }();
    double floor = 0;
    size_t floorFound = 0, found = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        floorFound = plainPass(texts, words, digits);
        const auto t1 = Clock::now();
        found = index.find(typed).size();
        const auto t2 = Clock::now();
        floor += std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
        benchmark::DoNotOptimize(found);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor / n * 1e3;
    state.counters["found"] = static_cast<double>(found);
    state.counters["floor_found"] = static_cast<double>(floorFound);
}

// Opening the window: the whole file read and indexed.
void BM_BuildIndex(benchmark::State& state) {
    testing_support::TempDir dir;
    {
        std::ofstream out(dir / "Orvandy3.dat", std::ios::binary);
        for (const ContactRecord& r : contacts(false))
            out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(find::FindIndex::fromFile(dir / "Orvandy3.dat").size());
}

// The index beside the bare size of the texts it searches (each field's
// bytes and the phones' digits), for typical contacts and for contacts with
// every searched field at its full length.
void reportMemory() {
    for (bool full : {false, true}) {
        const std::vector<ContactRecord> records = contacts(full);
        find::FindIndex index;
        size_t texts = 0;
        for (const ContactRecord& r : records) {
            index.add(r);
            for (const PlainContact& c : plainTexts({r})) {
                for (const std::string& f : c.fields)
                    texts += f.size();
                for (const std::string& p : c.phones)
                    texts += p.size();
            }
        }
        index.finish();
        std::printf("memory: the index of %d contacts %s costs %.1f MB (target at most 10 MB); "
                    "the texts searched alone are %.1f MB\n",
                    kRecords, full ? "with every searched field full" : "of typical length",
                    index.bytesUsed() / 1048576.0, texts / 1048576.0);
    }
}

// Prints each step's ratio to its floor beside the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto floor = run.counters.find("floor_ms");
            if (floor == run.counters.end())
                continue;
            std::printf("ratio: %s takes %.2f x the floor (target at most 2)\n",
                        run.benchmark_name().c_str(),
                        run.GetAdjustedRealTime() / floor->second.value);
        }
    }
};

} // namespace

BENCHMARK_CAPTURE(BM_FindStep, text, "smi", {"smi"}, "")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindStep, two_words, "jo smi", {"jo", "smi"}, "")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindStep, phone, "555 12", {"555 12"}, "55512")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    reportMemory();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
