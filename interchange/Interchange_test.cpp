// Import and export through files: the round trip of every format, the
// summary of a file with trouble in it, the all-or-nothing import, CSV as
// peers write it, and our vCards read by another program's parser.

#include "interchange/Interchange.h"

#include "interchange/TestRecords_test.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Sys.h"
#include "store/ContactFile.h"
#include "store/ContactStore.h"
#include "store/Notes.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>
#include <optional>
#include <set>
#include <sstream>

namespace {

using interchange::Format;
using itest::makeRecord;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::TempProgramDir;
using testing_support::writeBytes;

// Contacts with accents, categories, notes, both listings, phones of several
// countries and every field filled somewhere.
std::vector<ContactRecord> sampleRecords() {
    // This record fills nearly every text field, and its values carry the characters the file
    // formats use as separators: commas in the caption and the relation, a semicolon in the
    // business address. An exporter that forgot to quote or escape one of them would shift the
    // fields that follow.
    ContactRecord a = makeRecord({
        {fields::kCaption, "Müller, Jürgen"},
        {fields::kFirstName, "Jürgen"},
        {fields::kLastName, "Müller"},
        {fields::kHomeAddress, "Hauptstraße 5"},
        {fields::kApt, "2b"},
        {fields::kHomeCity, "München"},
        {fields::kHomeState, "BY"},
        {fields::kHomeZip, "80331"},
        {fields::kHomePhone, "(089 12) 34567"},
        {fields::kHomeEmail, "jm@example.de"},
        {fields::kHomeCountry, "Germany"},
        {fields::kRelation, "Schwager, alt"},
        {fields::kCompanyName, "Straße & Söhne"},
        {fields::kBusAddress, "Industrieweg 1; Tor 3"},
        {fields::kBusSuite, "A1"},
        {fields::kBusCity, "Köln"},
        {fields::kBusState, "NW"},
        {fields::kBusZip, "50667"},
        {fields::kBusPhone, "(022 11) 23456"},
        {fields::kBusFax, "(022 11) 23457"},
        {fields::kBusPhoneExt, "12"},
        {fields::kBusEmail, "j.mueller@example.com"},
        {fields::kBusWebSite, "https://example.de/€"},
        {fields::kBusCountry, "Germany"},
        {fields::kNotesFile, "MüllerJü.txt"},
    });
    // The day 31 cannot pass for a month, so a reader that swaps the two cannot return the same
    // date. The last test looks for this birthday as 1970-01-31 in vCard 3.0 and as 19700131 in
    // 4.0.
    a.Birthday = rtl::encodeDate(1970, 1, 31);
    a.LastContactDate = rtl::encodeDate(2026, 12, 1);
    // Flags 0 and 2 are set with a gap at 1, which the next record sets alone. A category list
    // that comes back shifted by one position therefore differs in the byte comparison.
    a.Categories[0] = a.Categories[2] = 1;
    a.WhitePages = a.YellowPages = 1;

    // The business phone has a blank area code, "(   ) 555-1313". The round trip compares it
    // character by character, so the spaces between the brackets have to come back as well.
    ContactRecord b = makeRecord({{fields::kCaption, "Smith, John"},
                                  {fields::kFirstName, "John"},
                                  {fields::kLastName, "Smith"},
                                  {fields::kHomePhone, "(602) 555-1212"},
                                  {fields::kHomeCountry, "United States"},
                                  {fields::kBusPhone, "(   ) 555-1313"},
                                  {fields::kBusCountry, "United States"}});
    b.Categories[1] = 1;
    b.WhitePages = 1;

    // A contact without a person: the caption equals the company name and both name fields are
    // empty. The phone number ends in a space that must survive, because the text fields are
    // compared whole.
    ContactRecord c = makeRecord({{fields::kCaption, "Acme Corp."},
                                  {fields::kCompanyName, "Acme Corp."},
                                  {fields::kBusPhone, "02079 460958 "},
                                  {fields::kBusCountry, "United Kingdom"},
                                  {fields::kNotesFile, "AcmeCorp.txt"}});
    c.YellowPages = 1;

    ContactRecord d = makeRecord({{fields::kCaption, "O'Brien, Seán"},
                                  {fields::kFirstName, "Seán"},
                                  {fields::kLastName, "O'Brien"},
                                  {fields::kHomePhone, "+353 1 2345678"},
                                  {fields::kHomeCountry, "Ireland"},
                                  {fields::kHomeEmail, "sean@example.ie"}});
    // d is in neither listing.
    std::vector<ContactRecord> records = {a, b, c, d};
    // The record number is the position in the file. The round trip compares whole records byte
    // for byte, so an import into an empty directory has to number what it appends from 0 in the
    // same order for these to match.
    for (size_t i = 0; i < records.size(); ++i)
        records[i].RecordNo = static_cast<int16_t>(i);
    return records;
}

// The keys are the names that records a and c carry in their notes field, and the values are the
// raw bytes on disk: single-byte characters, where E9, 80 and DF stand for é, € and ß, with CRLF
// line ends. The blank line in the first one checks that an empty line within the notes is kept.
const std::map<std::string, std::string> kNotes = {
    {"MüllerJü.txt", "Caf\xE9 \x80 \xDF\r\nzweite; Zeile, mit Komma\r\n\r\nEnde\r\n"},
    {"AcmeCorp.txt", "One line\r\n"},
};

void writeDataFile(const std::filesystem::path& path, const std::vector<ContactRecord>& records) {
    std::string bytes;
    // The data file is the plain run of records with no header or separator, so record i starts at
    // i times kContactRecordSize. readDataFile relies on the same layout.
    for (const ContactRecord& r : records)
        bytes += testing_support::bytesOf(r);
    writeBytes(path, bytes);
}

std::vector<ContactRecord> readDataFile(const std::filesystem::path& path) {
    const std::string bytes = readBytes(path);
    // The count comes from dividing the file's size by the record size. The division rounds down,
    // so bytes of an incomplete record at the end would be left out rather than read past the end.
    std::vector<ContactRecord> records(bytes.size() / kContactRecordSize);
    std::memcpy(records.data(), bytes.data(), records.size() * kContactRecordSize);
    return records;
}

// A program directory holding the sample contacts and their notes files.
void fillProgramDir(const TempProgramDir& dir) {
    // The notes files go in beside the data file under the names the records give. An export from
    // this directory therefore has notes to read for records a and c.
    writeDataFile(dir.file(store::kDataFileName), sampleRecords());
    for (const auto& [name, bytes] : kNotes)
        writeBytes(dir.file(name), bytes);
}

// The extras the CSV layouts have columns for, and those only vCard carries.
store::Extras csvExtras() {
    store::Extras x;
    // Four numbers with different types, among them one with two types at once. They come on top
    // of the record's own phones, so a reader that confused an extra home number with the record's
    // home phone would fail the comparison of the text fields.
    x.phones = {{"(602) 555-0100", {"cell"}},
                {"(602) 555-0199", {"home"}},
                {"(602) 555-0111", {"home", "fax"}},
                {"(602) 555-0122", {"pager"}}};
    x.emails = {{"john@third.example", {}}};
    x.webSites = {{"https://john.example", {"home"}}};
    x.title = "Buyer";
    x.orgUnit = "Sales";
    x.poBox = "PO Box 12";
    x.anniversary = "2001-06-02";
    return x;
}

// Google's layout has columns for a nickname and IM addresses as well.
store::Extras googleExtras() {
    store::Extras x = csvExtras();
    x.nickname = "Johnny";
    x.imAddresses = {{"xmpp:john@example.com", {"home"}}};
    return x;
}

store::Extras vcardExtras() {
    store::Extras x = googleExtras();
    x.role = "Lead";
    // The length 16 is given because the bytes contain zeros. Built from the literal alone, the
    // string would stop at the first zero and hold 8 bytes, and the test would no longer cover
    // zeros within a photo.
    x.photo = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    x.photoMediaType = "image/png";
    // Each kept property is a whole line with its name, parameters and value still in escaped
    // form. The "\\," is a backslash and a comma in the string, and it has to come back so,
    // neither unescaped nor escaped twice.
    x.keptProperties = {"GEO:33.4;-112.0", "X-PEER-NOTE;TYPE=work:said \\, twice"};
    return x;
}

// A contact whose values were cut to fit: its whole texts travel.
ContactRecord cutRecord() {
    // These are the values as the record stores them: ř has become r, and the city is cut to its
    // first 25 characters. cutExtras holds the full forms, and the two have to be kept in step.
    ContactRecord e = makeRecord({{fields::kCaption, "Dvorák, Antonín"},
                                  {fields::kLastName, "Dvorák"},
                                  {fields::kFirstName, "Antonín"},
                                  {fields::kHomeCity, "Llanfairpwllgwyngyllgoger"}});
    e.WhitePages = 1;
    // The record goes in after the four of sampleRecords, at position 4. The number must agree
    // with that position, as it does for the others.
    e.RecordNo = 4;
    return e;
}

store::Extras cutExtras() {
    store::Extras x;
    // The texts are keyed by field and given just for fields whose record value differs: the first
    // name fits and is absent. The birthday "--0315" is 15 March without a year, which the record
    // cannot show, so its date stays unset there and the text alone carries it.
    x.wholeTexts = {{fields::kCaption, "Dvořák, Antonín"},
                    {fields::kLastName, "Dvořák"},
                    {fields::kHomeCity, "Llanfairpwllgwyngyllgogerychwyrndrobwll"},
                    {fields::kBirthday, "--0315"}};
    return x;
}

// Exported then imported into an empty program directory, every record,
// notes file and extra comes back exactly: the CSV layouts the extras they
// have columns for, vCard all of them and the UIDs.
TEST(Interchange, EveryFormatReadsBackIntoTheSameRecordsNotesAndExtras) {
    TempDir out;
    std::vector<ContactRecord> sample = sampleRecords();
    sample.push_back(cutRecord());
    for (Format format :
         {Format::VCard30, Format::VCard40, Format::CsvGoogle, Format::CsvOutlook}) {
        SCOPED_TRACE(interchange::formatName(format));
        const bool csv = format == Format::CsvGoogle || format == Format::CsvOutlook;
        // The keys are positions in sample. John Smith at 1 gets the richest extras the format can
        // carry, the cut record at 4 its whole texts. Records 0, 2 and 3 have no entry, and the
        // check further down expects empty extras for them.
        const std::map<int, store::Extras> extras = {{1, format == Format::CsvOutlook ? csvExtras()
                                                         : format == Format::CsvGoogle
                                                             ? googleExtras()
                                                             : vcardExtras()},
                                                     {4, cutExtras()}};
        const auto file = out / (std::string("contacts.") + interchange::formatName(format));
        std::map<int, std::string> uids;
        {
            TempProgramDir from;
            writeDataFile(from.file(store::kDataFileName), sample);
            for (const auto& [name, bytes] : kNotes)
                writeBytes(from.file(name), bytes);
            store::ContactStore cs(from.file(store::kStoreFileName));
            {
                store::ContactStore::Transaction tx(cs);
                // stage returns the UID of the row, which is kept by position to compare with the
                // UID found after the import. The rows are committed first and confirmed
                // afterwards, the same order an import keeps.
                for (const auto& [position, x] : extras)
                    uids[position] = cs.stage(position, nullptr, sample[position], &x);
                tx.commit();
            }
            cs.confirm(std::nullopt);
            const auto s =
                interchange::exportContacts(file, format, from.file(store::kDataFileName),
                                            itest::categoryNames(), nullptr, {}, &cs);
            EXPECT_EQ(s.exported, 5);
            EXPECT_TRUE(s.problems.empty());
        }
        // The source directory and its store are gone by now, as their block has ended. The
        // exported file is the one link between the two directories, so whatever is found here
        // must have travelled in it.
        TempProgramDir into;
        store::ContactStore cs(into.file(store::kStoreFileName));
        const auto s = interchange::importContacts(file, into.file(store::kDataFileName),
                                                   itest::categoryNames(), &cs);
        EXPECT_EQ(s.added, 5);
        EXPECT_EQ(s.alreadyPresent, 0);
        EXPECT_TRUE(s.skipped.empty());
        // Changes are accepted for the cut contact, whose whole texts have to be shortened again
        // on the way in. For the other four a reported change means that the export wrote
        // something the import could not store as it was.
        for (const auto& c : s.changed)
            if (c.caption != "Dvorák, Antonín")
                ADD_FAILURE() << c.caption << ": " << c.changes.front();
        const std::vector<ContactRecord> back = readDataFile(into.file(store::kDataFileName));
        ASSERT_EQ(back.size(), sample.size());
        for (size_t i = 0; i < sample.size(); ++i) {
            SCOPED_TRACE(itest::text(sample[i], fields::kCaption));
            for (const fields::Field& f : fields::kFields)
                if (f.storage == fields::Storage::Text) {
                    EXPECT_EQ(itest::text(back[i], f.field), itest::text(sample[i], f.field))
                        << f.name;
                }
            // The loop above names the text field that differs. This comparison also covers what
            // the loop leaves out: the dates, the category and listing flags and the record
            // number.
            EXPECT_EQ(testing_support::bytesOf(back[i]), testing_support::bytesOf(sample[i]));
            // The row is looked up by position together with the record just read. It must exist
            // for each contact imported, also for those that brought no extras.
            const auto stored = cs.read(static_cast<int>(i), back[i]);
            ASSERT_TRUE(stored);
            const auto it = extras.find(static_cast<int>(i));
            itest::expectExtras(stored->extras, it == extras.end() ? store::Extras{} : it->second);
            // UIDs are compared for vCard alone, as the CSV layouts do not carry them. There the
            // row still exists, but its UID need not be the one from the source store.
            if (!csv && uids.count(static_cast<int>(i))) {
                EXPECT_EQ(stored->uid, uids[static_cast<int>(i)]);
            }
        }
        for (const auto& [name, bytes] : kNotes)
            EXPECT_EQ(readBytes(into.file(name)), bytes) << name;
    }
}

TEST(Interchange, ExportOfTheListShownWritesOnlyThoseContacts) {
    TempProgramDir dir;
    fillProgramDir(dir);
    TempDir out;
    // These are positions in the data file, counted from 0: Smith and O'Brien. Acme at position 2
    // lies between them, so an export that took the two as a range would be caught by the search
    // for its name.
    const std::vector<int> only = {1, 3};
    const auto s =
        interchange::exportContacts(out / "two.vcf", Format::VCard30,
                                    dir.file(store::kDataFileName), itest::categoryNames(), &only);
    EXPECT_EQ(s.exported, 2);
    const std::string bytes = readBytes(out / "two.vcf");
    // The comma in the name is escaped with a backslash, as vCard text values require, and the
    // line ends in CRLF.
    EXPECT_NE(bytes.find("FN:Smith\\, John\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("Acme"), std::string::npos);
}

// An export of many blocks, made side by side: each contact's card has its own
// extras, the cards come in the order of the file, deleted records and those
// not chosen are left out, and the notes files that cannot be read are named in
// that order.
TEST(Interchange, AnExportOfManyContactsKeepsEachOnesExtrasAndTheFilesOrder) {
    // The number must stay below 32768, because each position is also stored in the 16-bit record
    // number.
    constexpr int kRecords = 10000; // more blocks than an export makes at once
    TempProgramDir dir;
    std::vector<ContactRecord> records;
    for (int p = 0; p < kRecords; ++p) {
        ContactRecord r = zeroRecord();
        r.LastName.set("Holm" + std::to_string(p));
        r.Caption.set(r.LastName.str());
        r.WhitePages = 1;
        r.RecordNo = static_cast<int16_t>(p);
        // A record is deleted by setting its caption's length to 0; it keeps its place in the
        // file. Positions therefore do not close up, and the extras of later contacts must still
        // be found by their original position.
        if (p % 10 == 7)
            r.Caption.length = 0; // deleted
        // None of these files is written, so reading the notes of such a contact fails. The export
        // must still write its card and add a line to the problems.
        if (p % 97 == 0)
            r.NotesFile.set("gone" + std::to_string(p) + ".txt");
        records.push_back(r);
    }
    writeDataFile(dir.file(store::kDataFileName), records);
    store::ContactStore cs(dir.file(store::kStoreFileName));
    {
        store::ContactStore::Transaction tx(cs);
        // Every third contact gets a title made from its own position, so a card that received a
        // neighbour's extras shows the wrong number. Some titles belong to deleted records, such
        // as position 27, and must not turn up on any card.
        for (int p = 0; p < kRecords; p += 3) {
            store::Extras x;
            x.title = "T" + std::to_string(p);
            cs.stage(p, &records[p], records[p], &x);
        }
        tx.commit();
    }
    cs.confirm(std::nullopt);

    // The FN and TITLE of each card, in the file's order.
    const auto cardsOf = [](const std::string& text) {
        // BEGIN:VCARD opens a new pair, and the FN and TITLE lines that follow fill the last one.
        // A card without a title leaves the second string empty, which is what the expected list
        // holds for it. An FN line before any BEGIN would have no pair to go to, so the text has
        // to start with a card.
        std::vector<std::pair<std::string, std::string>> cards;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // getline removes the newline but leaves the carriage return. If the line holds
            // nothing else, the search gives npos, adding 1 wraps to 0, and the whole line is
            // erased.
            line.erase(line.find_last_not_of('\r') + 1);
            if (line == "BEGIN:VCARD")
                cards.emplace_back();
            else if (line.rfind("FN:", 0) == 0)
                cards.back().first = line.substr(3);
            else if (line.rfind("TITLE:", 0) == 0)
                cards.back().second = line.substr(6);
        }
        return cards;
    };
    std::vector<int> only;
    // Leaves out positions 1, 5, 9 and so on, so the chosen contacts are spread over the whole
    // file. Deleted records such as position 7 stay in the list, and the export has to drop them
    // itself.
    for (int p = 0; p < kRecords; ++p)
        if (p % 4 != 1)
            only.push_back(p);
    TempDir out;
    // Both rounds write to the same file. The second has fewer cards, so anything left from the
    // first would show up in the comparison.
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "the list shown" : "every contact");
        const auto s = interchange::exportContacts(
            out / "all.vcf", Format::VCard30, dir.file(store::kDataFileName),
            itest::categoryNames(), chosen ? &only : nullptr, {}, &cs);
        std::vector<std::pair<std::string, std::string>> expected;
        std::vector<std::string> problems;
        // Builds the expected result from the same rules that made the records. All contacts give
        // 10000 less 1000 deleted, 9000 cards; the chosen ones give 7500 less the 500 deleted
        // among them, 7000. Position 97 would have a missing notes file but is deleted, so it is
        // expected neither as a card nor as a problem, while 194 is both.
        for (int p = 0; p < kRecords; ++p) {
            if (p % 10 == 7 || (chosen && p % 4 == 1))
                continue;
            expected.emplace_back("Holm" + std::to_string(p),
                                  p % 3 == 0 ? "T" + std::to_string(p) : "");
            if (p % 97 == 0)
                problems.push_back("Holm" + std::to_string(p) + ": ");
        }
        EXPECT_EQ(s.exported, static_cast<int>(expected.size()));
        EXPECT_EQ(cardsOf(readBytes(out / "all.vcf")), expected);
        // The sizes are asserted so that the test ends here if they differ; the loop below indexes
        // both lists by the same number.
        ASSERT_EQ(s.problems.size(), problems.size());
        // Each problem needs only to begin with the contact's caption and a colon. The reason that
        // follows is not compared.
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_EQ(s.problems[i].rfind(problems[i], 0), 0u) << s.problems[i];
    }
}

