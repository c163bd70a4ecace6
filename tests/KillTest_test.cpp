// The real program, on a full data file of 32,767 contacts, killed outright at
// random moments of a backup, a restore and a save. Whatever the moment, the
// data file is whole (every record as it was, the saved one as before or as
// after) and the backup is whole or as before; the next start leaves no
// temporary file behind. The program runs on a desktop of the test's own (an
// X server, a D-Bus session and its accessibility bus) and is driven as a
// user with a screen reader would: its controls found by their accessible
// names, its keys pressed, its windows watched by their titles. A box the
// test does not expect ends it at once, with the box's text.
//
// ORVANDY_TEST_SEED=N repeats the kill moments of an earlier run (each run
// prints its seed).

#include "store/ContactFile.h"
#include "store/ContactRecord.h"
#include "store/ContactStore.h"
#include "tests/support/AtspiDesktop.h"
#include "tests/support/Records.h"
#include "tests/support/Seed.h"
#include "tests/support/TestFiles.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/WaitUntil.h"

#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <thread>

namespace {

using testing_support::Accessible;
using testing_support::Desktop;

constexpr int kRecords = 32767;
// Kills per command: enough to spread over the command's time...
constexpr int kKillsPerCommand = 5;
// ...and, for the commands that replace a file, more until one of them has
// caught the replacement half done (a kill that always comes too early or too
// late proves nothing).
constexpr int kMaxKillsPerCommand = 25;

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string recordBytes(int i) {
    char number[12]; // room for any int, or g++ warns the text may be cut
    std::snprintf(number, sizeof number, "%05d", i);
    ContactRecord r = testing_support::makeRecord(
        {.texts = {{fields::kCaption, "Contact, " + std::string(number)},
                   {fields::kLastName, "Contact"},
                   {fields::kFirstName, number},
                   {fields::kHomePhone, "(602) 555-1212"}},
         .recordNo = i,
         .white = true});
    r.Birthday = 730120 + i;    // valid dates, so that an unchanged one saves
    r.LastContactDate = 738000; // 2021
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

enum class Command { Backup, Restore, Save };

const char* nameOf(Command c) {
    return c == Command::Backup ? "backup" : c == Command::Restore ? "restore" : "save";
}

// The boxes no step of the test expects: any of them means it went wrong.
const QString kUnexpectedBox = QStringLiteral("^(Error|Orvandy|Confirm|Warning)$");
// While it starts, the main window is titled "Orvandy" too.
const QString kUnexpectedBoxAtStart = QStringLiteral("^(Error|Confirm|Warning)$");

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        desktop_ = Desktop::start(whyNot);
        if (!desktop_)
            GTEST_SKIP() << whyNot;
        original_.reserve(static_cast<size_t>(kRecords) * kContactRecordSize);
        for (int i = 0; i < kRecords; ++i)
            original_ += recordBytes(i);
        testing_support::writeBytes(programDir_ / "Orvandy3.dat", original_);
        // Every contact has extras of its own in the store beside the file.
        store::ContactStore contacts(programDir_ / store::kStoreFileName);
        store::ContactStore::Transaction tx(contacts);
        for (int i = 0; i < kRecords; ++i) {
            const store::Extras extras = extrasOf(i);
            contacts.stage(i, nullptr, recordAt(original_, i), &extras);
        }
        tx.commit();
        ASSERT_TRUE(contacts.confirm(std::nullopt));
    }

    static store::Extras extrasOf(int i) {
        store::Extras e;
        e.title = "title of " + std::to_string(i);
        return e;
    }
    static ContactRecord recordAt(const std::string& file, int i) {
        ContactRecord r;
        std::memcpy(&r, file.data() + static_cast<size_t>(i) * sizeof r, sizeof r);
        return r;
    }

    void TearDown() override {
        if (program_)
            killProgram();
    }

    qint64 pid() const { return program_->processId(); }

