/*
 * Runs the profile code on real files in temporary folders, comparing what lookups return, what
 * bytes() would write and what lies on disk after save(). Most tests write a file byte for byte,
 * load it into a ProfileFile, change it and compare whole contents, so a stray line or line end
 * shows up as well. The record of read faults lasts as long as the process and goes by path, so a
 * test that expects a save to work needs a path on which no read has failed before. The last tests
 * make reads fail on purpose, with a folder, a FIFO and a lack of descriptors.
 */
#include "platform/profile/Profile.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Sys.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::TempProgramDir;
using testing_support::writeBytes;

namespace {

// Holds one sample for each reading rule: blanks around a key and value, both kinds of quotes, a
// quote left open, an empty value, a duplicate key in other case, a comment, junk, a second
// section of the same name, and a section with LF ends and tabs. The expected values and the key
// list in the first test depend on this order.
const std::string kFile = "[Main Form]\r\n"
                          "ComPort=COM1\r\n"
                          "  LocalCode  =  602  \r\n"
                          "Quoted=\"  spaced  \"\r\n"
                          "Single='x'\r\n"
                          "Half=\"open\r\n"
                          "Empty=\r\n"
                          "comport=COM3\r\n"
                          "; ComPort=COM4\r\n"
                          "junk line without equals\r\n"
                          "\r\n"
                          "[ main form ]\r\n"
                          "Other=second section\r\n"
                          "[Tabs]\n"
                          "\tKey\t=\tvalue\t\n";

} // namespace

TEST(Profile, ReadsAsTheProfileServicesDo) {
    TempDir dir;
    writeBytes(dir / "t.ini", kFile);
    const profile::ProfileFile file(dir / "t.ini");
    struct Case {
        const char* section;
        const char* key;
        const char* expected; // nullptr: absent
    };
    // The lookups differ from the file's spelling where case matters. Half keeps its quote because
    // the value does not end in the same one, and "; ComPort" is absent because a line starting
    // with ';' is no key line.
    const Case cases[] = {
        {"Main Form", "ComPort", "COM1"},
        {"MAIN FORM", "COMPORT", "COM1"}, // case, and the first duplicate wins
        {"Main Form", "LocalCode", "602"},
        {"Main Form", "Quoted", "  spaced  "},
        {"Main Form", "Single", "x"},
        {"Main Form", "Half", "\"open"},
        {"Main Form", "Empty", ""},
        {"Main Form", "Other", nullptr}, // in the second section of that name
        {"Main Form", "junk line without equals", nullptr},
        {"Main Form", "; ComPort", nullptr},
        {"Tabs", "Key", "value"},
        {"Nowhere", "ComPort", nullptr},
    };
    for (const Case& c : cases) {
        const auto value = file.read(c.section, c.key);
        // nullptr asks for std::nullopt, while "" asks for a key that is present with an empty
        // value; the two must not be mixed up.
        if (c.expected)
            EXPECT_EQ(value, std::string(c.expected)) << c.section << "/" << c.key;
        else
            EXPECT_FALSE(value) << c.section << "/" << c.key;
    }
    EXPECT_EQ(file.readString("Main Form", "Missing", "dflt"), "dflt");
    // The default is for absent keys only, so a present but empty value comes back empty.
    EXPECT_EQ(file.readString("Main Form", "Empty", "dflt"), "");
    // comport is left out as a repeat of ComPort, and Other because keys() looks only at the first
    // section of that name.
    EXPECT_EQ(file.keys("main form"), (std::vector<std::string>{"ComPort", "LocalCode", "Quoted",
                                                                "Single", "Half", "Empty"}));
    EXPECT_TRUE(file.keys("Absent").empty());
}

TEST(Profile, MissingFileReadsAsEmpty) {
    TempDir dir;
    const profile::ProfileFile file(dir / "none.ini");
    // A missing file gives no lines and no read error, so the lookup ends at the section and
    // readString() falls back to its default.
    EXPECT_FALSE(file.read("Main Form", "ComPort"));
    EXPECT_EQ(file.readString("Main Form", "ComPort", "COM2"), "COM2");
    EXPECT_EQ(file.bytes(), "");
}

