// The real program, on a full data file of 32,767 contacts, killed outright at
// random moments of a backup, a restore and a save. Whatever the moment, the
// data file is whole (every record as it was, the saved one as before or as
// after) and the backup is whole or as before; the next start leaves no
// temporary file behind. The program runs on a virtual display of the test's
// own and is driven as a user would: clicks on the tool bar and the list,
// keys, answers to its boxes.

#include "store/ContactRecord.h"
#include "tests/support/TestFiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr int kRecords = 32767;
// Kills per command: bounded so the test ends by itself in well under a minute.
constexpr int kKillsPerCommand = 5;

using Clock = std::chrono::steady_clock;

std::string recordBytes(int i) {
    ContactRecord r = zeroRecord();
    char number[12]; // room for any int
    std::snprintf(number, sizeof number, "%05d", i);
    r.Caption.set("Contact, " + std::string(number));
    r.LastName.set("Contact");
    r.FirstName.set(number);
    r.HomePhone.set("(602) 555-1212");
    r.Birthday = 730120 + i;    // valid dates, so that an unchanged one saves
    r.LastContactDate = 738000; // 2021
    r.WhitePages = 1;
    r.RecordNo = static_cast<int16_t>(i);
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// The program's screen, with xdotool to work it.
class Display {
public:
    Display() {
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1024x768x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray out;
        while (server_.waitForReadyRead(10000)) {
            out += server_.readAllStandardOutput();
            if (out.contains('\n'))
                break;
        }
        display_ = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
    }
    ~Display() {
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
    }
    bool running() const { return display_.size() > 1; }
    const QString& name() const { return display_; }

    QString xdo(const QStringList& args) const {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral("xdotool"), args);
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    // The first visible window of pid whose title matches, within timeoutMs.
    QString window(qint64 pid, const QString& title, int timeoutMs = 20000) const {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        do {
            const QString found = xdo({QStringLiteral("search"), QStringLiteral("--all"),
                                       QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                       QString::number(pid), QStringLiteral("--name"), title});
            if (!found.isEmpty())
                return found.split(QLatin1Char('\n')).first();
            QThread::msleep(20);
        } while (Clock::now() < end);
        return {};
    }
    void click(const QString& window, int x, int y) const {
        xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
             QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
    }
    void key(const QString& window, const QString& keys) const {
        xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        xdo({QStringLiteral("key"), QStringLiteral("--window"), window, keys});
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

private:
    QProcess server_;
    QString display_;
};

enum class Command { Backup, Restore, Save };

const char* nameOf(Command c) {
    return c == Command::Backup ? "backup" : c == Command::Restore ? "restore" : "save";
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "Xvfb and xdotool drive the real program here; neither may be "
                            "missing (scripts/install-deps.sh installs both)";
        display_ = std::make_unique<Display>();
        if (!display_->running())
            GTEST_SKIP() << "Xvfb did not start a display";
        original_.reserve(static_cast<size_t>(kRecords) * kContactRecordSize);
        for (int i = 0; i < kRecords; ++i)
            original_ += recordBytes(i);
        testing_support::writeBytes(programDir_ / "Orvandy3.dat", original_);
    }

    // Starts the program and waits for its list; then no temporary file of an
    // earlier run may be left.
    void start() {
        program_ = std::make_unique<QProcess>();
        program_->setProcessEnvironment(display_->environment());
        program_->start(
            QStringLiteral(ORVANDY_EXE),
            {QStringLiteral("--program-dir"), QString::fromStdString(programDir_.path().string()),
             QStringLiteral("--ini-dir"), QString::fromStdString(iniDir_.path().string())});
        ASSERT_TRUE(program_->waitForStarted(10000));
        main_ =
            display_->window(program_->processId(), QStringLiteral("^Orvandy - All Categories$"));
        ASSERT_FALSE(main_.isEmpty()) << program_->readAllStandardError().toStdString();
        EXPECT_EQ(tempFiles(), 0) << "temporary files left behind after run " << run_;
    }

    int tempFiles() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(programDir_.path())) {
            const std::string name = e.path().filename().string();
            n += name.front() == '.' && name.ends_with(".tmp");
        }
        return n;
    }

    // Starts the command as the user does; returns once it is running.
    void begin(Command c) {
        switch (c) {
        case Command::Backup:
            display_->click(main_, 12, 43); // btnBackup
            break;
        case Command::Restore:
            display_->click(main_, 36, 43); // btnRestore
            break;
        case Command::Save: {
            // A click that a loaded machine loses is made again.
            editor_.clear();
            for (int attempt = 0; attempt < 3 && editor_.isEmpty(); ++attempt) {
                display_->click(main_, 100, 66); // the first line: record 0
                display_->key(main_, QStringLiteral("ctrl+e"));
                editor_ = display_->window(program_->processId(), QStringLiteral("^Edit - "), 5000);
            }
            ASSERT_FALSE(editor_.isEmpty());
            display_->key(editor_, QStringLiteral("End"));
            display_->key(editor_, QStringLiteral("x"));
            clickSave();
            break;
        }
        }
    }

    void clickSave() const { display_->click(editor_, 331, 43); } // btnExit: save and return

    // Runs c to its end without a kill; returns how long after the click that
    // started it its work on the files went on, the span the kills are spread over.
    std::chrono::milliseconds calibrate(Command c) {
        begin(c);
        auto t0 = Clock::now();
        const auto limit = t0 + std::chrono::seconds(20);
        if (c == Command::Save) {
            // A click on Save that a loaded machine loses is made again.
            bool closed = false;
            auto again = Clock::now() + std::chrono::seconds(5);
            while (!closed && Clock::now() < limit) {
                closed = display_->window(program_->processId(), QStringLiteral("^Edit - "), 0)
                             .isEmpty();
                if (!closed && Clock::now() > again) {
                    clickSave();
                    again = Clock::now() + std::chrono::seconds(5);
                }
            }
            EXPECT_TRUE(closed) << "the editor did not save";
        } else {
            // The command ends with its summary box; its work on the files lies
            // between the click and the box. (The replacement's temporary file
            // can come and go faster than a loaded machine looks.) A click that a
            // loaded machine loses is made again, while no box is up.
            bool ended = false;
            for (int attempt = 0; attempt < 3 && !ended; ++attempt) {
                if (attempt > 0) {
                    begin(c);
                    t0 = Clock::now();
                }
                ended =
                    !display_->window(program_->processId(), QStringLiteral("^Information$"), 5000)
                         .isEmpty();
            }
            EXPECT_TRUE(ended) << nameOf(c) << " did not report its end";
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0);
    }

    void killProgram() {
        ::kill(static_cast<pid_t>(program_->processId()), SIGKILL);
        program_->waitForFinished(10000);
        program_.reset();
        ++run_;
    }

    // Every record as written, the one the save edits as before or as after;
    // the backup, when there is one, a whole copy.
    void checkFiles(Command c, long delayMs) {
        if (tempFiles() > 0)
            ++tornReplacements_;
        const std::string data = testing_support::readBytes(programDir_ / "Orvandy3.dat");
        ASSERT_EQ(data.size(), original_.size())
            << "data file torn by a kill " << delayMs << " ms into a " << nameOf(c);
        EXPECT_EQ(std::memcmp(data.data() + kContactRecordSize,
                              original_.data() + kContactRecordSize,
                              original_.size() - kContactRecordSize),
                  0)
            << "records changed by a kill " << delayMs << " ms into a " << nameOf(c);
        ContactRecord first;
        std::memcpy(&first, data.data(), sizeof first);
        EXPECT_EQ(+first.RecordNo, 0);
        EXPECT_TRUE(first.Caption.str().starts_with("Contact, 00000")) << first.Caption.str();
        const auto backup = programDir_ / "Orvandy3.bak";
        if (std::filesystem::exists(backup)) {
            EXPECT_EQ(std::filesystem::file_size(backup), original_.size())
                << "backup torn by a kill " << delayMs << " ms into a " << nameOf(c);
        }
    }

    testing_support::TempDir programDir_;
    testing_support::TempDir iniDir_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<QProcess> program_;
    QString main_;
    QString editor_;
    std::string original_;
    int run_ = 0;
    int tornReplacements_ = 0; // kills that caught a replacement half done
};

} // namespace

TEST_F(KillTest, KilledDuringBackupRestoreOrSaveTheFilesStayWhole) {
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (const Command c : {Command::Backup, Command::Restore, Command::Save}) {
        // Once to the end, to learn how long the command takes here; then
        // killed at random moments within that time.
        start();
        ASSERT_FALSE(HasFatalFailure());
        const auto took = calibrate(c);
        killProgram();
        if (c == Command::Backup) {
            EXPECT_TRUE(std::filesystem::exists(programDir_ / "Orvandy3.bak"));
        }
        checkFiles(c, took.count());
        std::uniform_int_distribution<long> moment(0, took.count() + took.count() / 4 + 5);
        for (int k = 0; k < kKillsPerCommand; ++k) {
            start();
            ASSERT_FALSE(HasFatalFailure());
            const long delay = moment(random);
            begin(c);
            QThread::msleep(static_cast<unsigned long>(delay));
            killProgram();
            checkFiles(c, delay);
        }
    }
    start(); // the last kill's leftovers go too
    killProgram();
    std::printf("%d kills, %d of them in the middle of replacing a file (seed %u)\n", run_ - 1,
                tornReplacements_, seed);
}