const char* const kTroubledFile =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Al;;;\r\nEMAIL:al@example.com\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Broken;Bob;;;\r\n"                  // line 6: no END
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dvořák;Antonín;;;\r\nEND:VCARD\r\n" // line 9
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Long;Lou;;;\r\n"                    // line 13
    "ADR;TYPE=HOME:;;;Llanfairpwllgwyngyllgogerychwyrndrobwll;;;\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Al;;;\r\nEMAIL:AL@example.com\r\nEND:VCARD\r\n";

TEST(Interchange, SummaryNamesWhatWasAddedChangedSkippedAndAlreadyThere) {
    TempProgramDir dir;
    TempDir in;
    writeBytes(in / "troubled.vcf", kTroubledFile);
    const auto s = interchange::importContacts(in / "troubled.vcf", dir.file(store::kDataFileName),
                                               itest::categoryNames(), nullptr);
    // Lee, Dvořák and Long are added. The second Lee matches a contact that this same import has
    // just added, so duplicates must be looked for among the new contacts as well as in the data
    // file, and e-mail addresses compared without regard to case.
    EXPECT_EQ(s.added, 3);
    EXPECT_EQ(s.alreadyPresent, 1);
    // The counts are of contacts, the lines below them of changes: Dvořák has two changes and Long
    // one, so "Changed to fit" says 2 and three lines follow. A line number is that of the card's
    // BEGIN line.
    const std::vector<std::string> expected = {
        "Contacts added:\t\t\t3",
        "Already present, not added:\t1",
        "Changed to fit:\t\t\t2",
        "Skipped:\t\t\t1",
        "",
        "Changed to fit:",
        "Line 9, Dvorák, Antonín: contact name: \"Dvořák, Antonín\" stored as \"Dvorák, Antonín\"; "
        "its "
        "whole text is kept",
        "Line 9, Dvorák, Antonín: last name: \"Dvořák\" stored as \"Dvorák\"; its whole text is "
        "kept",
        "Line 13, Long, Lou: home city: \"Llanfairpwllgwyngyllgogerychwyrndrobwll\" cut to 25 "
        "characters, \"Llanfairpwllgwyngyllgoger\"; its whole text is kept",
        "",
        "Skipped:",
        "Line 6: the card has no END:VCARD line",
    };
    EXPECT_EQ(interchange::importSummaryLines(s), expected);
    EXPECT_EQ(readDataFile(dir.file(store::kDataFileName)).size(), 3u);

    // The same file again adds nothing.
    const auto again = interchange::importContacts(
        in / "troubled.vcf", dir.file(store::kDataFileName), itest::categoryNames(), nullptr);
    // All four complete cards are now found on file, the card without an END still being left out
    // of both counts. Dvořák is recognised too, although the record holds the name as Dvorák.
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.alreadyPresent, 4);
}