TEST(Profile, LongValuesAndNamesAreCut) {
    TempDir dir;
    const std::string name(200, 'k');
    const std::string value(300, 'v');
    profile::ProfileFile file(dir / "t.ini");
    ASSERT_TRUE(file.write("S", name, value));
    // the whole value is written; it reads back as 255 characters
    EXPECT_EQ(file.bytes(), "[S]\r\n" + std::string(127, 'k') + "=" + value + "\r\n");
    // Lookups cut the name to 127 characters just as write() does, so the full 200 and the first
    // 127 find the same line. The key x is absent, so there it is the default that is cut, from
    // 400 to 255.
    EXPECT_EQ(file.read("S", name), std::string(255, 'v'));
    EXPECT_EQ(file.read("S", std::string(127, 'k')), std::string(255, 'v'));
    EXPECT_EQ(file.readString("S", "x", std::string(400, 'd')), std::string(255, 'd'));
}

TEST(Profile, WritesKeepEveryOtherLine) {
    TempDir dir;
    // The input has LF ends, a repeated section and a last line without its end, so the save has
    // to keep the content while making the line ends alike.
    writeBytes(dir / "t.ini", "; my notes\n"
                              "[Main Form]\n"
                              "ComPort = COM1\n"
                              "# keep me\n"
                              "\n"
                              "[Foreign]\n"
                              "a=1\n"
                              "[Main Form]\n"
                              "ComPort=COM9");
    profile::ProfileFile file(dir / "t.ini");
    // The whole line is replaced, so the key takes the spelling given here and the blanks around
    // '=' go. The later [Main Form] keeps its COM9.
    EXPECT_TRUE(file.write("MAIN FORM", "comport", "COM3"));
    // The section's lines run from index 1 up to the [Foreign] line at 5. The blank line at 4 is
    // stepped over, so LocalCode goes in at 4, right after "# keep me".
    EXPECT_TRUE(file.write("Main Form", "LocalCode", ""));
    // The first write adds the section at the end of the file; the second finds it there and puts
    // its key after Flags.
    EXPECT_TRUE(file.write("Input Form", "Flags", "0"));
    EXPECT_TRUE(file.write("Input Form", "ShowCmd", "1"));
    file.save();
    EXPECT_EQ(readBytes(dir / "t.ini"), "; my notes\r\n"
                                        "[Main Form]\r\n"
                                        "comport=COM3\r\n"
                                        "# keep me\r\n"
                                        "LocalCode=\r\n"
                                        "\r\n"
                                        "[Foreign]\r\n"
                                        "a=1\r\n"
                                        "[Main Form]\r\n"
                                        "ComPort=COM9\r\n"
                                        "[Input Form]\r\n"
                                        "Flags=0\r\n"
                                        "ShowCmd=1\r\n");
    const profile::ProfileFile back(dir / "t.ini");
    EXPECT_EQ(back.read("Main Form", "LocalCode"), "");
    EXPECT_EQ(back.read("Main Form", "ComPort"), "COM3");
}

TEST(Profile, EraseSectionTakesEveryCopyAndItsLines) {
    TempDir dir;
    writeBytes(dir / "t.ini", "[Bar]\r\nCount=1\r\n\r\n[Keep]\r\nx=1\r\n[bar]\r\nCount=2\r\n");
    profile::ProfileFile file(dir / "t.ini");
    // The blank line before [Keep] belongs to the first [Bar] and goes with it, and the lower-case
    // [bar] at the end matches as well.
    file.eraseSection("BAR");
    file.eraseKey("Keep", "X");
    // eraseKey() takes the key line alone, so the emptied section keeps its header.
    EXPECT_EQ(file.bytes(), "[Keep]\r\n");
    // With both copies gone, Bar is a new section again and is added at the end, not where it used
    // to be.
    EXPECT_TRUE(file.write("Bar", "Count", "0"));
    EXPECT_EQ(file.bytes(), "[Keep]\r\n[Bar]\r\nCount=0\r\n");
}

