// The first sync of an address book of 5,000 cards into an empty program
// directory, timed beside vdirsyncer fetching the same address book into a
// folder of files in the same run (interleaved, medians); then a later sync
// with one change on each side, by its request count.
//
// The server is radicale on localhost (with its password login), filled by
// the benchmark; ORVANDY_BENCH_CARDS and ORVANDY_BENCH_RUNS change the 5,000
// cards and the 5 runs. Skipped, with the reason, when radicale or vdirsyncer
// is not installed.

#include "bench/SyncCards.h"
#include "store/ContactFile.h"
#include "store/ContactStore.h"
#include "sync/SyncEngine.h"
#include "tests/support/DavServer.h"
#include "tests/support/TestFiles.h"

#include "platform/rtl/Files.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::DavServer;
using testing_support::TempDir;

// Returns the fallback when the variable is unset, not a number, zero or negative, so the result
// is positive as long as the fallback is. atoi stops at the first character that is not a digit:
// "12x" gives 12.
int fromEnvironment(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : otherwise;
}

const int kCards = fromEnvironment("ORVANDY_BENCH_CARDS", 5000);
const int kRuns = fromEnvironment("ORVANDY_BENCH_RUNS", 5);

interchange::CategoryNames categories() {
    interchange::CategoryNames names;
    names.fill("User Defined");
    return names;
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes a copy, so sorting leaves the caller's samples in run order. For an even count it picks
// the upper middle value: four samples give index 2. The vector must not be empty, which holds
// here because kRuns is at least 1.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// vdirsyncer's whole sync of the address book into an empty folder: the
// plain tool a user would take to fetch it. Its discovery is not timed.
double vdirsyncer(const DavServer& server) {
    // A new directory for each call holds the cards, the configuration and the status, so no run
    // can profit from what an earlier one fetched.
    TempDir dir;
    const std::string d = dir.path().string();
    std::filesystem::create_directories(dir / "cards");
    // The stream is a temporary, closed at the end of this statement, so the configuration is
    // complete on disk before the first process reads it.
    std::ofstream(dir / "config") << "[general]\nstatus_path = \"" << d << "/status\"\n\n"
                                  << "[pair book]\na = \"server\"\nb = \"local\"\n"
                                  << "collections = null\n\n"
                                  << "[storage server]\ntype = \"carddav\"\nurl = \""
                                  << (server.root() + server.bookPath()).toStdString() << "\"\n"
                                  << "username = \"" << server.account().user.toStdString()
                                  << "\"\npassword = \"" << server.account().password.toStdString()
                                  << "\"\n\n"
                                  << "[storage local]\ntype = \"filesystem\"\npath = \"" << d
                                  << "/cards\"\nfileext = \".vcf\"\n";
    const QStringList config{QStringLiteral("-c"), QString::fromStdString(d + "/config")};
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // vdirsyncer wants a pair discovered before it will sync it, so this has to finish first. Each
    // of the two steps may take up to ten minutes.
    p.start(QStringLiteral("vdirsyncer"), config + QStringList{QStringLiteral("discover")});
    p.waitForFinished(600'000);
    // The clock starts before the process does, so the program's startup counts as part of its
    // sync.
    const auto start = Clock::now();
    p.start(QStringLiteral("vdirsyncer"), config + QStringList{QStringLiteral("sync")});
    p.waitForFinished(600'000);
    const double took = ms(Clock::now() - start);
    if (p.exitCode() != 0)
        std::fprintf(stderr, "vdirsyncer sync failed (%d)\n", p.exitCode());
    return took;
}

// laterRequests stays 0 unless the run was asked to do the later sync as well.
struct OrvandyRun {
    double firstMs = 0;
    int firstRequests = 0;
    int laterRequests = 0;
};

OrvandyRun orvandy(const DavServer& server, bool later) {
    TempDir dir;
    rtl::setProgramDir(dir.path());
    store::ContactStore contactStore(dir / store::kStoreFileName);
    const std::filesystem::path dataFile = dir / store::kDataFileName;
    OrvandyRun run;
    {
        // The scope ends this client and engine before any change is made. Both are built before
        // the clock starts, so firstMs covers run() alone.
        carddav::CardDavClient client(server.account());
        carddav::SyncEngine engine(client, contactStore, dataFile, categories());
        const auto start = Clock::now();
        const carddav::SyncSummary s = engine.run();
        run.firstMs = ms(Clock::now() - start);
        run.firstRequests = client.requestCount();
        // A sync that failed or brought too few cards is only reported here; its time is still
        // returned to the caller.
        if (s.received != kCards || !s.ok())
            std::fprintf(stderr, "the first sync received %d cards: %s\n", s.received,
                         s.error.c_str());
    }
    if (!later)
        return run;
    // One change here, one on the server.
    store::ContactFile file;
    file.assign(dataFile);
    ContactRecord before, after;
    file.readContact(0, before);
    after = before;
    after.HomePhone.set("555-0199");
    // The store gets the record as it was and as it becomes, with the data file's write as a
    // callback, so both sides learn of the same change to record 0.
    contactStore.writeInStep(0, &before, after, nullptr, [&] { file.writeContact(0, after); });
    // A client of its own, so that the requests made to prepare the server's change stay out of
    // laterRequests.
    carddav::CardDavClient writer(server.account());
    const carddav::AddressBook book = writer.discover().books.at(0);
    const QByteArray changed = bench::syncCard(kCards - 1).replace("Engineer", "Manager");
    // Fetches the last card, bench-4999.vcf with 5,000 cards, for its present href and etag. The
    // put below needs them to address the existing card, where the filling in main passes a name
    // and no etag.
    const carddav::Fetched was =
        writer.fetch(book, {book.url.path() + QStringLiteral("bench-%1.vcf").arg(kCards - 1)});
    if (!was.cards.empty())
        writer.put(book, was.cards[0].href, {}, changed, was.cards[0].etag);
    // A new client counts only the later sync's requests, while the engine gets the same store and
    // data file, which carry the state the first sync left.
    carddav::CardDavClient client(server.account());
    carddav::SyncEngine engine(client, contactStore, dataFile, categories());
    const carddav::SyncSummary s = engine.run();
    run.laterRequests = client.requestCount();
    // With any other counts, the number of requests would describe a different job from one change
    // on each side.
    if (s.sent != 1 || s.received != 1)
        std::fprintf(stderr, "the later sync sent %d and received %d\n", s.sent, s.received);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // A missing tool ends the program with 0, as a skip; a server that does not start ends it with
    // 1.
    for (const char* tool : {"radicale", "vdirsyncer"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("skipped: %s is not installed (Debian package %s)\n", tool, tool);
            return 0;
        }
    DavServer server(DavServer::Radicale);
    if (!server.failure().empty()) {
        std::fprintf(stderr, "%s\n", server.failure().c_str());
        return 1;
    }
    {
        carddav::CardDavClient filler(server.account());
        const carddav::AddressBook book = filler.discover().books.at(0);
        // The names matter later: the last run looks up its card by the path bench-N.vcf. The book
        // is filled once, before any timing.
        for (int i = 0; i < kCards; ++i)
            filler.put(book, {}, QStringLiteral("bench-%1").arg(i), bench::syncCard(i), {});
    }
    std::vector<double> ours, theirs;
    OrvandyRun last;
    for (int run = 0; run < kRuns; ++run) {
        theirs.push_back(vdirsyncer(server));
        // Only the last run makes the later changes, because they alter the server's book: with 5
        // runs that is run 4, after its vdirsyncer fetch. Every timed fetch therefore sees the
        // book as it was filled, and last ends up holding the later request count.
        last = orvandy(server, run == kRuns - 1);
        ours.push_back(last.firstMs);
        std::printf("run %d: Orvandy %.0f ms, vdirsyncer %.0f ms\n", run + 1, ours.back(),
                    theirs.back());
        std::fflush(stdout);
    }
    // The ratio is taken between the two medians, not run by run: medians of 900 and 600 ms print
    // 1.50. The request count beside them comes from the last run alone.
    const double a = median(ours), b = median(theirs);
    std::printf("first sync of %d cards: Orvandy %.0f ms (%d requests), vdirsyncer %.0f ms; "
                "ratio %.2f (target at most 2)\n",
                kCards, a, last.firstRequests, b, a / b);
    std::printf("later sync, one change on each side: %d requests\n", last.laterRequests);
    return 0;
}
