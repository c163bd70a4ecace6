// Every command that writes files, with each of its file operations failing in
// turn: afterwards each file (data file, backup, notes, settings, the older
// data file) is exactly as before the command or exactly as after it, no
// temporary file is left behind, and the failure was reported, naming the file.

#include "platform/profile/Profile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Sys.h"
#include "store/Backup.h"
#include "store/ContactFile.h"
#include "store/Import.h"
#include "store/Notes.h"
#include "store/RecordBytes_test.h"
#include "tests/support/TestFiles.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

namespace {

using recbytes::noisyRecord;
using testing_support::readBytes;
using testing_support::TempProgramDir;
using testing_support::writeBytes;
namespace cur = recbytes::cur;

// Every file of the program directory and the settings folder, by name.
using Files = std::map<std::string, std::string>;

// Keys are bare file names, so both folders share one map: were a name present in both, the
// settings folder, read second, would win. The files laid for these tests have different names, so
// nothing is hidden.
Files filesIn(const TempProgramDir& dirs) {
    Files files;
    for (const auto& dir : {dirs.dir(), dirs.windowsDir()})
        for (const auto& e : std::filesystem::directory_iterator(dir))
            files[e.path().filename().string()] = readBytes(e.path());
    return files;
}

// An empty last name gives a record that the import drops. Any other name converts with the
// caption "Older, Pat" and the like, since the company stays empty.
std::string oldRecordBytes(const std::string& last) {
    recbytes::Image r(recbytes::old::kSize);
    r.text(recbytes::old::LastName, last).text(recbytes::old::FirstName, "Pat");
    return r;
}

// The store's side of the editor's Save: the notes file under a name no other
// contact uses, then the record, appended or written back in place.
void saveContact(store::ContactFile& file, bool isNew, int recordNo, const ContactRecord& stored,
                 const std::string& caption, const std::vector<std::string>& notes) {
    ContactRecord copy = stored;
    copy.Caption.set(caption);
    // A contact already on file passes its stored notes name and its own number. A new one has
    // neither, so an empty name and -1 stand in.
    const std::string name = store::chooseNotesFileName(
        caption, isNew ? std::string() : stored.NotesFile.str(),
        store::otherNotesFiles(file, isNew ? -1 : recordNo), store::notesFileExists);
    // The notes go first: if writing them throws, the record has not been touched and still names
    // its former notes file.
    store::writeNotes(name, notes);
    copy.NotesFile.set(name);
    if (isNew)
        file.appendContact(copy);
    else
        file.writeContact(recordNo, copy);
}

// Holds the paths, the record file and the selected contact that the commands share; lay() puts
// all of them back to one starting point.
class FileFaultsTest : public ::testing::Test {
protected:
    std::filesystem::path data() const { return dirs.file("Orvandy3.dat"); }
    std::filesystem::path backup() const { return dirs.file("Orvandy3.bak"); }
    std::filesystem::path older() const { return dirs.file("ORVANDYS.DAT"); }
    std::filesystem::path settings() const { return dirs.windowsDir() / "Orvandy.ini"; }

    // The same files before every run: five contacts (1 and 3 deleted, 2 with
    // notes), an older backup, an older release's file and a settings file.
    void lay() {
        // Both folders are emptied first, because the previous run may have added files, such as
        // the newcomer's notes, that would otherwise count as part of the state before.
        for (const auto& dir : {dirs.dir(), dirs.windowsDir()})
            for (const auto& e : std::filesystem::directory_iterator(dir))
                std::filesystem::remove(e.path());
        std::string five;
        for (int i = 0; i < 5; ++i) {
            recbytes::Image r = noisyRecord(i, i % 2 ? "" : "Contact " + std::to_string(i), i);
            // Only record 2 names a notes file, so Contact2.txt has a single owner when a new name
            // is chosen.
            r.text(cur::NotesFile, i == 2 ? "Contact2.txt" : "");
            five += r.bytes();
        }
        writeBytes(data(), five);
        writeBytes(backup(), noisyRecord(9, "Backed up", 0));
        writeBytes(dirs.file("Contact2.txt"), "old notes\r\n");
        // Of these three older records the middle one has no last name, so the import writes two,
        // numbered 0 and 1.
        writeBytes(older(), oldRecordBytes("Older") + oldRecordBytes("") + oldRecordBytes("Elk"));
        writeBytes(dirs.file("ORVANDYS.BAK"), "older backup");
        writeBytes(settings(), "[Main Form]\r\nComPort=COM2\r\nCategoryChosen=3\r\n");
        // Restore and import take current by reference and can change it, so it is reset together
        // with the files.
        std::memcpy(&current, noisyRecord(7, "Selected", 2).bytes().data(), sizeof current);
        file.assign(data());
    }