TEST(Profile, LineBreaksCannotForgeLines) {
    TempDir dir;
    profile::ProfileFile file(dir / "t.ini");
    // CR and LF are folded one by one, so the CR LF after "one" becomes two blanks and the single
    // LF after "[Evil]" becomes one.
    EXPECT_TRUE(file.write("S", "Name", "one\r\n[Evil]\nKey=x"));
    EXPECT_FALSE(file.write("S", "Bad\nKey", "v"));
    EXPECT_FALSE(file.write("S", "a=b", "v"));
    // The blank is trimmed away before the check, which leaves an empty key.
    EXPECT_FALSE(file.write("S", " ", "v"));
    // Reading stops a section name at the first ']', so "[S]x]" would come back as S and the key
    // would land in the wrong section.
    EXPECT_FALSE(file.write("S]x", "k", "v"));
    EXPECT_FALSE(file.write("S\r\n[T", "k", "v"));
    EXPECT_FALSE(file.write("S", " [T", "v")); // would read as a section line
    EXPECT_FALSE(file.write("S", ";k", "v"));  // would read as a comment
    // Names are trimmed before the lookup, so " S " finds the section made by the first write and
    // no second one is added.
    EXPECT_TRUE(file.write(" S ", " Next ", "2"));
    EXPECT_EQ(file.read("S", "Next"), "2");
    EXPECT_EQ(file.bytes(), "[S]\r\nName=one  [Evil] Key=x\r\nNext=2\r\n");
    EXPECT_FALSE(file.hasSection("Evil"));
}

TEST(Profile, ManyJunkLinesStillRead) {
    TempDir dir;
    std::string junk = "[Main Form]\r\n";
    // These lines start with '=', so their key is empty and they are skipped as junk. Their
    // brackets do not matter, because a section line has to begin with '['; a false match would
    // cut the section short and hide ComPort below.
    for (int i = 0; i < 10000; ++i)
        junk += "=== junk " + std::to_string(i) + " ]]][[\r\n";
    junk += "ComPort=COM4\r\n";
    writeBytes(dir / "t.ini", junk);
    profile::ProfileFile file(dir / "t.ini");
    EXPECT_EQ(file.read("Main Form", "ComPort"), "COM4");
    EXPECT_TRUE(file.write("Main Form", "ComPort", "COM1"));
    file.save();
    // COM4 and COM1 have the same length and the input already ends its lines in CR LF, so the
    // size must not change by a byte.
    EXPECT_EQ(readBytes(dir / "t.ini").size(), junk.size());
}

TEST(Profile, PlatformCallsUseTheWindowsDirectory) {
    // Supplies the Windows directory in which the bare file name used below is looked up.
    TempProgramDir dirs;
    EXPECT_EQ(profile::GetPrivateProfileString("Main Form", "ComPort", "COM2", "Orvandy.ini"),
              "COM2");
    // The two writes are separate loads and saves, so the second must find on disk what the first
    // one left.
    ASSERT_TRUE(profile::WritePrivateProfileString("Main Form", "ComPort", "COM1", "Orvandy.ini"));
    ASSERT_TRUE(profile::WritePrivateProfileString("Main Form", "Flags", "0", "Orvandy.ini"));
    EXPECT_EQ(readBytes(dirs.windowsDir() / "Orvandy.ini"),
              "[Main Form]\r\nComPort=COM1\r\nFlags=0\r\n");
    EXPECT_EQ(profile::GetPrivateProfileString("main form", "comport", "", "Orvandy.ini"), "COM1");
    EXPECT_EQ(profile::GetProfileSectionKeys("Main Form", "Orvandy.ini"),
              (std::vector<std::string>{"ComPort", "Flags"}));
    ASSERT_TRUE(profile::EraseProfileSection("Main Form", "Orvandy.ini"));
    // Erasing the last section leaves a file of no bytes; the file itself is not removed.
    EXPECT_EQ(readBytes(dirs.windowsDir() / "Orvandy.ini"), "");
    // a file copied from an old disk with an upper-case name is the same file
    std::filesystem::remove(dirs.windowsDir() / "Orvandy.ini");
    writeBytes(dirs.windowsDir() / "ORVANDY.INI", "[Main Form]\r\nComPort=COM3\r\n");
    EXPECT_EQ(profile::GetPrivateProfileString("Main Form", "ComPort", "", "Orvandy.ini"), "COM3");
}

