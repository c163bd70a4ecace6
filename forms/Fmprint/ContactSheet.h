#pragma once
// The contact information sheet: what the editor shows for one contact, as
// its controls hold it (unsaved changes included), drawn on the abstract
// printer.

#include "platform/printer/Printer.h"
#include "store/Extras.h"
#include "store/Fields.h"

#include <array>
#include <string>
#include <vector>

namespace printing {

// The editor's controls as plain values (Windows-1252 text).
struct ContactSheetInput {
    // The fields' texts, by their place in the field table; the check states
    // are read from WhitePages, YellowPages and Categories.
    fields::FieldTexts texts;
    bool WhitePages = false;
    bool YellowPages = false;
    struct Category {
        std::string caption = "User Defined";
        bool checked = false;
    };
    std::array<Category, 10> Categories; // category k at k - 1
    // The notes as the notes box shows them, one displayed line each.
    std::vector<std::string> NotesLines;
    // What the contact has beyond its record (UTF-8): its mobile, other
    // phones and e-mails are printed after the designed lines, when it has any.
    store::Extras Extras;
};

// The sheet of what the editor holds: its controls' texts and check states,
// the category boxes' captions (k at k - 1), the notes as displayed, and the
// contact's extras.
ContactSheetInput sheetInput(const fields::FieldTexts& texts,
                             const std::array<std::string, 10>& categoryCaptions,
                             std::vector<std::string> notesLines, store::Extras extras = {});

// One job. The sheet keeps to one page; only notes too long for it go on over
// further pages, each with its title line, so nothing written is lost.
void printContactSheetJob(printer::TPrinter& printer, const ContactSheetInput& input);

// The print command: the dialog, then one job per copy. No message follows.
void printContactSheet(printer::TPrintDialog& dialog, printer::TPrinter& printer,
                       const ContactSheetInput& input);

} // namespace printing