    // Waits until a visible window of the program has a title matching
    // pattern and returns it; fails at once, with its text, when a box the test
    // does not expect comes up instead, and when the deadline passes.
    QString waitForWindow(const QString& pattern, std::chrono::milliseconds timeout,
                          const char* what, const QString& boxes = kUnexpectedBox) {
        const auto end = Clock::now() + timeout;
        do {
            const QString box = desktop_->windows(pid(), boxes, main_).value(0);
            if (!box.isEmpty()) {
                ADD_FAILURE() << what << ": the box \"" << desktop_->title(box).toStdString()
                              << "\" came up instead:\n"
                              << boxText(desktop_->title(box));
                return {};
            }
            const QString found = desktop_->window(pid(), pattern);
            if (!found.isEmpty())
                return found;
            if (program_->state() != QProcess::Running) {
                ADD_FAILURE() << what << ": the program ended\n" << programOutput();
                return {};
            }
            QThread::msleep(10);
        } while (Clock::now() < end);
        ADD_FAILURE() << what << ": not within " << timeout.count()
                      << " ms; its windows: " << shownWindows() << "\n"
                      << programOutput();
        return {};
    }

    // Waits until no visible window of the program matches pattern, watching
    // for boxes as above.
    bool waitForNoWindow(const QString& pattern, std::chrono::milliseconds timeout,
                         const char* what) {
        const auto end = Clock::now() + timeout;
        do {
            const QString box = desktop_->windows(pid(), kUnexpectedBox, main_).value(0);
            if (!box.isEmpty()) {
                ADD_FAILURE() << what << ": the box \"" << desktop_->title(box).toStdString()
                              << "\" came up:\n"
                              << boxText(desktop_->title(box));
                return false;
            }
            if (desktop_->window(pid(), pattern).isEmpty())
                return true;
            QThread::msleep(10);
        } while (Clock::now() < end);
        ADD_FAILURE() << what << ": not within " << timeout.count() << " ms";
        return false;
    }

    // What the program wrote on its standard error, the last of it.
    std::string programOutput() const {
        if (!std::filesystem::exists(outputFile()))
            return {};
        const std::string all = testing_support::readBytes(outputFile());
        return all.size() > 4000 ? "..." + all.substr(all.size() - 4000) : all;
    }
    std::filesystem::path outputFile() const { return logDir_ / "stderr.txt"; }

    std::string shownWindows() const {
        std::string out;
        for (const QString& w : desktop_->windows(pid(), QStringLiteral(".")))
            out += "\"" + desktop_->title(w).toStdString() + "\" ";
        return out;
    }

    std::string boxText(const QString& title) const {
        Accessible app = desktop_->application(pid());
        if (!app)
            return "(the program is not on the accessibility bus)";
        Accessible box = Desktop::find(app.get(), title.toStdString());
        return box ? Desktop::texts(box.get()) : "(its text could not be read)";
    }

    // The control of that accessible name, once the program shows it.
    Accessible control(const std::string& name, AtspiRole role = ATSPI_ROLE_INVALID) {
        Accessible found;
        if (!testing_support::waitUntil(
                [&] {
                    if (Accessible app = desktop_->application(pid()))
                        found = Desktop::find(app.get(), name, role);
                    return found != nullptr;
                },
                20s))
            ADD_FAILURE() << "no control named \"" << name << "\" within 20 s";
        return found;
    }