    // Declared before file, so it is destroyed after it and the folders outlast the record file
    // that works in them.
    TempProgramDir dirs;
    store::ContactFile file;
    ContactRecord current;
};

// Each command runs once undisturbed to list its file operations, then once for every pair of
// error and step: a command of 10 operations runs 1 + 20 times.
TEST_F(FileFaultsTest, EveryStepOfEveryCommandThatWritesFailsCleanly) {
    struct Command {
        const char* name;
        std::function<void()> run;
    };
    // The lambdas capture by reference, so each run sees the files, current and file as the latest
    // lay() left them.
    const std::vector<Command> commands = {
        {"backup", [&] { store::backupContacts(data(), backup()); }},
        {"restore", [&] { store::restoreContacts(backup(), data(), current); }},
        {"import",
         [&] {
             // The data file holds contacts 0, 2 and 4, so the import asks; without a yes it would
             // decline and change nothing.
             store::importOldFile(older(), dirs.file("ORVANDYS.BAK"), data(), current,
                                  [](int) { return true; });
         }},
        {"settings save",
         [&] {
             // Built inside the command, so no value set by an earlier run is carried into this
             // one.
             profile::ProfileFile ini(settings());
             ini.write("Main Form", "ComPort", "COM3");
             ini.save();
         }},
        {"save of a contact with notes",
         [&] {
             ContactRecord stored;
             file.readContact(2, stored);
             // Changes in both halves of the record, where a torn write shows.
             stored.BusWebSite.set("www.example.org");
             saveContact(file, false, 2, stored, "Contact 2b", {"new notes"});
         }},
        {"save of a new contact with notes",
         [&] { saveContact(file, true, -1, zeroRecord(), "Newcomer", {"first notes"}); }},
    };

    for (const Command& command : commands) {
        lay();
        const Files before = filesIn(dirs);
        std::vector<rtl::sys::Op> steps;
        {
            // Steps count from 1, so step 0 makes nothing fail and this run only records the
            // operations. The block ends the injection before the files are read for comparison.
            rtl::sys::FaultInjection count(0, 0);
            command.run();
            steps = count.calls();
        }
        const Files after = filesIn(dirs);
        // If nothing changed, before and after would be equal and the checks below could not tell
        // a finished command from one that never started.
        ASSERT_NE(before, after) << command.name << " changes no file";
        ASSERT_FALSE(steps.empty()) << command.name;

        // A device error and a full disk, since code may treat the two differently.
        for (int err : {EIO, ENOSPC}) {
            for (size_t step = 1; step <= steps.size(); ++step) {
                const std::string where =
                    std::string(command.name) + ", step " + std::to_string(step) + " (" +
                    rtl::sys::opName(steps[step - 1]) + ") failing with " + std::strerror(err);
                // Every run starts from the same files, so operation number n here is the one
                // listed as steps[n - 1].
                lay();
                std::optional<std::string> report;
                {
                    rtl::sys::FaultInjection fault(static_cast<int>(step), err);
                    try {
                        command.run();
                    } catch (const std::exception& e) {
                        report = rtl::reportText(e);
                    }
                    // Shows that the run really reached the step; a fault that never fired would
                    // make the checks below pass for nothing.
                    EXPECT_TRUE(fault.fired()) << where;
                }
                // Stops the test here, because the next check dereferences the report.
                ASSERT_TRUE(report) << where << ": not reported";
                // The report names the file it is about.
                EXPECT_TRUE(report->find(dirs.dir().string() + "/") != std::string::npos ||
                            report->find(dirs.windowsDir().string() + "/") != std::string::npos)
                    << where << ": " << *report;
                const Files now = filesIn(dirs);
                // The names of all three states are joined, so a file found only now (a leftover
                // temporary) or missing only now (a lost file) is looked at too.
                std::set<std::string> names;
                for (const Files* f : {&before, &after, &now})
                    for (const auto& [name, bytes] : *f)
                        names.insert(name);
                for (const std::string& name : names) {
                    // Absence is an empty optional, which differs from a file that exists with no
                    // bytes.
                    const auto state = [&](const Files& f) {
                        const auto it = f.find(name);
                        return it == f.end() ? std::optional<std::string>()
                                             : std::optional<std::string>(it->second);
                    };
                    // Each file is judged alone: new notes beside an unchanged data file pass,
                    // while a data file with half a record written does not.
                    EXPECT_TRUE(state(now) == state(before) || state(now) == state(after))
                        << where << ": " << name << " is neither as before nor as after"
                        << (state(now) ? "" : " (gone)");
                }
            }
        }
    }
}

} // namespace