TEST(Interchange, AFullDiskAddsNothing) {
    TempProgramDir dir;
    fillProgramDir(dir);
    TempDir in;
    // Both cards have a note, so the import has notes files to write before the data file. That
    // gives the failed import something to clean up.
    writeBytes(in / "new.vcf",
               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New;Nina;;;\r\nNOTE:her notes\r\nEND:VCARD\r\n"
               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New;Ned;;;\r\nNOTE:his notes\r\nEND:VCARD\r\n");
    const std::string before = readBytes(dir.file(store::kDataFileName));
    // The names in the directory are compared as well as the data file's bytes. A notes file or a
    // half-written new data file left behind would show up as an extra name.
    const auto namesBefore = testing_support::namesIn(dir.dir());
    {
        testing_support::DiskFullAfter full(1000);
        EXPECT_EQ(testing_support::ioErrorOf([&] {
                      interchange::importContacts(in / "new.vcf", dir.file(store::kDataFileName),
                                                  itest::categoryNames(), nullptr);
                  }),
                  "Disk full");
    }
    EXPECT_EQ(readBytes(dir.file(store::kDataFileName)), before);
    EXPECT_EQ(testing_support::namesIn(dir.dir()), namesBefore);

    // With the contact store: the rows staged for records that never reached
    // the file are dropped by the failed import itself.
    store::ContactStore cs(dir.file(store::kStoreFileName));
    {
        testing_support::DiskFullAfter full(1000);
        EXPECT_EQ(testing_support::ioErrorOf([&] {
                      interchange::importContacts(in / "new.vcf", dir.file(store::kDataFileName),
                                                  itest::categoryNames(), &cs);
                  }),
                  "Disk full");
    }
    EXPECT_EQ(readBytes(dir.file(store::kDataFileName)), before);
    // The sample contacts take positions 0 to 3, so Nina would have been at 4. No row may be found
    // there.
    const ContactRecord nina = makeRecord({{fields::kCaption, "New, Nina"}});
    EXPECT_FALSE(cs.read(4, nina));
    // Reconciling after the failure would count any row it had to drop, bind or set aside. With
    // all the counts at 0 the import has removed its rows itself and left none for the next start.
    const store::ReconcileResult after = cs.reconcile(dir.file(store::kDataFileName));
    EXPECT_EQ(after.dropped + after.bound + after.rebound + after.keptAside, 0)
        << "no row is left of the failed import";
}

TEST(Interchange, AFolderThatCannotBeFlushedAfterTheRenameStillLeavesTheImportWhole) {
    TempProgramDir dir;
    fillProgramDir(dir);
    TempDir in;
    writeBytes(in / "new.vcf",
               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New;Nina;;;\r\nNOTE:her notes\r\nEND:VCARD\r\n");
    const auto import = [&] {
        return interchange::importContacts(in / "new.vcf", dir.file(store::kDataFileName),
                                           itest::categoryNames(), nullptr);
    };
    // The last flush of an import is the program directory's, after the rename.
    int lastFlush = 0;
    {
        // A trial run in a directory of its own finds how many flushes an import makes. It is
        // filled the same way as the real one, since the count is valid only if both runs go
        // through the same steps.
        TempProgramDir trial;
        fillProgramDir(trial);
        // Given 0 as the call to fail, the injection lets everything through and merely records
        // the calls.
        rtl::sys::FaultInjection count(rtl::sys::Op::Flush, 0, 0);
        interchange::importContacts(in / "new.vcf", trial.file(store::kDataFileName),
                                    itest::categoryNames(), nullptr);
        for (rtl::sys::Op op : count.calls())
            lastFlush += op == rtl::sys::Op::Flush;
    }
    interchange::ImportSummary s;
    {
        // Calls are counted from 1, so the number of flushes in the trial is also the number of
        // the last one. Failing an earlier flush would test the path where the import is undone
        // instead.
        rtl::sys::FaultInjection fault(rtl::sys::Op::Flush, lastFlush, EIO);
        s = import();
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(s.added, 1);
    // The import does not throw here. It returns its summary with the error's text, which names
    // the data file, and the summary shows the failure as its last line.
    EXPECT_NE(s.notFlushed.find("Orvandy3.dat"), std::string::npos) << s.notFlushed;
    const std::vector<std::string> lines = interchange::importSummaryLines(s);
    EXPECT_NE(lines.back().find("could not be flushed"), std::string::npos) << lines.back();
    // The contact is on file and its notes file, which it names, is kept.
    const std::vector<ContactRecord> records = readDataFile(dir.file(store::kDataFileName));
    ASSERT_EQ(records.size(), sampleRecords().size() + 1);
    EXPECT_EQ(store::readNotes(records.back().NotesFile.str()), "her notes\n");
    // The second run has no fault and finds the contact on file, which confirms that the first
    // left a complete record and not a partial one.
    EXPECT_EQ(import().alreadyPresent, 1);
}

// The rows of the store at the positions from..., by whether they are staged.
int storeRowsFrom(store::ContactStore& cs, int from, bool staged) {
    // Asks through the store's own connection, so the rows are counted as the store sees them. The
    // position is inclusive, and the flag is compared as 0 or 1.
    sqlite::Stmt st(cs.database(),
                    "SELECT count(*) FROM contact WHERE position >= ?1 AND staged = ?2");
    st.bind(1, static_cast<int64_t>(from)).bind(2, static_cast<int64_t>(staged));
    return st.step() ? static_cast<int>(st.integer(0)) : -1;
}

TEST(Interchange, AFaultAtAnyStepLeavesAllAsItWasOrTheImportWholeWithItsNotesAndRows) {
    TempDir in;
    // Two cards with notes and one without, so the sequence of calls covers more than one notes
    // file and a record that names none.
    writeBytes(in / "new.vcf",
               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New;Nina;;;\r\nNOTE:her notes\r\nEND:VCARD\r\n"
               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New;Ned;;;\r\nNOTE:his notes\r\nEND:VCARD\r\n"
               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New;Nora;;;\r\nTEL:555 1234\r\nEND:VCARD\r\n");
    // This is the number of contacts already on file and so the position of the first new one.
    // Rows from here on can only come from the import.
    const int kept = static_cast<int>(sampleRecords().size());
    const auto import = [&](const TempProgramDir& dir, store::ContactStore& cs) {
        return interchange::importContacts(in / "new.vcf", dir.file(store::kDataFileName),
                                           itest::categoryNames(), &cs);
    };
    // A run without faults lists every call the import makes, and the loop below then repeats the
    // import once for each, failing that call. New steps in an import are thus covered without a
    // change here, as long as they go through the counted calls.
    std::vector<rtl::sys::Op> calls;
    {
        TempProgramDir trial;
        fillProgramDir(trial);
        store::ContactStore cs(trial.file(store::kStoreFileName));
        cs.reconcile(trial.file(store::kDataFileName));
        // Created after the directory is filled and the store reconciled, so that their calls are
        // not counted. The loop keeps the same order, otherwise call k would not be the same step
        // in both.
        rtl::sys::FaultInjection count(0, 0);
        import(trial, cs);
        calls = count.calls();
    }
    // Guards against a loop that tests nothing: if the calls were not being recorded, the list
    // would be empty and all the checks below would be skipped.
    ASSERT_GT(calls.size(), 10u);
    // Counts over all the rounds how often the import succeeded but reported a folder that was not
    // flushed. The total is checked after the loop, so a call added to or removed from that last
    // step shows up there.
    int notFlushed = 0;
    // The injection counts from 1 and takes 0 as no fault, so k starts at 1 and the matching entry
    // of the list is k - 1.
    for (size_t k = 1; k <= calls.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "call " << k << " of " << calls.size() << " fails, a "
                                        << rtl::sys::opName(calls[k - 1]));
        TempProgramDir dir;
        fillProgramDir(dir);
        store::ContactStore cs(dir.file(store::kStoreFileName));
        cs.reconcile(dir.file(store::kDataFileName));
        const std::string before = readBytes(dir.file(store::kDataFileName));
        // Taken after the store is opened, so that the store's own files are in the list already
        // and do not count as left over.
        const auto namesBefore = testing_support::namesIn(dir.dir());
        std::optional<interchange::ImportSummary> s;
        {
            // The block ends before the results are checked. Otherwise the reads in the checks
            // would go through the injection too.
            rtl::sys::FaultInjection fault(static_cast<int>(k), EIO);
            try {
                s = import(dir, cs);
            } catch (const rtl::Exception&) {
            }
            EXPECT_TRUE(fault.fired());
        }
        // Without a summary the import has thrown, and then nothing of it may remain: the data
        // file, the names in the directory and the store's rows, staged or bound, must be as
        // before.
        if (!s) {
            EXPECT_EQ(readBytes(dir.file(store::kDataFileName)), before);
            EXPECT_EQ(testing_support::namesIn(dir.dir()), namesBefore);
            EXPECT_EQ(storeRowsFrom(cs, kept, true) + storeRowsFrom(cs, kept, false), 0);
            continue;
        }
        // Past the rename, or a close of a file only read: the import
        // stands, with every notes file its records name and the rows bound.
        notFlushed += !s->notFlushed.empty();
        // A fault the summary does not mention is accepted in one case, a failed close, which
        // loses nothing when the file was only being read. Any other failure that passes silently
        // is an error.
        if (s->notFlushed.empty()) {
            EXPECT_EQ(calls[k - 1], rtl::sys::Op::Close);
        }
        EXPECT_EQ(s->added, 3);
        const std::vector<ContactRecord> records = readDataFile(dir.file(store::kDataFileName));
        ASSERT_EQ(records.size(), static_cast<size_t>(kept) + 3);
        // readNotes throws when the file cannot be read, so a record that names a notes file
        // removed by the clean-up fails here.
        for (const ContactRecord& r : records)
            if (!r.NotesFile.empty()) {
                EXPECT_NO_THROW(store::readNotes(r.NotesFile.str())) << r.NotesFile.str();
            }
        EXPECT_EQ(storeRowsFrom(cs, kept, false), 3);
        EXPECT_EQ(storeRowsFrom(cs, kept, true), 0);
    }
    // Only the folder's flush (its open, flush and close) comes after the rename.
    EXPECT_EQ(notFlushed, 3);
}

TEST(Interchange, AnImportStagesEachNewRecordsRowAndBindsItOnceTheFileIsInPlace) {
    TempProgramDir dir;
    fillProgramDir(dir);
    store::ContactStore cs(dir.file(store::kStoreFileName));
    TempDir in;
    writeBytes(in / "new.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New;Nina;;;\r\nEND:VCARD\r\n"
                               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New;Ned;;;\r\nEND:VCARD\r\n");
    const auto s = interchange::importContacts(in / "new.vcf", dir.file(store::kDataFileName),
                                               itest::categoryNames(), &cs);
    ASSERT_EQ(s.added, 2);
    const std::vector<ContactRecord> records = readDataFile(dir.file(store::kDataFileName));
    // New records are appended, so the two imported ones are the last two in the file.
    const int first = static_cast<int>(records.size()) - 2;
    std::set<std::string> uids;
    for (int p = first; p < first + 2; ++p) {
        const std::optional<store::StoredContact> row = cs.read(p, records[static_cast<size_t>(p)]);
        ASSERT_TRUE(row) << p;
        EXPECT_EQ(row->position, p);
        uids.insert(row->uid);
    }
    // The cards bring no UID, so each row must have been given one, and the two must differ.
    EXPECT_EQ(uids.size(), 2u);
    EXPECT_EQ(storeRowsFrom(cs, 0, true), 0);
    // Bound for good: the next start's reconciliation finds every row at its record.
    EXPECT_EQ(cs.reconcile(dir.file(store::kDataFileName)).keptAside, 0);
    EXPECT_EQ(storeRowsFrom(cs, first, false), 2);
}

TEST(Interchange, NotesNamesFollowTheEditorsRuleAndAreAlwaysNamesTheFileSystemTakes) {
    TempProgramDir dir;
    // Files already there are never written over: "SmithJoh.txt" on disk is
    // taken although no contact names it.
    writeBytes(dir.file("SmithJoh.txt"), "someone else's\r\n");
    TempDir in;
    std::string cards;
    auto card = [&](const std::string& name) {
        // The card has an FN line but no N, so the caption is taken from it as it stands and the
        // notes name is made from exactly that text. Each card has a note, because a contact
        // without one would get no file.
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\nNOTE:n\r\nEND:VCARD\r\n";
    };
    const std::vector<std::string> names = {"AC/DC", "What?", "a/b:c*d", "..", "Smith, John"};
    for (const std::string& n : names)
        card(n);
    // Many contacts of one name: each gets the next number, as the editor's
    // rule would hand out one by one.
    for (int i = 0; i < 120; ++i)
        card("Smith, John " + std::to_string(i));
    writeBytes(in / "many.vcf", cards);
    const auto s = interchange::importContacts(in / "many.vcf", dir.file(store::kDataFileName),
                                               itest::categoryNames(), nullptr);
    // All 125 are new. The numbered Smiths have different names, so they do not count as the same
    // contact although their notes names begin alike.
    ASSERT_EQ(s.added, static_cast<int>(names.size()) + 120);

    const std::vector<ContactRecord> records = readDataFile(dir.file(store::kDataFileName));
    std::vector<std::string> chosen;
    for (const ContactRecord& r : records)
        chosen.push_back(r.NotesFile.str());
    // Characters that file names cannot hold become underscores. The caption ".." gets the
    // extension like any other and becomes "...txt", an ordinary name rather than the parent
    // directory.
    EXPECT_EQ(std::vector<std::string>(chosen.begin(), chosen.begin() + 4),
              (std::vector<std::string>{"AC_DC.txt", "What_.txt", "a_b_c_d.txt", "...txt"}));
    // The expected names are worked out one at a time with the editor's own function, each name
    // handed out being added to the taken ones. The list starts with the file already on disk, as
    // the function is told here that no file exists. The loop begins at index 4, "Smith, John",
    // where the captions start to compete for the same name.
    std::vector<std::string> expected, others = {"SmithJoh.txt"};
    for (size_t i = names.size() - 1; i < records.size(); ++i) {
        const std::string caption = records[i].Caption.str();
        expected.push_back(store::chooseNotesFileName(caption, "", others,
                                                      [](const std::string&) { return false; }));
        others.push_back(expected.back());
    }
    EXPECT_EQ(std::vector<std::string>(chosen.begin() + static_cast<long>(names.size()) - 1,
                                       chosen.end()),
              expected);
    // The plain name is taken, so the number replaces the last letter and the part before the
    // extension stays at eight characters.
    EXPECT_EQ(expected[0], "SmithJo1.txt");
    for (const std::string& n : chosen)
        EXPECT_EQ(store::readNotes(n), "n\n") << n;
    EXPECT_EQ(readBytes(dir.file("SmithJoh.txt")), "someone else's\r\n");
}

TEST(Interchange, AnExportNeverLandsOnAFileTheProgramKeeps) {
    TempProgramDir dir;
    fillProgramDir(dir);
    writeBytes(dir.windowsDir() / "Orvandy.ini", "[Main Form]\r\n");
    // Returns the error's text, or "exported" when nothing was thrown, so that refusals and the
    // permitted export can be checked in the same way.
    const auto exportTo = [&](const std::filesystem::path& file) {
        try {
            interchange::exportContacts(file, Format::VCard30, dir.file(store::kDataFileName),
                                        itest::categoryNames(), nullptr);
        } catch (const rtl::Exception& e) {
            return std::string(e.what());
        }
        return std::string("exported");
    };
    const std::string refused = ": it is the program's own file";
    // The letter case is varied on purpose: a name is refused however it is written, even when no
    // such file exists. "acmecorp.TXT" is not a fixed name but the notes file of a sample contact,
    // so the refusal also depends on the records in the data file.
    for (const std::filesystem::path& own :
         {dir.file("Orvandy3.dat"), dir.file("ORVANDY3.BAK"), dir.file("Orvandys.dat"),
          dir.file("Orvandy3.db"), dir.file("orvandy3.db-wal"), dir.file("Orvandy3.bak.db"),
          dir.file(".orvandy.lock"), dir.file("acmecorp.TXT"), dir.windowsDir() / "orvandy.ini"}) {
        // Some of these files exist and some do not. An existing one must keep its bytes, and a
        // missing one must not have been created by the refused export.
        const bool existed = std::filesystem::exists(own);
        const std::string before = existed ? readBytes(own) : "";
        EXPECT_EQ(exportTo(own), "Contacts are not exported over " + own.string() + refused);
        EXPECT_EQ(std::filesystem::exists(own), existed) << own;
        if (existed) {
            EXPECT_EQ(readBytes(own), before) << own;
        }
    }
    // Any other name in the program directory is the user's to choose.
    EXPECT_EQ(exportTo(dir.file("contacts.vcf")), "exported");
}

TEST(Interchange, FilesThatCannotBeReadFailWithAClearMessage) {
    TempProgramDir dir;
    TempDir in;
    auto errorOf = [&](const std::filesystem::path& file) {
        try {
            interchange::importContacts(file, dir.file(store::kDataFileName),
                                        itest::categoryNames(), nullptr);
        } catch (const rtl::Exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(errorOf(in / "missing.vcf"), "Cannot open file " + (in / "missing.vcf").string());
    writeBytes(in / "list.txt", "just some words\nand more\n");
    EXPECT_NE(errorOf(in / "list.txt").find("is neither a vCard file nor a CSV file"),
              std::string::npos);
    // Neither failed import may leave a data file behind, not even an empty one; the directory had
    // none to begin with.
    EXPECT_FALSE(std::filesystem::exists(dir.file(store::kDataFileName)));

    fillProgramDir(dir);
    const std::string data = readBytes(dir.file(store::kDataFileName));
    // The target is the same file the contacts are read from. The export must refuse before it
    // writes anything, as the unchanged bytes show.
    EXPECT_THROW(interchange::exportContacts(dir.file(store::kDataFileName), Format::VCard30,
                                             dir.file(store::kDataFileName), itest::categoryNames(),
                                             nullptr),
                 rtl::Exception);
    EXPECT_EQ(readBytes(dir.file(store::kDataFileName)), data);
}

TEST(CsvRead, ColumnsByNameInAnyOrderWithEitherSeparatorAndQuotedBreaks) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The three files describe one contact, so a single set of expectations serves them all. They
    // differ in separator, column order, line ends and encoding: the byte FC in the second is not
    // valid UTF-8, which tells the reader to take it as Windows-1252. In the third the type
    // column, not the header, says that the phone and the address are the home ones.
    const Case cases[] = {
        {"Outlook, commas, UTF-8",
         "\"Notes\",\"Home City\",\"Last Name\",\"First Name\",\"Home Phone\","
         "\"Home Country/Region\"\r\n"
         "\"Said \"\"hi\"\"\r\ntwice\",\"Zürich\",Müller,Jürgen,044 123 45 67,Switzerland\r\n"},
        {"Outlook, semicolons, Windows-1252",
         "Home City;First Name;Last Name;Home Phone;Notes;Home Country/Region\r\n"
         "Z\xFCrich;J\xFCrgen;M\xFCller;044 123 45 67;\"Said "
         "\"\"hi\"\"\r\ntwice\";Switzerland\r\n"},
        {"Google, types in their own columns",
         "Given Name,Family Name,Notes,Address 1 - Type,Address 1 - City,Address 1 - Country,"
         "Phone 1 - Type,Phone 1 - Value\n"
         "Jürgen,Müller,\"Said \"\"hi\"\"\ntwice\",Home,Zürich,Switzerland,Home,"
         "044 123 45 67\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const interchange::CsvFile csv = interchange::readCsv(c.bytes);
        ASSERT_EQ(csv.rows.size(), 1u);
        EXPECT_TRUE(csv.skipped.empty());
        // A row takes the same way as a vCard from here on: row to card, card to contact, contact
        // to record. The header goes with each row because the columns are found by name.
        const auto r =
            interchange::recordFromContact(interchange::contactFromCard(interchange::cardFromCsvRow(
                                               csv.header, csv.rows[0].fields, csv.rows[0].line)),
                                           itest::categoryNames());
        ASSERT_TRUE(r);
        // No column holds the caption. It is put together from the last and first names as
        // "Müller, Jürgen".
        itest::expectFields(r->record, {{fields::kCaption, "Müller, Jürgen"},
                                        {fields::kFirstName, "Jürgen"},
                                        {fields::kLastName, "Müller"},
                                        {fields::kHomeCity, "Zürich"},
                                        {fields::kHomeCountry, "Switzerland"},
                                        {fields::kHomePhone, "044 123 45 67"}});
        // The doubled quotes become one, and the break within the quoted field separates two lines
        // of notes instead of ending the row.
        EXPECT_EQ(r->notes, (std::vector<std::string>{"Said \"hi\"", "twice"}));
    }
}

TEST(CsvRead, ARowWithAStrayQuoteIsSkippedWithItsLine) {
    const interchange::CsvFile csv = interchange::readCsv("First Name,Last Name\r\n"
                                                          "Al,Lee\r\n"
                                                          "Bo\"b,Broken\r\n"
                                                          "\"Cy\",\"Multi\r\nLine\"\r\n"
                                                          "Di,Fine,extra\r\n"
                                                          "Ed,Last\r\n");
    ASSERT_EQ(csv.rows.size(), 3u);
    EXPECT_EQ(csv.rows[1].line, 4);
    EXPECT_EQ(csv.rows[2].line, 7);
    ASSERT_EQ(csv.skipped.size(), 2u);
    EXPECT_EQ(csv.skipped[0].line, 3);
    EXPECT_EQ(csv.skipped[1].line, 6);
}

// Another program's vCard parser (Python's vobject, Debian's python3-vobject)
// reads our export: names, phones with their types, addresses, birthday and
// accents as we meant them.
TEST(Interchange, AnIndependentReaderFindsWhatWeWrote) {
    // Debian's own Python, where its packages are.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty() ||
        QProcess::execute(python, {QStringLiteral("-c"), QStringLiteral("import vobject")}) != 0)
        GTEST_SKIP() << "needs Python's vobject (Debian package python3-vobject)";
    TempProgramDir dir;
    fillProgramDir(dir);
    TempDir out;
    for (Format format : {Format::VCard30, Format::VCard40}) {
        SCOPED_TRACE(interchange::formatName(format));
        const auto file = out / "contacts.vcf";
        interchange::exportContacts(file, format, dir.file(store::kDataFileName),
                                    itest::categoryNames(), nullptr);
        // Prints one line for each value in a fixed form. The types are sorted and put in
        // capitals, because neither their order nor their case has a meaning, and the note is
        // printed with repr so that its line breaks stay visible within one line.
        const char* script = R"(
import sys, vobject
for card in vobject.readComponents(open(sys.argv[1], encoding='utf-8').read()):
    c = card.contents
    print('FN', card.fn.value)
    if 'n' in c: print('N', card.n.value.family, '|', card.n.value.given)
    for t in c.get('tel', []):
        print('TEL', ','.join(sorted(x.upper() for x in t.params.get('TYPE', []))), t.value)
    for a in c.get('adr', []):
        v = a.value
        print('ADR', ','.join(sorted(x.upper() for x in a.params.get('TYPE', []))),
              v.extended, '|', v.street, '|', v.city, '|', v.region, '|', v.code, '|', v.country)
    if 'bday' in c: print('BDAY', card.bday.value)
    if 'note' in c: print('NOTE', repr(card.note.value))
)";
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QString::fromUtf8(script),
                         QString::fromStdString(file.string())});
        // A parser that hangs fails the test after 20 seconds. The exit code is read only once the
        // process has finished, since it has no meaning before that.
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString printed = QString::fromUtf8(p.readAllStandardOutput());
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const bool v4 = format == Format::VCard40;
        // The German home number "(089 12) 34567" loses its leading 0 and gains +49. In 4.0 it is
        // written as a tel: URI with the extension as a parameter, in 3.0 as text. The Irish
        // number already starts with + and is the same in both. The last line end of the notes is
        // not part of the NOTE value.
        const QStringList expected = {
            QStringLiteral("FN Müller, Jürgen"),
            QStringLiteral("N Müller | Jürgen"),
            v4 ? QStringLiteral("TEL HOME,VOICE tel:+49-89-12-34567")
               : QStringLiteral("TEL HOME,VOICE +49 (89 12) 34567"),
            v4 ? QStringLiteral("TEL VOICE,WORK tel:+49-22-11-23456;ext=12")
               : QStringLiteral("TEL VOICE,WORK +49 (22 11) 23456 ext. 12"),
            QStringLiteral("ADR HOME 2b | Hauptstraße 5 | München | BY | 80331 | Germany"),
            QStringLiteral("ADR WORK A1 | Industrieweg 1; Tor 3 | Köln | NW | 50667 | Germany"),
            v4 ? QStringLiteral("BDAY 19700131") : QStringLiteral("BDAY 1970-01-31"),
            QStringLiteral("NOTE 'Café € ß\\nzweite; Zeile, mit Komma\\n\\nEnde'"),
            QStringLiteral("FN Smith, John"),
            QStringLiteral("TEL HOME,VOICE ") +
                (v4 ? QStringLiteral("tel:+1-602-555-1212") : QStringLiteral("+1 (602) 555-1212")),
            QStringLiteral("FN O'Brien, Seán"),
            QStringLiteral("TEL HOME,VOICE +353 1 2345678"),
        };
        // The newline is part of the search, so text that merely begins like an expected line does
        // not match. The order is not checked, and other printed lines are allowed.
        for (const QString& line : expected)
            EXPECT_TRUE(printed.contains(line + u'\n')) << line.toStdString() << "\nin:\n"
                                                        << printed.toStdString();
    }
}

} // namespace