    // Starts the program and waits for its window and its controls; then no
    // temporary file of an earlier run may be left.
    void start() {
        main_.clear();
        program_ = std::make_unique<QProcess>();
        program_->setProcessEnvironment(desktop_->environment());
        program_->setStandardOutputFile(QProcess::nullDevice());
        program_->setStandardErrorFile(QString::fromStdString(outputFile().string()),
                                       QIODevice::Append);
        program_->start(
            QStringLiteral(ORVANDY_EXE),
            {QStringLiteral("--program-dir"), QString::fromStdString(programDir_.path().string()),
             QStringLiteral("--ini-dir"), QString::fromStdString(iniDir_.path().string())});
        ASSERT_TRUE(program_->waitForStarted(10000));
        main_ = waitForWindow(QStringLiteral("^Orvandy - All Categories$"), 60s,
                              "the main window did not come up", kUnexpectedBoxAtStart);
        ASSERT_FALSE(main_.isEmpty());
        ASSERT_TRUE(control("Backup Orvandy..."));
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

    // Starts the command as the user does and returns the moment its work on
    // the files began: the press of the tool bar item, or of Save after the
    // first contact's caption was changed in the editor.
    Clock::time_point begin(Command c) {
        switch (c) {
        case Command::Backup:
        case Command::Restore: {
            Accessible item =
                control(c == Command::Backup ? "Backup Orvandy..." : "Restore Orvandy...");
            if (!item)
                return {};
            Desktop::press(item.get());
            return Clock::now();
        }
        case Command::Save: {
            // The first line (record 0) highlighted from the keyboard, then the
            // editor opened with its short cut; it opens in the caption.
            Accessible list = control("Contacts", ATSPI_ROLE_LIST);
            if (!list)
                return {};
            // Tab moves the focus there, as for a keyboard user.
            for (int tab = 0; tab < 40 && !Desktop::focused(list.get()); ++tab)
                desktop_->key(main_, QStringLiteral("Tab"));
            if (!Desktop::focused(list.get())) {
                ADD_FAILURE() << "Tab never reached the contact list";
                return {};
            }
            // Down and back up: the first line highlighted, wherever the
            // list's current line was.
            desktop_->key(main_, QStringLiteral("Down"));
            desktop_->key(main_, QStringLiteral("Up"));
            Accessible edit = control("Edit Highlighted Contact");
            testing_support::waitUntil([&] { return !edit || Desktop::enabled(edit.get()); }, 10s);
            if (!edit || !Desktop::enabled(edit.get())) {
                ADD_FAILURE() << "the arrow keys highlighted no contact";
                return {};
            }
            desktop_->key(main_, QStringLiteral("ctrl+e"));
            // Each save that got through added an x to the caption.
            editor_ = waitForWindow(QStringLiteral("^Edit - Contact, 00000x*$"), 20s,
                                    "the editor did not open on the first contact");
            if (editor_.isEmpty())
                return {};
            const QString typed = desktop_->title(editor_) + QLatin1Char('x');
            desktop_->key(editor_, QStringLiteral("End"));
            desktop_->key(editor_, QStringLiteral("x"));
            // The title follows the caption: the typed text is there.
            if (waitForWindow(QLatin1Char('^') + typed + QLatin1Char('$'), 10s,
                              "the caption did not take the typed x")
                    .isEmpty())
                return {};
            Accessible save = control("Exit/Save Changes");
            if (!save)
                return {};
            Desktop::press(save.get());
            return Clock::now();
        }
        }
        return {};
    }

    // Runs c to its end without a kill; returns how long its work on the files
    // went on, the span the kills are spread over.
    std::chrono::milliseconds calibrate(Command c) {
        const auto t0 = begin(c);
        if (HasFailure())
            return {};
        if (c == Command::Save)
            waitForNoWindow(QStringLiteral("^Edit - "), 30s, "the editor did not save and close");
        else
            waitForWindow(QStringLiteral("^Information$"), 60s,
                          c == Command::Backup ? "the backup did not report its end"
                                               : "the restore did not report its end");
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0);
    }

    void killProgram() {
        ::kill(static_cast<pid_t>(pid()), SIGKILL);
        program_->waitForFinished(10000);
        program_.reset();
        ++run_;
    }

