/*
 * Reads and writes single fields of the fixed-size contact record at the offsets in kFields, and
 * builds on that to turn a whole record into texts and check states and back. Compile-time checks
 * first prove that the table covers the record, as the accessors rely on its offsets and sizes
 * without testing them again.
 */
#include "store/Fields.h"

#include "platform/intl/DateFormat.h"

#include <cstring>

namespace fields {
namespace {

const uint8_t* bytesOf(const ContactRecord& r, const Field& f) {
    return reinterpret_cast<const uint8_t*>(&r) + f.at.offset;
}
uint8_t* bytesOf(ContactRecord& r, const Field& f) {
    return reinterpret_cast<uint8_t*>(&r) + f.at.offset;
}

} // namespace

// The record's own checks, made once more against the table.
static_assert(sizeof(ContactRecord) == kContactRecordSize);
static_assert(kFields.front().at.offset == 0);
// Distinct members do not overlap, so sizes that add up to the record's size leave no padding and
// no field out; end shows that the last field stops at the record's end.
consteval bool fieldsFillTheRecord() {
    size_t end = 0;
    for (const Field& f : kFields)
        end = f.at.offset + f.at.size > end ? f.at.offset + f.at.size : end;
    size_t total = 0;
    for (const Field& f : kFields)
        total += f.at.size;
    return end == kContactRecordSize && total == kContactRecordSize;
}
static_assert(fieldsFillTheRecord(), "every byte of the record belongs to one field");

consteval bool olderFieldsFit() {
    for (const Field& f : kFields)
        if (f.old.exists() && f.storage != Storage::Date && f.old.size > f.at.size)
            return false;
    return true;
}
static_assert(olderFieldsFit(), "every field of the current record is at least as wide");

store::RecordText textOf(const ContactRecord& r, const Field& f) {
    return store::RecordText::fromBytes(textView(r, f));
}

std::string_view textView(const ContactRecord& r, const Field& f) {
    const uint8_t* p = bytesOf(r, f);
    // The first byte is the length. One above the capacity, say 200 in a field of 25, is read as
    // 25, so a damaged length never runs into the next field.
    const size_t n = p[0] > f.capacity() ? f.capacity() : p[0];
    return std::string_view(reinterpret_cast<const char*>(p + 1), n);
}

void setText(ContactRecord& r, const Field& f, const store::RecordText& text) {
    uint8_t* p = bytesOf(r, f);
    const size_t n = text.size() > f.capacity() ? f.capacity() : text.size();
    std::memcpy(p + 1, text.bytes().data(), n);
    p[0] = static_cast<uint8_t>(n);
}

double dateOf(const ContactRecord& r, const Field& f) {
    double v;
    // The record has no padding, so a date may start at an offset that is not a multiple of eight;
    // memcpy copes with that.
    std::memcpy(&v, bytesOf(r, f), sizeof v);
    return v;
}

void setDate(ContactRecord& r, const Field& f, double value) {
    std::memcpy(bytesOf(r, f), &value, sizeof value);
}

// i is not checked: it must be at least 0 and below f.checks(), or a neighbouring field's byte is
// read.
bool flagOf(const ContactRecord& r, const Field& f, int i) {
    return bytesOf(r, f)[i] != 0;
}

void setFlag(ContactRecord& r, const Field& f, int i, bool on) {
    bytesOf(r, f)[i] = on ? 1 : 0;
}

// RecordNo and NotesFile are skipped, so their texts stay empty.
FieldTexts textsFromRecord(const ContactRecord& r) {
    FieldTexts t;
    for (size_t i = 0; i < kFields.size(); ++i) {
        const Field& f = kFields[i];
        if (f.storage == Storage::Flags)
            for (int k = 0; k < f.checks(); ++k)
                t.checked[firstCheck(i) + static_cast<size_t>(k)] = flagOf(r, f, k);
        else if (f.userText())
            t.text[i] = f.storage == Storage::Date
                            ? store::RecordText::fromBytes(intl::formatShortDate(dateOf(r, f)))
                            : textOf(r, f);
    }
    return t;
}

ContactRecord recordFromTexts(const ContactRecord& base, const FieldTexts& t, Dates dates) {
    // Works on a copy, so a date text that throws halfway leaves base as it was.
    ContactRecord r = base;
    for (size_t i = 0; i < kFields.size(); ++i) {
        const Field& f = kFields[i];
        if (f.storage == Storage::Flags)
            for (int k = 0; k < f.checks(); ++k)
                setFlag(r, f, k, t.checked[firstCheck(i) + static_cast<size_t>(k)]);
        else if (f.storage == Storage::Date) {
            // The stored date is formatted anew for this comparison. The short date format must be
            // the one the texts were made with, or an untouched date counts as changed and is
            // read.
            if (dates == Dates::Read || t.text[i].bytes() != intl::formatShortDate(dateOf(base, f)))
                setDate(r, f, intl::parseShortDate(t.text[i].bytes()));
        } else if (f.userText())
            setText(r, f, t.text[i]);
    }
    return r;
}

} // namespace fields
