/*
 * Builds one list of the text and date entries of fields::kFields, then reads and writes a
 * ContactRecord through it. Each list entry keeps a pointer to its table row, and the accessors
 * hand that row to the fields functions; fieldBytes alone goes to the record's bytes directly.
 * Callers usually look an entry up by name first and pass it on with the record.
 */
#include "interchange/RecordFields.h"

#include <stdexcept>

namespace interchange {

namespace {

// "City:" on the personal page is the home city; the summary says so.
std::string labelOf(const fields::Field& f) {
    std::string label(f.label);
    if (!label.empty() && label.back() == ':')
        label.pop_back();
    for (char& c : label)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    if (f.page == fields::Page::Bar)
        return label + " name";
    static const char* const shared[] = {"address", "city",  "state", "zip",
                                         "country", "phone", "email"};
    // The match is on the whole label, colon gone and in lower case: "City:" becomes "home city"
    // on the personal page and "business city" on the others that reach here.
    for (const char* s : shared)
        if (label == s)
            return (f.page == fields::Page::Personal ? "home " : "business ") + label;
    return label;
}

} // namespace

const std::vector<RecordField>& recordFields() {
    static const std::vector<RecordField> all = [] {
        std::vector<RecordField> out;
        for (const fields::Field& f : fields::kFields) {
            if (f.storage != fields::Storage::Text && f.storage != fields::Storage::Date)
                continue;
            if (f.kind == fields::Control::Memo)
                continue; // NotesFile: named by its own rule
            // The name is kept as a bare pointer and later compared as a C string, so the table's
            // names must end in a NUL.
            out.push_back({f.name.data(), labelOf(f),
                           f.storage == fields::Storage::Date ? RecordField::Kind::Date
                                                              : RecordField::Kind::Text,
                           f.capacity(), &f});
        }
        return out;
    }();
    return all;
}

const RecordField& recordField(std::string_view name) {
    for (const RecordField& f : recordFields())
        if (name == f.name)
            return f;
    throw std::logic_error("no record field " + std::string(name));
}

std::string fieldText(const ContactRecord& r, const RecordField& f) {
    return fields::textOf(r, *f.field);
}

std::string_view fieldBytes(const ContactRecord& r, const RecordField& f) {
    // The byte at the field's offset is the text's length, and the text follows it. A stored
    // length above the capacity is cut to it, so the view stays within the field.
    const auto* at = reinterpret_cast<const unsigned char*>(&r) + f.field->at.offset;
    return std::string_view(reinterpret_cast<const char*>(at + 1),
                            at[0] > f.capacity ? f.capacity : at[0]);
}

bool setFieldText(ContactRecord& r, const RecordField& f, std::string_view text) {
    fields::setText(r, *f.field, text);
    return text.size() > f.capacity;
}

double fieldDate(const ContactRecord& r, const RecordField& f) {
    return fields::dateOf(r, *f.field);
}

void setFieldDate(ContactRecord& r, const RecordField& f, double value) {
    fields::setDate(r, *f.field, value);
}

} // namespace interchange
