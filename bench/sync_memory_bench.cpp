// The peak memory of `orvandy --sync`, the real program as a user runs it,
// for address books of several sizes: its first sync into an empty program
// directory, then a second one that finds nothing changed. Each run's peak
// resident size (getrusage's ru_maxrss of the child, as wait4 gives it) is
// set beside the sizes of what the sync keeps (the data file and the
// contact store) and of what the server sent (the cards' text), so that
// what grows with the contacts can be told from what grows with the answers.
//
// The floor is the program's own fixed cost: the same sync of an empty
// address book. Sizes are run interleaved, ORVANDY_BENCH_RUNS times (3),
// medians reported; ORVANDY_BENCH_SIZES changes the sizes
// ("1000,5000,20000"), ORVANDY_BENCH_PROGRAM names another build of the
// program to measure (an older one, to compare). The server is radicale on
// localhost with its password login, its address book written into its
// storage folder as radicale keeps one (a file a card). Skipped, with the
// reason, when radicale is not installed.

#include "bench/SyncCards.h"
#include "tests/support/DavServer.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using testing_support::DavServer;
using testing_support::TempDir;

std::vector<int> sizes() {
    const char* value = std::getenv("ORVANDY_BENCH_SIZES");
    std::vector<int> out;
    for (const QString& part :
         QString::fromLatin1(value ? value : "1000,5000,20000").split(u',', Qt::SkipEmptyParts))
        if (part.toInt() > 0)
            out.push_back(part.toInt());
    return out;
}

int runs() {
    const char* value = std::getenv("ORVANDY_BENCH_RUNS");
    return value && std::atoi(value) > 0 ? std::atoi(value) : 3;
}

// One address book of n cards on its own radicale.
struct Book {
    DavServer server{DavServer::Radicale};
    qint64 cardBytes = 0;
    explicit Book(int n) {
        if (!server.failure().empty())
            return;
        const std::filesystem::path folder =
            server.dir() / "collections/collection-root/alice/book";
        for (int i = 0; i < n; ++i) {
            const std::string text = bench::syncCard(i).toStdString();
            std::ofstream(folder / ("bench-" + std::to_string(i) + ".vcf"), std::ios::binary)
                << text;
            cardBytes += static_cast<qint64>(text.size());
        }
        // radicale reads a folder it did not write once, slowly (over 30
        // seconds for 20,000 cards, past the sync's idle timeout): a
        // listing before the runs leaves it as a server in use would be.
        carddav::Limits patient;
        patient.idleTimeoutMs = patient.requestTimeoutMs = 3'600'000;
        carddav::CardDavClient warm(server.account(), patient);
        const carddav::Discovery found = warm.discover();
        if (!found.books.empty())
            warm.list(found.books.front());
    }
};

struct Run {
    long peakKiB = 0; // ru_maxrss
    int exitCode = -1;
};

// The runs are started by a helper process forked before this benchmark
// grows: a child's ru_maxrss counts the memory of the process it was
// spawned from as it stood then (vfork shares it until the exec; fork copies
// its pages), and this benchmark holds a listing of 20,000 cards while it
// warms the server up. The helper reads "programDir\tiniDir" lines and
// answers "peak exitCode" lines.
class Spawner {
public:
    // Its pipes are closed on exec: the servers started later must not hold
    // them open past this benchmark.
    Spawner() {
        int ask[2], answer[2];
        if (::pipe2(ask, O_CLOEXEC) != 0 || ::pipe2(answer, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ask[1]);
            ::close(answer[0]);
            serve(ask[0], answer[1]);
            ::_exit(0);
        }
        ::close(ask[0]);
        ::close(answer[1]);
        ask_ = ::fdopen(ask[1], "w");
        answer_ = ::fdopen(answer[0], "r");
    }
    ~Spawner() {
        if (ask_)
            std::fclose(ask_);
        if (answer_)
            std::fclose(answer_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }

    Run sync(const std::filesystem::path& programDir, const std::filesystem::path& iniDir) {
        Run run;
        if (!ask_ || !answer_)
            return run;
        std::fprintf(ask_, "%s\t%s\n", programDir.c_str(), iniDir.c_str());
        std::fflush(ask_);
        if (std::fscanf(answer_, "%ld %d", &run.peakKiB, &run.exitCode) != 2)
            run = Run{};
        return run;
    }

private:
    static void serve(int askFd, int answerFd) {
        std::FILE* ask = ::fdopen(askFd, "r");
        std::FILE* answer = ::fdopen(answerFd, "w");
        char line[8192];
        while (std::fgets(line, sizeof line, ask)) {
            std::string text(line);
            while (!text.empty() && text.back() == '\n')
                text.pop_back();
            const size_t tab = text.find('\t');
            const char* other = std::getenv("ORVANDY_BENCH_PROGRAM");
            std::string exe = other && *other ? other : ORVANDY_EXE,
                        programDirFlag = "--program-dir", programDir = text.substr(0, tab),
                        iniDirFlag = "--ini-dir",
                        iniDir = tab == std::string::npos ? "" : text.substr(tab + 1),
                        sync = "--sync";
            char* argv[] = {exe.data(),
                            programDirFlag.data(),
                            programDir.data(),
                            iniDirFlag.data(),
                            iniDir.data(),
                            sync.data(),
                            nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            long peak = 0;
            int exitCode = -1;
            if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) == 0) {
                int status = 0;
                rusage usage{};
                if (::wait4(pid, &status, 0, &usage) == pid) {
                    peak = usage.ru_maxrss;
                    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                }
            }
            posix_spawn_file_actions_destroy(&actions);
            std::fprintf(answer, "%ld %d\n", peak, exitCode);
            std::fflush(answer);
        }
    }

