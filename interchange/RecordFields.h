#pragma once
// The contact's fields as the interchange reads and writes them: the texts and
// dates of the program's field table (store/Fields), by name, with the words a
// summary uses for each.

#include "store/ContactRecord.h"
#include "store/Fields.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace interchange {

struct RecordField {
    enum class Kind { Text, Date };
    const char* name;  // the member of ContactRecord
    std::string label; // as a summary names it: "home city"
    Kind kind;
    size_t capacity; // characters a text holds
    const fields::Field* field;
};

// Every text and date field of the table, in its order; the flags, RecordNo
// and NotesFile are handled by their own rules.
const std::vector<RecordField>& recordFields();

// The field of that name; a programming error when there is none.
const RecordField& recordField(std::string_view name);

std::string fieldText(const ContactRecord& r, const RecordField& f);
// The same bytes where they stand in the record.
std::string_view fieldBytes(const ContactRecord& r, const RecordField& f);
// Stores text cut to the field's capacity; true when it had to be cut.
bool setFieldText(ContactRecord& r, const RecordField& f, std::string_view text);

double fieldDate(const ContactRecord& r, const RecordField& f);
void setFieldDate(ContactRecord& r, const RecordField& f, double value);

} // namespace interchange
