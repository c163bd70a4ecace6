#pragma once
// The phone list: the contacts of the print form's list, one row each, under a
// heading on every page, and their count at the end. Drawn on the abstract
// printer, so the layout is the same on paper, in a PDF, in the preview and on
// the recording printer of the tests.

#include "platform/printer/Printer.h"
#include "store/ContactFile.h"

#include <functional>
#include <string>
#include <vector>

namespace printing {

// What one phone list prints: the list's entries in display order (each ends
// with a tab and its record number), the data file they come from, and the
// category title of the heading.
struct PhoneListInput {
    const std::vector<std::string>& lines;
    store::ContactFile& file;
    std::string categoryTitle;
};

// One job, BeginDoc to EndDoc. Anything that fails on the way (the data file,
// a page too short for a row, the printer) aborts the job, so nothing
// half-made is sent, and is thrown on.
void printPhoneListJob(printer::TPrinter& printer, const PhoneListInput& input);

// The print command: the dialog, then one job per copy, each followed by
// afterCopy(closing message) before the next begins. Nothing happens when the
// dialog is cancelled or fewer than one copy is asked for.
void printPhoneList(printer::TPrintDialog& dialog, printer::TPrinter& printer,
                    const PhoneListInput& input,
                    const std::function<void(const std::string&)>& afterCopy);

// "<title> phone list is now printing!"
std::string closingMessage(const std::string& categoryTitle);

} // namespace printing