TEST(Profile, UnwritableFolderReportsTheFile) {
    // A settings "folder" that is a plain file cannot be written, even by root.
    TempDir dir;
    writeBytes(dir / "blocker", "x");
    const std::filesystem::path target = dir / "blocker" / "t.ini";
    // The blocker in the path makes stat() fail with ENOTDIR, which reads as a missing file. No
    // read fault is recorded, so save() gets as far as trying to write and fails there.
    profile::ProfileFile file(target);
    ASSERT_TRUE(file.write("S", "k", "new"));
    try {
        file.save();
        FAIL() << "save succeeded";
    } catch (const rtl::EIniFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + target.string());
    }
    EXPECT_EQ(readBytes(dir / "blocker"), "x");
    // The blocker is the one entry left, so the failed save left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Profile, EveryLineEndReadsAlikeAndWritingUsesCrLf) {
    TempDir dir;
    // The same text is built with each line end in turn. The doubled eol makes a blank line
    // between the sections, and Flags must go in before it.
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
        writeBytes(dir / "t.ini", "[Main Form]" + eol + "ComPort=COM1" + eol + eol + "[Bar]" + eol +
                                      "Count=2" + eol);
        profile::ProfileFile file(dir / "t.ini");
        EXPECT_EQ(file.read("Main Form", "ComPort"), "COM1");
        EXPECT_EQ(file.read("Bar", "Count"), "2");
        EXPECT_EQ(file.sections(), (std::vector<std::string>{"Main Form", "Bar"}));
        ASSERT_TRUE(file.write("Main Form", "Flags", "0"));
        EXPECT_EQ(file.bytes(),
                  "[Main Form]\r\nComPort=COM1\r\nFlags=0\r\n\r\n[Bar]\r\nCount=2\r\n");
    }
    // mixed, and a last line without its end
    writeBytes(dir / "t.ini", "[S]\ra=1\r\nb=2\nc=3");
    const profile::ProfileFile mixed(dir / "t.ini");
    // A CR that is not followed by LF ends the line after [S], the CR LF after a=1 counts once,
    // and c=3 is kept although the data ends there.
    EXPECT_EQ(mixed.keys("S"), (std::vector<std::string>{"a", "b", "c"}));
}

