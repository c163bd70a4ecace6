#pragma once
// What the benchmarks share: the data file to measure, the main window as the
// user drives it, the floors (the plain code a competent engineer would write
// for the same result without this program), interleaved timing with medians,
// and the peak memory a step adds.

#include "controls/Picklist/Picklist.h"
#include "forms/Fmmain/Fmmain.h"
#include "platform/ansi/Ansi.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/rtl/Files.h"
#include "store/ContactRecord.h"
#include "tests/support/TestFiles.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

// --- The data file ---------------------------------------------------------

inline std::string randomName(std::mt19937& rng, int minLen, int maxLen) {
    std::uniform_int_distribution<int> len(minLen, maxLen);
    std::uniform_int_distribution<int> letter(0, 25);
    std::string s;
    const int n = len(rng);
    for (int i = 0; i < n; ++i)
        s += static_cast<char>((i == 0 ? 'A' : 'a') + letter(rng));
    return s;
}

// A data file of that many contacts: both listings, every tenth one deleted,
// categories spread so that category 3 holds about a third.
inline void writeDataFile(const std::filesystem::path& path, int records) {
    std::mt19937 rng(42);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < records; ++i) {
        ContactRecord r = zeroRecord();
        r.LastName.set(randomName(rng, 3, 14));
        r.FirstName.set(randomName(rng, 3, 10));
        r.CompanyName.set(randomName(rng, 4, 30));
        if (i % 10 != 3)
            r.Caption.set(r.LastName.str() + ", " + r.FirstName.str());
        r.WhitePages = 1;
        r.YellowPages = i % 2;
        r.Categories[2] = i % 3 == 0;
        r.RecordNo = static_cast<int16_t>(i);
        out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
}

// The file named by ORVANDY_BENCH_FILE, or empty.
inline std::filesystem::path benchFile() {
    const char* name = std::getenv("ORVANDY_BENCH_FILE");
    return name && *name ? std::filesystem::path(name) : std::filesystem::path();
}

// Record counts to measure at: the given file's own (0 stands for it), or 1,000 and 32,767.
inline std::vector<int64_t> sizes() {
    if (!benchFile().empty())
        return {0};
    return {1000, 32767};
}

// Lays the data file to measure into path: a copy of the given file (never the
// file itself, which some benchmarks change), or one of that many records.
inline void layDataFile(const std::filesystem::path& path, int64_t records) {
    if (records == 0)
        std::filesystem::copy_file(benchFile(), path,
                                   std::filesystem::copy_options::overwrite_existing);
    else
        writeDataFile(path, static_cast<int>(records));
}

// --- The main window, as the user drives it ---------------------------------
// The one place the benchmarks call into the window, so that a change of its
// interface is mended here alone.

struct Window {
    testing_support::TempProgramDir dir;
    dialogs::ScriptedDialogs dlg;
    std::unique_ptr<TfrmMain> frm;

    explicit Window(int64_t records) {
        layDataFile(dataFile(), records);
        frm = std::make_unique<TfrmMain>();
        frm->start();
    }
    std::filesystem::path dataFile() const { return dir.file("Orvandy3.dat"); }

    void buildList() { frm->BuildContactList(); }
    // Paints the list's visible lines, as the screen shows them after a build.
    void paintList() {
        frm->findChild<TPickList*>(QStringLiteral("lstContacts"))->viewport()->repaint();
    }
    // The contact at record p highlighted, as a click on its line leaves it.
    void highlight(int p) {
        session().CurrentRecordNo = static_cast<int16_t>(p);
        session().ContactFile.readContact(p, session().CurrentContact);
    }
    void deleteHighlighted() {
        dlg.answer(dialogs::Result::Yes);
        frm->btnDeleteClick();
    }
    void moveHighlighted() { frm->btnChangeClick(); }
    int lines() const { return frm->ContactCount(); }
    void togglePages() { frm->btnPagesClick(); }
    void chooseCategory(int k) { frm->mniCatClick(k); }
    void allCategories() { frm->mniAllCategoriesClick(); }
    void backup() { frm->mniBackupClick(); }
    void restore() { frm->mniRestoreClick(); }
    void importOlder() {
        dlg.answer(dialogs::Result::Yes); // replace the contacts on file
        frm->controller().importOldFile(rtl::programDir());
    }
    store::Session& session() { return frm->controller().session(); }
};