    pid_t pid_ = -1;
    std::FILE* ask_ = nullptr;
    std::FILE* answer_ = nullptr;
};

qint64 sizeOf(const std::filesystem::path& p) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(p, ec);
    return ec ? 0 : static_cast<qint64>(n);
}

struct Figures {
    std::vector<long> first, later;
    qint64 dataBytes = 0, storeBytes = 0;
};

long median(std::vector<long> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // The password file and the environment first: the helper inherits them.
    TempDir secrets;
    const std::filesystem::path password = secrets / "password";
    std::ofstream(password) << "s3cret\n";
    ::chmod(password.c_str(), 0600);
    ::setenv("ORVANDY_SYNC_PASSWORD_FILE", password.c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    Spawner spawner;

    QCoreApplication application(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("radicale")).isEmpty()) {
        std::printf("skipped: radicale is not installed (Debian package radicale)\n");
        return 0;
    }
    std::vector<int> ns = sizes();
    ns.insert(ns.begin(), 0); // the floor
    std::map<int, std::unique_ptr<Book>> books;
    for (int n : ns) {
        books[n] = std::make_unique<Book>(n);
        if (!books[n]->server.failure().empty()) {
            std::fprintf(stderr, "%s\n", books[n]->server.failure().c_str());
            return 1;
        }
    }

    std::map<int, Figures> figures;
    for (int run = 0; run < runs(); ++run)
        for (int n : ns) {
            TempDir dir, ini;
            std::ofstream(ini / "Orvandy.ini")
                << "[Sync]\r\nServer=" << books[n]->server.root().toStdString()
                << "\r\nUser=alice\r\n";
            const Run first = spawner.sync(dir.path(), ini.path());
            const Run later = spawner.sync(dir.path(), ini.path());
            if (first.exitCode != 0 || later.exitCode != 0)
                std::fprintf(stderr, "the sync of %d cards ended with %d, then %d\n", n,
                             first.exitCode, later.exitCode);
            Figures& f = figures[n];
            f.first.push_back(first.peakKiB);
            f.later.push_back(later.peakKiB);
            f.dataBytes = sizeOf(dir / "Orvandy3.dat");
            f.storeBytes = sizeOf(dir / "Orvandy3.db");
            std::printf("run %d, %d cards: first sync %ld KiB, later sync %ld KiB\n", run + 1, n,
                        first.peakKiB, later.peakKiB);
            std::fflush(stdout);
        }
    const long floorFirst = median(figures[0].first), floorLater = median(figures[0].later);
    std::printf("\n%8s %12s %12s %12s %12s %12s %12s\n", "cards", "first KiB", "+ over 0",
                "later KiB", "+ over 0", "data KiB", "store KiB");
    for (int n : ns) {
        const Figures& f = figures[n];
        const long first = median(f.first), later = median(f.later);
        std::printf("%8d %12ld %12ld %12ld %12ld %12lld %12lld   cards' text %lld KiB\n", n, first,
                    first - floorFirst, later, later - floorLater,
                    static_cast<long long>(f.dataBytes / 1024),
                    static_cast<long long>(f.storeBytes / 1024),
                    static_cast<long long>(books[n]->cardBytes / 1024));
    }
    return 0;
}
