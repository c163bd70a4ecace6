#pragma once
// Import and export of contacts: the whole of each command, from the file the
// user names to the data file and the notes files, with the summary the user
// reads afterwards. Free of widgets, so the window and the command line share it.

#include "interchange/Card.h"
#include "interchange/Mapping.h"

#include "platform/i18n/Translate.h"
#include "store/ContactStore.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace interchange {

enum class Format { VCard30, VCard40, CsvGoogle, CsvOutlook };

// "vcard3", "vcard4", "csv-google", "csv-outlook".
std::optional<Format> formatFromName(std::string_view name);
const char* formatName(Format format);

// Told how far a command has come; false stops it (an import then adds nothing).
using Progress = std::function<bool(int done, int total)>;

// The import or export was stopped through its progress.
class Cancelled : public std::runtime_error {
public:
    Cancelled()
        : std::runtime_error(i18n::translate("interchange", "Stopped: nothing was changed")) {}
};

struct ChangedContact {
    int line = 0;
    std::string caption; // UTF-8
    std::vector<std::string> changes;
};

struct ImportSummary {
    int added = 0;
    int alreadyPresent = 0;
    std::vector<ChangedContact> changed;
    std::vector<SkippedCard> skipped;
    // Set when the contacts were added but the folder of the data file could
    // not be flushed afterwards: the error's text.
    std::string notFlushed;
    // Whether the file held anything at all to read.
    bool anyCards() const { return added + alreadyPresent + skipped.size() > 0; }
};

// Adds the contacts of a vCard or CSV file (told apart by their content) to
// the data file, each new record appended with its notes file in the program
// directory. A contact already on file (the same name and the same phone or
// e-mail, or both without any) is not added again. All or nothing: the notes
// files are written first and the new data file beside the old one, renamed
// into place; on any failure before that rename the notes files written are
// removed and the data file is as it was. Throws rtl::Exception (the file cannot be read, is
// neither format, the data file cannot be written or has no room left).
// With a contact store, each new contact's extras and UID are staged there
// (one transaction, committed before the rename) and confirmed after it.
ImportSummary importContacts(const std::filesystem::path& file,
                             const std::filesystem::path& dataFile, const CategoryNames& categories,
                             const Progress& progress = {}, store::ContactStore* store = nullptr);

struct ExportSummary {
    int exported = 0;
    std::vector<std::string> problems; // UTF-8: notes that could not be read
};

// Writes the contacts in use (only those at the positions in only, when
// given) with their notes, and with their extras and UIDs from store when
// there is one, to file, replacing it whole. Throws rtl::Exception.
ExportSummary exportContacts(const std::filesystem::path& file, Format format,
                             const std::filesystem::path& dataFile, const CategoryNames& categories,
                             const std::vector<int>* only = nullptr, const Progress& progress = {},
                             store::ContactStore* store = nullptr);

// The summaries as the user reads them, lines without the program's heading.
std::vector<std::string> importSummaryLines(const ImportSummary& s);
std::vector<std::string> exportSummaryLines(const ExportSummary& s, const std::string& fileName);

} // namespace interchange
