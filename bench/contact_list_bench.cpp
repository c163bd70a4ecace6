// The main window's list build on a full data file, against the floor of the
// same work done by hand: reading every record and sorting the name column.
// Also the memory a full list adds to the window.

#include "controls/Picklist/Picklist.h"
#include "forms/Fmmain/Fmmain.h"
#include "platform/ansi/Ansi.h"
#include "platform/dialogs/Application.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/RecordFile.h"
#include "store/ListLine.h"
#include "tests/support/TestFiles.h"

#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

std::string randomName(std::mt19937& rng, int minLen, int maxLen) {
    std::uniform_int_distribution<int> len(minLen, maxLen);
    std::uniform_int_distribution<int> letter(0, 25);
    std::string s;
    const int n = len(rng);
    for (int i = 0; i < n; ++i)
        s += static_cast<char>((i == 0 ? 'A' : 'a') + letter(rng));
    return s;
}

void writeFile(const std::filesystem::path& path, int records) {
    std::mt19937 rng(42);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < records; ++i) {
        ContactRecord r = zeroRecord();
        r.LastName.set(randomName(rng, 3, 14));
        r.FirstName.set(randomName(rng, 3, 10));
        r.CompanyName.set(randomName(rng, 4, 30));
        r.Caption.set(r.LastName.str() + ", " + r.FirstName.str());
        r.WhitePages = 1;
        r.YellowPages = i % 2;
        r.RecordNo = static_cast<int16_t>(i);
        out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
}

struct Fixture {
    testing_support::TempProgramDir dir;
    dialogs::ScriptedDialogs dlg;
    std::unique_ptr<TfrmMain> frm;

    explicit Fixture(int records) {
        writeFile(dir.file("Orvandy3.dat"), records);
        frm = std::make_unique<TfrmMain>();
        frm->start();
    }
};

// What any list build must do at least: read each record, make its line, sort.
void BM_Floor(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rtl::RecordFile file(sizeof(ContactRecord));
        file.assign(f.dir.file("Orvandy3.dat"));
        file.reset();
        std::vector<std::string> lines;
        ContactRecord r;
        for (int i = 0; !file.eof(); ++i) {
            file.seek(i);
            file.read(&r);
            lines.push_back(store::whitePagesLine(r));
        }
        file.close();
        std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
            return ansi::compareText(a, b) < 0;
        });
        benchmark::DoNotOptimize(lines.data());
    }
}

void BM_BuildContactList(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.frm->BuildContactList();
        benchmark::DoNotOptimize(f.frm->ContactCount());
    }
}

// Scrolling through the whole list a page at a time, painting each page.
void BM_ScrollList(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    auto* list = f.frm->findChild<TPickList*>(QStringLiteral("lstContacts"));
    for (auto _ : state) {
        list->scrollToTop();
        for (int i = 0; i < 50; ++i) {
            QTest::keyClick(list, Qt::Key_PageDown);
            list->viewport()->repaint();
        }
    }
    state.counters["pages"] = 50;
}

// Peak resident memory of the process so far.
long peakKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Run first, in a fresh process: the peak with an empty file, then with a full one.
void reportMemory() {
    long before = 0;
    {
        Fixture empty(0);
        empty.frm->BuildContactList();
        before = peakKb();
    }
    Fixture full(32767);
    full.frm->BuildContactList();
    std::printf("memory: a full file adds %.1f MB to the peak (target at most 10 MB)\n",
                (peakKb() - before) / 1024.0);
}

BENCHMARK(BM_Floor)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildContactList)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollList)->Arg(25000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Prints the ratio of each build to its floor beside the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const double t = run.GetAdjustedRealTime();
            if (name.rfind("BM_Floor/", 0) == 0)
                floors_[name.substr(9)] = t;
            else if (name.rfind("BM_BuildContactList/", 0) == 0) {
                const std::string arg = name.substr(20);
                if (floors_.count(arg))
                    std::printf(
                        "ratio: BuildContactList/%s takes %.2f x the floor (target at most 2)\n",
                        arg.c_str(), t / floors_[arg]);
            }
        }
    }

private:
    std::map<std::string, double> floors_;
};

} // namespace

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
