#pragma once
// The text of a contact list entry and the list build's filter. A line's
// columns are separated by tabs and it ends with a tab and the record number,
// the number the phone list report reads its record by; the main window's list
// keeps that number beside each line and selects by it.

#include "store/ContactFile.h"
#include "store/ContactRecord.h"

#include <functional>
#include <string>
#include <string_view>

namespace store {

// LastName, ", " when both names are present, FirstName.
std::string personName(const ContactRecord& r);

// name, tab, CompanyName, tab, RecordNo
std::string whitePagesLine(const ContactRecord& r);
// CompanyName, tab, name, tab, RecordNo
std::string yellowPagesLine(const ContactRecord& r);

// The record number of a line: its last eight characters, three times cut after
// the first tab, at most ten characters converted. Throws rtl::EConvertError.
int recordNoFromLine(std::string_view line);

// Whether a dial command is offered for a phone text: its seventh character is
// not a blank (a text shorter than that counts as not blank).
bool phoneDialable(std::string_view phone);

// Walks the data file into buffer and calls addLine for every contact of the
// listing and category shown (with buffer holding it). categoryChosen is converted for each
// qualifying record (a text that is not a number fails there). Returns w, the name column's width:
// 10 plus the longest name of every qualifying record. The walk reads the whole file, so it
// gathers the file's index (its notes names and duplicate keys) on the way.
int buildContactLines(ContactFile& file, ContactRecord& buffer, bool yellowPages,
                      std::string_view categoryChosen,
                      const std::function<void(const ContactRecord&)>& addLine);

} // namespace store
