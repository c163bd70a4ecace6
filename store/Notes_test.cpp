/*
 * Checks how notes files are named, listed, written and read, and which names and files are
 * refused. The naming tests work on plain values, with a lambda standing for the disk. The others
 * set up a temporary program directory, because the functions under test find their files there,
 * and compare the raw bytes, the exact error messages and what is left in the directory
 * afterwards.
 */
#include "store/Notes.h"

#include "platform/rtl/Exceptions.h"
#include "store/RecordBytes_test.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using testing_support::readBytes;
using testing_support::TempProgramDir;
using testing_support::writeBytes;

// The first two captions share a name, which is the clash the numbered names settle. "a/b" shows
// that deriving a name does not make it a plain one.
TEST(Notes, NameFromTheCaption) {
    const std::pair<const char*, const char*> cases[] = {
        {"Smith, John", "SmithJoh.txt"},
        {"Smith, Johanna", "SmithJoh.txt"},
        {"Lee, Al", "LeeAl.txt"},
        {"Smyth, John", "SmythJoh.txt"},
        {"Acme Corp.", "AcmeCorp.txt"},
        {" , ,", ".txt"},
        {"a/b", "a/b.txt"},
    };
    for (const auto& [caption, name] : cases)
        EXPECT_EQ(store::notesFileName(caption), name) << caption;
}

TEST(Notes, PlainFileNames) {
    // "\xE9" is a byte above 0x7F and must not pass for a control character; two dots inside a
    // name are harmless, only the whole name ".." is refused.
    for (const char* ok : {"SmithJoh.txt", ".txt", "\xE9lan.txt", "a..b"})
        EXPECT_TRUE(store::isPlainFileName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "a/b.txt", "../x.txt", "a\\b", "c:x", "a*b", "a?b",
                            "a\"b", "a<b", "a>b", "a|b", "a\tb"})
        EXPECT_FALSE(store::isPlainFileName(bad)) << bad;
}

TEST(Notes, AnotherContactsNameIsNeverShared) {
    const auto none = [](const std::string&) { return false; };
    // Free: the derived name, even when an orphaned file of that name is on disk.
    EXPECT_EQ(store::chooseNotesFileName("Smith, John", "", {"LeeAl.txt"},
                                         [](const std::string&) { return true; }),
              "SmithJoh.txt");
    // Taken (case ignored): the first free numbered name of at most 8 characters.
    EXPECT_EQ(store::chooseNotesFileName("Smith, Johanna", "", {"SMITHJOH.TXT"}, none),
              "SmithJo1.txt");
    // The number replaces the last letter of the 8, so the second try is "SmithJo2" and not
    // "SmithJoh2".
    EXPECT_EQ(
        store::chooseNotesFileName("Smith, Johanna", "", {"SmithJoh.txt", "SmithJo1.txt"}, none),
        "SmithJo2.txt");
    // A numbered name whose file is on disk is skipped unless it is this contact's own.
    const auto onDisk = [](const std::string& n) { return n == "SmithJo1.txt"; };
    EXPECT_EQ(store::chooseNotesFileName("Smith, Johanna", "", {"SmithJoh.txt"}, onDisk),
              "SmithJo2.txt");
    EXPECT_EQ(
        store::chooseNotesFileName("Smith, Johanna", "SmithJo1.txt", {"SmithJoh.txt"}, onDisk),
        "SmithJo1.txt");
    // Five letters leave room, so the number is added and nothing is cut.
    EXPECT_EQ(store::chooseNotesFileName("Lee, Al", "", {"LeeAl.txt"}, none), "LeeAl1.txt");
}

TEST(Notes, OtherContactsInUseOnly) {
    TempProgramDir dir;
    std::string file;
    file += recbytes::noisyRecord(1, "A", 0).text(recbytes::cur::NotesFile, "A.txt").bytes();
    file += recbytes::noisyRecord(2, "B", 1).text(recbytes::cur::NotesFile, "B.txt").bytes();
    // The third record has an empty caption and the fourth an empty notes name; neither may show
    // up in the lists below.
    file += recbytes::noisyRecord(3, "", 2).text(recbytes::cur::NotesFile, "C.txt").bytes();
    file += recbytes::noisyRecord(4, "D", 3).text(recbytes::cur::NotesFile, "").bytes();
    // Four bytes are too few for a record, so the walk meets the end of the file in the middle of
    // one and must still return what it has.
    file += "torn";
    writeBytes(dir.file("Orvandy3.dat"), file);
    store::ContactFile contacts;
    contacts.assign(dir.file("Orvandy3.dat"));
    // Position 1 is the second record, so "B.txt" is left out as the contact's own; -1 matches no
    // position and keeps it.
    EXPECT_EQ(store::otherNotesFiles(contacts, 1), std::vector<std::string>{"A.txt"});
    EXPECT_EQ(store::otherNotesFiles(contacts, -1), (std::vector<std::string>{"A.txt", "B.txt"}));

    store::ContactFile missing;
    missing.assign(dir.file("none.dat"));
    EXPECT_TRUE(store::otherNotesFiles(missing, -1).empty());
    // Asking about a missing data file must not create it.
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.dat")));
}

