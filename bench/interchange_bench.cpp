// Export and import of 32,767 contacts, each timed beside its floor in the
// same iteration: for the export, reading the data file and writing the same
// bytes the export writes; for the import, reading the file imported and
// writing the data file it yields. Every sixteenth contact has a notes file,
// which the floor reads or writes as well. Writing is timed both plainly and
// made durable (flushed and renamed into place), as a replacement must be.

#include "interchange/Interchange.h"
#include "platform/ansi/Ansi.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "store/ContactFile.h"
#include "tests/support/TestFiles.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr int kContacts = 32767;

interchange::CategoryNames categories() {
    interchange::CategoryNames names;
    names.fill("User Defined");
    names[0] = "Family";
    names[1] = "Work";
    return names;
}

std::string digits(int n, int width) {
    std::string s = std::to_string(n % 10000000);
    return std::string(static_cast<size_t>(width) - std::min<size_t>(s.size(), width), '0') +
           s.substr(0, static_cast<size_t>(width));
}

void writeProgramDir(const std::filesystem::path& dir) {
    std::ofstream out(dir / store::kDataFileName, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < kContacts; ++i) {
        ContactRecord r = zeroRecord();
        // Names as varied as a real address book's, accents among them.
        static const char* const syllables[] = {"Ba",     "Ker", "M\xFCl", "Sch", "Lo",     "Van",
                                                "Dr\xE9", "Ha",  "Sten",   "Or",  "Pie",    "Gu",
                                                "Fa",     "Nie", "Ro",     "Tay", "Ch\xE1", "We"};
        static const char* const firsts[] = {"J\xFCrgen",
                                             "Anna",
                                             "Jos\xE9",
                                             "Mary",
                                             "Li",
                                             "Fran\xE7ois",
                                             "Sven",
                                             "Ingrid",
                                             "Tom",
                                             "Ay\xE7"
                                             "a"};
        const std::string last = std::string(syllables[i % 18]) + syllables[(i / 18) % 18] +
                                 syllables[(i / 324) % 18] + "er";
        const std::string first = firsts[(i / 5832 + i) % 10];
        r.LastName.set(last);
        r.FirstName.set(first);
        r.Caption.set(last + ", " + first);
        r.HomeAddress.set(std::to_string(i % 900 + 1) + " Hauptstra\xDF"
                                                        "e");
        r.HomeCity.set("M\xFCnchen");
        r.HomeZip.set(digits(i, 5));
        r.HomeCountry.set("United States");
        r.HomePhone.set("(602) " + digits(2000000 + i, 7).insert(3, "-"));
        r.HomeEmail.set("j" + std::to_string(i) + "@example.com");
        r.Birthday = rtl::encodeDate(1950 + i % 50, 1 + i % 12, 1 + i % 28);
        r.CompanyName.set("Firma " + std::to_string(i % 500));
        r.BusCountry.set("Germany");
        r.BusPhone.set("(089 " + digits(i % 100, 2) + ") " + digits(i, 5));
        r.BusPhoneExt.set(std::to_string(i % 100));
        r.Categories[i % 2] = 1;
        r.WhitePages = 1;
        r.YellowPages = i % 3 == 0;
        r.RecordNo = static_cast<int16_t>(i);
        if (i % 16 == 0) {
            const std::string name = "notes" + std::to_string(i) + ".txt";
            r.NotesFile.set(name);
            std::ofstream(dir / name, std::ios::binary)
                << "Anruf am Montag, \x80 100 bezahlt\r\nzweite Zeile\r\n";
        }
        out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
}

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string bytes(static_cast<size_t>(std::filesystem::file_size(p)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void writePlain(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void writeDurable(const std::filesystem::path& p, const std::string& bytes) {
    const std::filesystem::path temp = rtl::createTempBeside(p);
    writePlain(temp, bytes);
    rtl::replaceWith(temp, p);
}

struct Totals {
    double command = 0, plainFloor = 0, durableFloor = 0;
    void report(benchmark::State& state) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["plain_floor_ms"] = plainFloor / n * 1e3;
        state.counters["durable_floor_ms"] = durableFloor / n * 1e3;
        state.counters["ratio_to_plain"] = command / plainFloor;
        state.counters["ratio_to_durable"] = command / durableFloor;
    }
};

// The notes files of the program directory, by name.
std::vector<std::filesystem::path> notesFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".txt")
            files.push_back(e.path());
    return files;
}

void exportBenchmark(benchmark::State& state, interchange::Format format) {
    testing_support::TempProgramDir dir;
    writeProgramDir(dir.dir());
    testing_support::TempDir out;
    const auto data = dir.file(store::kDataFileName);
    const auto notes = notesFiles(dir.dir());
    Totals totals;
    for (auto _ : state) {
        const double t = secondsOf([&] {
            benchmark::DoNotOptimize(
                interchange::exportContacts(out / "contacts", format, data, categories()));
        });
        totals.command += t;
        state.SetIterationTime(t);
        const std::string exported = readAll(out / "contacts");
        auto readInputs = [&] {
            benchmark::DoNotOptimize(readAll(data));
            for (const auto& n : notes)
                benchmark::DoNotOptimize(readAll(n));
        };
        totals.plainFloor += secondsOf([&] {
            readInputs();
            writePlain(out / "floor", exported);
        });
        totals.durableFloor += secondsOf([&] {
            readInputs();
            writeDurable(out / "floor", exported);
        });
    }
    totals.report(state);
}

void importBenchmark(benchmark::State& state, interchange::Format format) {
    testing_support::TempDir file;
    std::string dataBytes;
    std::vector<std::pair<std::string, std::string>> notes;
    {
        testing_support::TempProgramDir from;
        writeProgramDir(from.dir());
        interchange::exportContacts(file / "contacts", format, from.file(store::kDataFileName),
                                    categories());
        dataBytes = readAll(from.file(store::kDataFileName));
        for (const auto& n : notesFiles(from.dir()))
            notes.emplace_back(n.filename().string(), readAll(n));
    }
    testing_support::TempProgramDir dir;
    const auto data = dir.file(store::kDataFileName);
    Totals totals;
    for (auto _ : state) {
        std::filesystem::remove_all(dir.dir());
        std::filesystem::create_directories(dir.dir());
        const double t = secondsOf([&] {
            const auto s = interchange::importContacts(file / "contacts", data, categories(), nullptr);
            if (s.added != kContacts)
                state.SkipWithError("not every contact was imported");
        });
        totals.command += t;
        state.SetIterationTime(t);
        auto floor = [&](const std::function<void(const std::filesystem::path&,
                                                  const std::string&)>& write) {
            benchmark::DoNotOptimize(readAll(file / "contacts"));
            write(file / "floor.dat", dataBytes);
            for (const auto& [name, bytes] : notes)
                write(file / name, bytes);
        };
        totals.plainFloor += secondsOf([&] { floor(writePlain); });
        totals.durableFloor += secondsOf([&] { floor(writeDurable); });
    }
    totals.report(state);
}

void BM_ExportVCard3(benchmark::State& state) {
    exportBenchmark(state, interchange::Format::VCard30);
}
void BM_ImportVCard3(benchmark::State& state) {
    importBenchmark(state, interchange::Format::VCard30);
}
void BM_ExportCsvGoogle(benchmark::State& state) {
    exportBenchmark(state, interchange::Format::CsvGoogle);
}
void BM_ImportCsvGoogle(benchmark::State& state) {
    importBenchmark(state, interchange::Format::CsvGoogle);
}
BENCHMARK(BM_ExportVCard3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportVCard3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportCsvGoogle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportCsvGoogle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