// A save costs a rename and flushes; one that would write the bytes already
// there makes no file operation at all.
TEST(Profile, ASaveWritesTheFileOnlyWhenItsBytesChange) {
    TempDir dir;
    const auto ini = dir / "Orvandy.ini";
    const auto writes = [](const std::function<void()>& work) {
        // Lists the file calls made while it is alive, so an empty list after work() means that
        // the save returned early. The ProfileFile is built outside work(), so loading does not
        // count.
        const rtl::sys::FaultInjection counter(0, 0);
        work();
        return !counter.calls().empty();
    };
    struct Case {
        const char* what;
        std::optional<std::string> before; // none: no file
        std::function<void(profile::ProfileFile&)> change;
        bool written;
    };
    const auto nothing = [](profile::ProfileFile&) {};
    // The last two cases both have empty bytes() and differ only in onDisk_: an empty string for
    // the empty file, no value for the missing one, which therefore gets created. In the line end
    // case no line changes, yet the bytes grow from 20 to 22, so the file is written.
    const Case cases[] = {
        {"no change", "[Main Form]\r\nFlags=0\r\n", nothing, false},
        {"the same value again", "[Main Form]\r\nFlags=0\r\n",
         [](auto& f) { f.write("Main Form", "Flags", "0"); }, false},
        {"a new value", "[Main Form]\r\nFlags=0\r\n",
         [](auto& f) { f.write("Main Form", "Flags", "2"); }, true},
        {"a new key", "[Main Form]\r\nFlags=0\r\n",
         [](auto& f) { f.write("Main Form", "ShowCmd", "1"); }, true},
        {"a section erased", "[Main Form]\r\nFlags=0\r\n",
         [](auto& f) { f.eraseSection("Main Form"); }, true},
        {"line ends to be made CR LF", "[Main Form]\nFlags=0\n", nothing, true},
        {"an empty file", "", nothing, false},
        {"no file yet", std::nullopt, nothing, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, so that "no file yet" really starts without one.
        std::filesystem::remove(ini);
        if (c.before)
            writeBytes(ini, *c.before);
        profile::ProfileFile file(ini);
        c.change(file);
        // Taken before the save, so the disk is compared with what the object promised to write.
        const std::string expected = file.bytes();
        EXPECT_EQ(writes([&] { file.save(); }), c.written);
        EXPECT_EQ(readBytes(ini), expected);
        // Saved once, the same bytes are not written a second time.
        EXPECT_FALSE(writes([&] { file.save(); }));
    }
}

TEST(Profile, AFileThatCannotBeReadIsNeverWrittenInThatRun) {
    TempDir dir;
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* cause;
    };
    const Case cases[] = {
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, "it is a folder"},
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "it is not a regular file"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path ini = dir / (std::string(c.name) + ".ini");
        c.make(ini);
        // Noted before the load, to show later that the refused save did not put a regular file in
        // place of the folder or FIFO.
        const auto type = std::filesystem::status(ini).type();
        profile::ProfileFile file(ini); // a FIFO must not block here
        ASSERT_TRUE(file.readError()) << c.name;
        EXPECT_EQ(std::string(file.readError()->what()),
                  "Cannot read the settings file " + ini.string() + " (" + c.cause +
                      "); the program goes on with its default settings and leaves the file as "
                      "it is")
            << c.name;
        EXPECT_FALSE(file.read("Main Form", "ComPort"));
        // A read fault does not stop changes in memory; it is save() that refuses, by throwing the
        // stored error.
        ASSERT_TRUE(file.write("Main Form", "ComPort", "COM1"));
        EXPECT_THROW(file.save(), profile::EProfileReadError) << c.name;
        EXPECT_EQ(std::filesystem::status(ini).type(), type) << c.name;
        EXPECT_TRUE(profile::takeReadFaultReport(ini));
        EXPECT_FALSE(profile::takeReadFaultReport(ini)); // once a run
        // Readable again later in the run: still never written over.
        std::filesystem::remove(ini);
        writeBytes(ini, "[Main Form]\r\nComPort=COM4\r\n");
        // This object reads the new file without a fault of its own, so its save() is refused
        // through the shared record of the path and not through readError_.
        profile::ProfileFile later(ini);
        EXPECT_FALSE(later.readError());
        EXPECT_EQ(later.read("Main Form", "ComPort"), "COM4");
        ASSERT_TRUE(later.write("Main Form", "ComPort", "COM1"));
        EXPECT_THROW(later.save(), profile::EProfileReadError);
        // The same refusal as a return value: the function catches the exception from save(). The
        // path has a parent, so it is used as given and not looked up in the Windows directory.
        EXPECT_FALSE(
            profile::WritePrivateProfileString("Main Form", "ComPort", "COM1", ini.string()));
        EXPECT_EQ(readBytes(ini), "[Main Form]\r\nComPort=COM4\r\n");
    }
    EXPECT_EQ(testing_support::namesIn(dir.path()),
              (std::vector<std::string>{"fifo.ini", "folder.ini"})); // no temporary file left
}

TEST(Profile, TooManyOpenFilesIsAReadFaultNotAMissingFile) {
    TempDir dir;
    const std::filesystem::path ini = dir / "Orvandy.ini";
    writeBytes(ini, "[Main Form]\r\nmniCat01_Caption=Family\r\n");
    // No descriptor left for the open: the file is there but cannot be read.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // open() returns the lowest free number, so every number below spare is in use. A limit of
    // spare then leaves none to hand out: with 0 to 4 open, spare is 5 and a limit of 5 allows
    // just 0 to 4.
    const int spare = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(spare, 0);
    // Only the soft limit is lowered; the hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(spare);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::optional<profile::ProfileFile> file;
    // stat() needs no descriptor and succeeds, so the load gets as far as open() and fails there.
    // The optional lets the object be built under the tight limit and examined once the limit is
    // back, when the test needs descriptors again.
    file.emplace(ini);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ::close(spare);
    ASSERT_TRUE(file->readError());
    EXPECT_NE(std::string(file->readError()->what()).find("Too many open files"), std::string::npos)
        << file->readError()->what();
    ASSERT_TRUE(file->write("Main Form", "ComPort_Caption", "COM2"));
    // Had the fault passed for a missing file, this save would have replaced the user's settings
    // with the one new key.
    EXPECT_THROW(file->save(), profile::EProfileReadError);
    EXPECT_EQ(readBytes(ini), "[Main Form]\r\nmniCat01_Caption=Family\r\n");
}