// --- Floors ------------------------------------------------------------------

inline std::string plainName(const ContactRecord& r) {
    std::string name(r.LastName.data, r.LastName.size());
    if (r.LastName.size() != 0 && r.FirstName.size() != 0)
        name += ", ";
    name.append(r.FirstName.data, r.FirstName.size());
    return name;
}

// The list without this program: one buffered read of the whole file, the same
// lines for the listing and category, the same order.
inline size_t plainList(const std::filesystem::path& path, bool yellow, int category) {
    std::vector<char> bytes(std::filesystem::file_size(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    std::vector<std::string> lines;
    ContactRecord r;
    for (size_t at = 0; at + sizeof r <= n && at < 32768 * sizeof r; at += sizeof r) {
        std::memcpy(&r, bytes.data() + at, sizeof r);
        if (r.Caption.size() == 0 || (yellow ? r.YellowPages : r.WhitePages) == 0)
            continue;
        if (category != 0 && r.Categories[category - 1] == 0)
            continue;
        const std::string company(r.CompanyName.data, r.CompanyName.size());
        lines.push_back((yellow ? company + '\t' + plainName(r) : plainName(r) + '\t' + company) +
                        '\t' + std::to_string(r.RecordNo));
    }
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return ansi::compareText(a, b) < 0;
    });
    benchmark::DoNotOptimize(lines.data());
    return lines.size();
}

inline void check(bool ok, const char* what) {
    if (!ok) {
        std::perror(what);
        std::abort();
    }
}

// A copy made durable with plain POSIX calls: read in 1 MB pieces into a file
// beside the target, fsync it, rename it over the target, fsync the folder.
inline void durableCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::filesystem::path temp = to.parent_path() / ("." + to.filename().string() + ".part");
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    check(in >= 0 && out >= 0, "open");
    std::vector<char> buffer(1 << 20);
    for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;)
        check(::write(out, buffer.data(), static_cast<size_t>(n)) == n, "write");
    check(::fsync(out) == 0 && ::close(out) == 0 && ::close(in) == 0, "fsync");
    check(::rename(temp.c_str(), to.c_str()) == 0, "rename");
    const int d = ::open(to.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    check(d >= 0 && ::fsync(d) == 0 && ::close(d) == 0, "fsync folder");
}

inline void plainCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

// Flushes a file, untimed after a plain copy: its dirty pages would otherwise be
// written during the next step's flush and charged to it.
inline void settle(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    check(fd >= 0 && ::fsync(fd) == 0 && ::close(fd) == 0, "settle");
}

// --- Timing --------------------------------------------------------------------

inline double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Samples of the measured path and its floors, taken in turn in every
// iteration; reported as medians.
class Interleaved {
public:
    explicit Interleaved(std::vector<std::string> floorNames) : names_(std::move(floorNames)) {
        floors_.resize(names_.size());
    }
    // The measured path's time is the iteration's time.
    void measured(benchmark::State& state, double ms) {
        measured_.push_back(ms);
        state.SetIterationTime(ms / 1e3);
    }
    void floor(size_t i, double ms) { floors_[i].push_back(ms); }
    const std::vector<double>& floorSamples(size_t i) const { return floors_[i]; }

    void report(benchmark::State& state) {
        const double m = median(measured_);
        state.counters["median_ms"] = m;
        for (size_t i = 0; i < names_.size(); ++i) {
            const double f = median(floors_[i]);
            state.counters[names_[i] + "_ms"] = f;
            state.counters["x_" + names_[i]] = f > 0 ? m / f : 0;
        }
    }

    static double median(std::vector<double> v) {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }

private:
    std::vector<std::string> names_;
    std::vector<double> measured_;
    std::vector<std::vector<double>> floors_;
};

// --- Memory ----------------------------------------------------------------------

inline long statusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string k;
    long value = 0;
    while (status >> k) {
        if (k == key) {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// How far the peak resident memory rises above what is resident now while
// work runs, in MB; the kernel's peak mark is reset first.
inline double peakAddedMb(const std::function<void()>& work) {
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
    }
    const long before = statusKb("VmRSS:");
    work();
    return (statusKb("VmHWM:") - before) / 1024.0;
}

} // namespace bench
