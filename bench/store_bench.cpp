// Backup and restore of a full data file (32,767 records, every tenth one
// free), each timed beside a copy of the same file in the same iteration, so
// the ratio holds on a noisy machine. Two copies are measured: the system's
// plain copy, and the same copy made durable as a replacement must be
// (flushed to disk and renamed into place).

#include "platform/rtl/Files.h"
#include "store/Backup.h"
#include "tests/support/TestFiles.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr int kRecords = 32767;

void writeDataFile(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < kRecords; ++i) {
        ContactRecord r = zeroRecord();
        r.LastName.set("Contact" + std::to_string(i));
        r.FirstName.set("Pat");
        if (i % 10 != 3)
            r.Caption.set(r.LastName.str() + ", Pat");
        r.WhitePages = 1;
        r.RecordNo = static_cast<int16_t>(i);
        out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
}

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Totals {
    double command = 0, plainCopy = 0, durableCopy = 0;

    void report(benchmark::State& state) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["plain_copy_ms"] = plainCopy / n * 1e3;
        state.counters["durable_copy_ms"] = durableCopy / n * 1e3;
        state.counters["ratio_to_plain"] = command / plainCopy;
        state.counters["ratio_to_durable"] = command / durableCopy;
    }
};

// The floors: copy source over target, plainly and durably.
void timeCopies(const std::filesystem::path& source, const std::filesystem::path& target,
                Totals& totals) {
    totals.plainCopy += secondsOf([&] {
        std::filesystem::copy_file(source, target,
                                   std::filesystem::copy_options::overwrite_existing);
    });
    totals.durableCopy += secondsOf([&] {
        const std::filesystem::path temp = rtl::createTempBeside(target);
        std::filesystem::copy_file(source, temp, std::filesystem::copy_options::overwrite_existing);
        rtl::replaceWith(temp, target);
    });
}

void BM_Backup(benchmark::State& state) {
    testing_support::TempDir dir;
    writeDataFile(dir / "Orvandy3.dat");
    Totals totals;
    for (auto _ : state) {
        const double t = secondsOf([&] {
            benchmark::DoNotOptimize(
                store::backupContacts(dir / "Orvandy3.dat", dir / "Orvandy3.bak"));
        });
        totals.command += t;
        state.SetIterationTime(t);
        timeCopies(dir / "Orvandy3.dat", dir / "copy.dat", totals);
    }
    totals.report(state);
}
BENCHMARK(BM_Backup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Restore(benchmark::State& state) {
    testing_support::TempDir dir;
    writeDataFile(dir / "Orvandy3.dat");
    store::backupContacts(dir / "Orvandy3.dat", dir / "Orvandy3.bak");
    ContactRecord current = zeroRecord();
    Totals totals;
    for (auto _ : state) {
        const double t = secondsOf([&] {
            benchmark::DoNotOptimize(
                store::restoreContacts(dir / "Orvandy3.bak", dir / "Orvandy3.dat", current));
        });
        totals.command += t;
        state.SetIterationTime(t);
        timeCopies(dir / "Orvandy3.bak", dir / "copy.dat", totals);
    }
    totals.report(state);
}
BENCHMARK(BM_Restore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
