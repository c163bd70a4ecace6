// The real program on a virtual display, worked by keys alone: the list has
// the keyboard at start; Delete asks and Enter answers Yes; Undo Delete brings
// the contact back; New, a typed name and Ctrl+S save a contact; Alt and a
// menu's letter open it and its arrow keys choose Preferences, whose Close/Save
// has the focus; F10, Down and the item's letter end the program. Each step is
// checked in the data and settings files and the windows' titles, each wait
// bounded by a deadline.

#include "store/ContactRecord.h"
#include "tests/support/FileFaults.h"
#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/WaitUntil.h"

#include <QProcess>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testing_support::readBytes;

bool waitFor(const std::function<bool()>& condition) {
    return testing_support::waitUntil(condition, std::chrono::seconds(15));
}

ContactRecord contact(int no, const char* last, const char* first) {
    return testing_support::makeRecord(
        {.texts = {{fields::kCaption, std::string(last) + ", " + first},
                   {fields::kLastName, last},
                   {fields::kFirstName, first},
                   {fields::kHomePhone, "(602) 555-1212"}},
         .recordNo = no,
         .white = true});
}

class KeyboardDesktop : public ::testing::Test {
protected:
    testing_support::TempDir programDir;
    testing_support::TempDir iniDir;
    std::unique_ptr<testing_support::VirtualDisplay> display;
    QProcess program;

    void SetUp() override {
        if (!testing_support::VirtualDisplay::available())
            GTEST_SKIP() << "Xvfb and xdotool drive the real program here "
                            "(scripts/install-deps.sh installs both)";
        display = std::make_unique<testing_support::VirtualDisplay>();
        if (!display->running())
            GTEST_SKIP() << "Xvfb did not start a display";
        testing_support::writeBytes(programDir / "Orvandy3.dat",
                                    testing_support::bytesOf(contact(0, "Baker", "Ann")) +
                                        testing_support::bytesOf(contact(1, "Adams", "Bob")));
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    std::string data() const { return readBytes(programDir / "Orvandy3.dat"); }
    char captionLength(int record) const {
        const std::string d = data();
        const size_t at = static_cast<size_t>(record) * kContactRecordSize;
        return d.size() > at ? d[at] : -1;
    }
    std::string ini() const {
        std::error_code ec;
        return std::filesystem::exists(iniDir / "Orvandy.ini", ec)
                   ? readBytes(iniDir / "Orvandy.ini")
                   : std::string();
    }
    QString window(const QString& title, int ms = 15000) const {
        return display->window(program.processId(), title, ms);
    }
};

TEST_F(KeyboardDesktop, AUserWithoutAMouseDeletesUndoesAddsSetsPreferencesAndQuits) {
    program.setProcessEnvironment(display->environment());
    program.start(QStringLiteral(ORVANDY_EXE),
                  {QStringLiteral("--program-dir"),
                   QString::fromStdString(programDir.path().string()), QStringLiteral("--ini-dir"),
                   QString::fromStdString(iniDir.path().string())});
    ASSERT_TRUE(program.waitForStarted(10000));
    const QString main = window(QStringLiteral("^Orvandy - All Categories$"));
    ASSERT_FALSE(main.isEmpty()) << program.readAllStandardError().toStdString();

    // Down highlights Adams (record 1, first in the list); Delete asks, Enter is Yes.
    display->key(main, QStringLiteral("Down Delete"));
    const QString warning = window(QStringLiteral("^Warning$"));
    ASSERT_FALSE(warning.isEmpty());
    display->key(warning, QStringLiteral("Return"));
    ASSERT_TRUE(waitFor([&] { return captionLength(1) == 0; })) << "the contact was not deleted";
    EXPECT_EQ(captionLength(0), 10); // "Baker, Ann" stays

    display->key(main, QStringLiteral("ctrl+z"));
    ASSERT_TRUE(waitFor([&] { return captionLength(1) == 10; })) << "Undo Delete";

    // New: the name typed where the editor puts the focus, Ctrl+S saves.
    display->key(main, QStringLiteral("ctrl+n"));
    const QString editor = window(QStringLiteral("^New - "));
    ASSERT_FALSE(editor.isEmpty());
    display->type(editor, QStringLiteral("Doe, Jane"));
    ASSERT_TRUE(
        waitFor([&] { return display->title(editor) == QStringLiteral("New - Doe, Jane"); }));
    display->key(editor, QStringLiteral("ctrl+s"));
    ASSERT_TRUE(waitFor([&] { return data().size() == 3 * kContactRecordSize; })) << "not saved";
    EXPECT_EQ(data().substr(2 * kContactRecordSize + 1, 9), "Doe, Jane");
    ASSERT_TRUE(waitFor([&] { return window(QStringLiteral("^New - "), 0).isEmpty(); }));

    // Alt+O opens the Options menu; Down three times is Preferences...
    const int shown = display->shownWindows(program.processId());
    display->key(main, QStringLiteral("alt+o"));
    ASSERT_TRUE(waitFor([&] { return display->shownWindows(program.processId()) > shown; }))
        << "the Options menu did not open";
    display->keyNow(QStringLiteral("Down Down Down Return"));
    const QString prefs = window(QStringLiteral("^Preferences$"));
    ASSERT_FALSE(prefs.isEmpty()) << "Preferences did not open";
    // ... whose Close/Save has the focus: Enter saves and closes.
    display->key(prefs, QStringLiteral("Return"));
    ASSERT_TRUE(waitFor([&] { return window(QStringLiteral("^Preferences$"), 0).isEmpty(); }));
    EXPECT_NE(ini().find("[Preferences]"), std::string::npos) << ini();

    // F10, Down opens the File menu, x is its E&xit.
    display->key(main, QStringLiteral("F10 Down"));
    ASSERT_TRUE(waitFor([&] { return display->shownWindows(program.processId()) > shown; }))
        << "the File menu did not open";
    display->keyNow(QStringLiteral("x"));
    ASSERT_TRUE(program.waitForFinished(15000)) << "the program did not end";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_NE(ini().find("[Main Form]"), std::string::npos);
}

} // namespace
