// The main window's list as the user waits for it: built and painted, the
// switch to the yellow pages, a category chosen and all categories again, and
// a delete and a move (one write, then the rebuild). Each is timed in turn
// with its floor in every iteration (medians): the same lines built and
// sorted by plain code from one buffered read of the file. Also paging
// through a long list.

#include "bench/BenchSupport.h"
#include "platform/dialogs/Application.h"

#include <QTest>

namespace {

using bench::Interleaved;
using bench::millisecondsOf;

// One write of a record, flushed, without this program; then the list floor.
void plainWriteAndList(const std::filesystem::path& dataFile, int p) {
    ContactRecord r;
    const int fd = ::open(dataFile.c_str(), O_RDWR);
    bench::check(fd >= 0 && ::pread(fd, &r, sizeof r, p * static_cast<off_t>(sizeof r)) ==
                                static_cast<ssize_t>(sizeof r),
                 "read");
    bench::check(::pwrite(fd, &r, sizeof r, p * static_cast<off_t>(sizeof r)) ==
                     static_cast<ssize_t>(sizeof r),
                 "write");
    bench::check(::fdatasync(fd) == 0 && ::close(fd) == 0, "flush");
    bench::plainList(dataFile, false, 0);
}

void BM_ListBuild(benchmark::State& state) {
    bench::Window w(state.range(0));
    Interleaved t({"plain_list"});
    for (auto _ : state) {
        t.measured(state, millisecondsOf([&] {
                       w.buildList();
                       w.paintList();
                   }));
        t.floor(0, millisecondsOf([&] { bench::plainList(w.dataFile(), false, 0); }));
    }
    state.counters["lines"] = w.lines();
    t.report(state);
}

void BM_SwitchToYellowPages(benchmark::State& state) {
    bench::Window w(state.range(0));
    Interleaved t({"plain_list"});
    for (auto _ : state) {
        t.measured(state, millisecondsOf([&] {
                       w.togglePages();
                       w.paintList();
                   }));
        w.togglePages(); // back to the white pages, untimed
        t.floor(0, millisecondsOf([&] { bench::plainList(w.dataFile(), true, 0); }));
    }
    t.report(state);
}

void BM_ChooseCategory3(benchmark::State& state) {
    bench::Window w(state.range(0));
    Interleaved t({"plain_list"});
    for (auto _ : state) {
        t.measured(state, millisecondsOf([&] {
                       w.chooseCategory(3);
                       w.paintList();
                   }));
        w.allCategories();
        t.floor(0, millisecondsOf([&] { bench::plainList(w.dataFile(), false, 3); }));
    }
    t.report(state);
}

void BM_BackToAllCategories(benchmark::State& state) {
    bench::Window w(state.range(0));
    Interleaved t({"plain_list"});
    for (auto _ : state) {
        w.chooseCategory(3);
        t.measured(state, millisecondsOf([&] {
                       w.allCategories();
                       w.paintList();
                   }));
        t.floor(0, millisecondsOf([&] { bench::plainList(w.dataFile(), false, 0); }));
    }
    t.report(state);
}

// A command on the highlighted contact, a different one each time from the
// first on: one write of its record, then the rebuild.
void commandOnContact(benchmark::State& state, void (bench::Window::*command)()) {
    bench::Window w(state.range(0));
    Interleaved t({"plain_write_and_list"});
    int p = 0;
    for (auto _ : state) {
        w.highlight(p);
        t.measured(state, millisecondsOf([&] {
                       (w.*command)();
                       w.paintList();
                   }));
        t.floor(0, millisecondsOf([&] { plainWriteAndList(w.dataFile(), p); }));
        p += 10;
    }
    t.report(state);
}

void BM_Delete(benchmark::State& state) {
    commandOnContact(state, &bench::Window::deleteHighlighted);
}

void BM_Move(benchmark::State& state) {
    commandOnContact(state, &bench::Window::moveHighlighted);
}

// Scrolling through the whole list a page at a time, painting each page.
void BM_ScrollList(benchmark::State& state) {
    bench::Window w(state.range(0));
    auto* list = w.frm->findChild<TPickList*>(QStringLiteral("lstContacts"));
    for (auto _ : state) {
        list->scrollToTop();
        for (int i = 0; i < 50; ++i) {
            QTest::keyClick(list, Qt::Key_PageDown);
            list->viewport()->repaint();
        }
    }
    state.counters["pages"] = 50;
}

void registerAll() {
    using Fn = void (*)(benchmark::State&);
    for (auto [name, fn] : {std::pair<const char*, Fn>{"BM_ListBuild", BM_ListBuild},
                            {"BM_SwitchToYellowPages", BM_SwitchToYellowPages},
                            {"BM_ChooseCategory3", BM_ChooseCategory3},
                            {"BM_BackToAllCategories", BM_BackToAllCategories},
                            {"BM_Delete", BM_Delete},
                            {"BM_Move", BM_Move}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn);
        for (int64_t n : bench::sizes())
            b->Arg(n);
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
    }
    benchmark::RegisterBenchmark("BM_ScrollList", BM_ScrollList)
        ->Arg(bench::benchFile().empty() ? 25000 : 0)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    dialogs::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