TEST(Notes, WrittenAsCrLfLinesOfAtMost255) {
    TempProgramDir dir;
    const std::string long300(300, 'x');
    // The cases are a plain line, an empty one, one with bytes above 0x7F and a tab that must pass
    // unchanged, and one that has to be cut after 255.
    store::writeNotes("n.txt", {"first", "", "\xE9t\xE9\tok", long300});
    EXPECT_EQ(readBytes(dir.file("n.txt")), "first\r\n\r\n\xE9t\xE9\tok\r\n" +
                                                std::string(255, 'x') + "\r\n" +
                                                std::string(45, 'x') + "\r\n");
    // A shorter text shows that the file is replaced whole, with no rest of the longer one behind
    // it.
    store::writeNotes("n.txt", {"again"});
    EXPECT_EQ(readBytes(dir.file("n.txt")), "again\r\n");
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(Notes, ReadSplitsAtEveryLineBreakAndFindsNamesWithoutCase) {
    TempProgramDir dir;
    writeBytes(dir.file("SMITHJOH.TXT"), "a\r\nb\rc\nd\r\n\r\n");
    // All three kinds of break are in the file, and the two CR LF at its end give two breaks, so
    // the empty last line is kept.
    EXPECT_EQ(store::readNotes("SmithJoh.txt"), "a\nb\nc\nd\n\n");
    // Written back under the spelling already on disk.
    store::writeNotes("SmithJoh.txt", {"new"});
    EXPECT_EQ(readBytes(dir.file("SMITHJOH.TXT")), "new\r\n");
    // Holds only on a file system that tells case apart; there it proves that no second file was
    // made.
    EXPECT_FALSE(std::filesystem::exists(dir.file("SmithJoh.txt")));
}

TEST(Notes, NamesOutsideTheProgramDirectoryAreRefused) {
    TempProgramDir dir;
    const std::string base = dir.dir().string() + "/";
    writeBytes(dir.windowsDir() / "outside.txt", "secret");
    // The path leads to a file that does exist, so the refusal must come from the name itself and
    // not from a failed open.
    const std::string outside = "../" + dir.windowsDir().filename().string() + "/outside.txt";
    try {
        store::readNotes(outside);
        FAIL();
    } catch (const rtl::EFOpenError& e) {
        // The message ends after the path: a refused name gives no reason, unlike the named pipe
        // further down.
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + base + outside);
    }
    EXPECT_THROW(store::readNotes("absent.txt"), rtl::EFOpenError);
    try {
        store::writeNotes(outside, {"x"});
        FAIL();
    } catch (const rtl::EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + base + outside);
    }
    // The refused write must not have touched the file outside.
    EXPECT_EQ(readBytes(dir.windowsDir() / "outside.txt"), "secret");
}

TEST(Notes, ANotesFileThatIsNoRegularFileIsRefusedAtOnceAndKept) {
    TempProgramDir dir;
    // The pipe has no writer, so an ordinary blocking open for reading would hang the test instead
    // of failing it.
    ASSERT_EQ(::mkfifo(dir.file("SmithJoh.txt").c_str(), 0600), 0);
    const std::string path = dir.dir().string() + "/SmithJoh.txt";
    try {
        store::readNotes("SmithJoh.txt"); // would wait for a writer for ever
        FAIL();
    } catch (const rtl::EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file " + path + ": Not a regular file but a named pipe (FIFO)");
    }
    try {
        // Putting a new file in the pipe's place would succeed without a check, so the refusal has
        // to come before the replacement.
        store::writeNotes("SmithJoh.txt", {"x"});
        FAIL();
    } catch (const rtl::EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file " + path + ": Not a regular file but a named pipe (FIFO)");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("SmithJoh.txt")));
    // The pipe is the only entry, so the refused write left no temporary file behind.
    EXPECT_EQ(testing_support::namesIn(dir.dir()), std::vector<std::string>{"SmithJoh.txt"});
}