    // Every record as written, the one the save edits as before or as after;
    // the backup, when there is one, a whole copy. True when the kill caught a
    // file replacement half done (its temporary file is left).
    bool checkFiles(Command c, long delayMs) {
        const bool torn = tempFiles() > 0;
        const std::string data = testing_support::readBytes(programDir_ / "Orvandy3.dat");
        EXPECT_EQ(data.size(), original_.size())
            << "data file torn by a kill " << delayMs << " ms into a " << nameOf(c);
        if (data.size() != original_.size())
            return torn;
        EXPECT_EQ(std::memcmp(data.data() + kContactRecordSize,
                              original_.data() + kContactRecordSize,
                              original_.size() - kContactRecordSize),
                  0)
            << "records changed by a kill " << delayMs << " ms into a " << nameOf(c);
        ContactRecord first = recordAt(data, 0);
        EXPECT_EQ(first.RecordNo, 0);
        const std::string caption = first.Caption.str();
        EXPECT_TRUE(caption.starts_with("Contact, 00000") &&
                    caption.find_first_not_of('x', 14) == std::string::npos)
            << caption;
        checkStore(data, c, delayMs);
        const auto backup = programDir_ / "Orvandy3.bak";
        if (std::filesystem::exists(backup)) {
            EXPECT_EQ(std::filesystem::file_size(backup), original_.size())
                << "backup torn by a kill " << delayMs << " ms into a " << nameOf(c);
        }
        return torn;
    }

    // As the next start finds it, every contact still has its own extras,
    // none kept aside; the first, which the save edits, and a sample of the rest.
    void checkStore(const std::string& data, Command c, long delayMs) {
        SCOPED_TRACE(std::string("store after a kill ") + std::to_string(delayMs) + " ms into a " +
                     nameOf(c));
        store::ContactStore contacts(programDir_ / store::kStoreFileName);
        EXPECT_EQ(contacts.reconcile(programDir_ / "Orvandy3.dat").keptAside, 0);
        for (int i = 0; i < kRecords; i += 997) {
            const std::optional<store::StoredContact> found = contacts.read(i, recordAt(data, i));
            ASSERT_TRUE(found) << "position " << i;
            EXPECT_EQ(found->extras, extrasOf(i)) << "position " << i;
            EXPECT_EQ(found->position, i);
        }
    }

    testing_support::TempDir programDir_;
    testing_support::TempDir iniDir_;
    testing_support::TempDir logDir_;
    std::unique_ptr<Desktop> desktop_;
    std::unique_ptr<QProcess> program_;
    QString main_;
    QString editor_;
    std::string original_;
    int run_ = 0;
};

} // namespace

TEST_F(KillTest, KilledDuringBackupRestoreOrSaveTheFilesStayWhole) {
    const unsigned seed = testing_support::seedOfRun();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int torn = 0;
    for (const Command c : {Command::Backup, Command::Restore, Command::Save}) {
        // Once to the end, to learn how long the command takes here; then
        // killed at random moments within that time.
        start();
        ASSERT_FALSE(HasFailure());
        const auto took = calibrate(c);
        ASSERT_FALSE(HasFailure());
        killProgram();
        if (c == Command::Backup) {
            EXPECT_TRUE(std::filesystem::exists(programDir_ / "Orvandy3.bak"));
        }
        checkFiles(c, took.count());
        std::uniform_int_distribution<long> moment(0, took.count() + took.count() / 4 + 5);
        // A save writes its record in place: no file is replaced.
        const bool replaces = c != Command::Save;
        int tornHere = 0;
        for (int k = 0;
             k < kKillsPerCommand || (replaces && tornHere == 0 && k < kMaxKillsPerCommand); ++k) {
            start();
            ASSERT_FALSE(HasFailure());
            const long delay = moment(random);
            const auto t0 = begin(c);
            ASSERT_FALSE(HasFailure());
            std::this_thread::sleep_until(t0 + std::chrono::milliseconds(delay));
            killProgram();
            tornHere += checkFiles(c, delay);
            ASSERT_FALSE(HasFailure());
        }
        std::printf("%s: took %ld ms; kills inside a file replacement: %d\n", nameOf(c),
                    static_cast<long>(took.count()), tornHere);
        if (replaces) {
            EXPECT_GT(tornHere, 0) << "no kill of the " << nameOf(c)
                                   << " fell inside its file replacement: it proved nothing";
        }
        torn += tornHere;
    }
    start(); // the last kill's leftovers go too
    killProgram();
    std::printf("%d kills, %d of them in the middle of replacing a file (seed %u)\n", run_ - 1,
                torn, seed);
}
