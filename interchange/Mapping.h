#pragma once
// How each field of a contact travels in vCard and in the two CSV layouts, in
// both directions: one table (Mapping.cpp) that the readers and writers follow,
// and the rules that turn peers' cards into records and records into cards.

#include "interchange/Card.h"
#include "store/ContactRecord.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace interchange {

enum class VCardVersion { V21, V30, V40 };
enum class CsvLayout { Google, Outlook };

// One row of the mapping: a field of the record (by its name) or one of the
// contact's other parts ("Categories", "Notes", "Listings").
struct FieldMap {
    const char* field;
    const char* vcardProperty; // "ADR"
    const char* vcardTypes;    // "HOME", "WORK,FAX", "" for none
    int component;             // part of a structured value, -1 for the whole
    const char* googleGroup;   // "Address 1", "" for a plain column
    const char* googleType;    // what the group's "- Type" column says
    const char* googleColumn;  // "Street", or the plain column's name
    const char* outlookColumn; // "" when the layout has none
};
const std::vector<FieldMap>& fieldMaps();

// The category names as the user gave them (categories 1 to 10).
using CategoryNames = std::array<std::string, 10>; // Windows-1252

// A contact between a record and a peer's card, in Unicode. Texts go by the
// record's field names; dates are "YYYY-MM-DD".
struct Contact {
    std::vector<QString> values; // as recordFields()
    QStringList categories;
    QString note;
    std::optional<std::pair<bool, bool>> listings; // white pages, yellow pages
    bool ours = false;   // written by this program: its names stand as they are
    QStringList notKept; // what a peer gave that the record has no place for
    int line = 0;

    Contact();
    QString& operator[](const char* field);
    const QString& operator[](const char* field) const;
};

// The record's contact; note is the text of its notes file (lines joined by
// "\n"), categories the user's names of the ten.
Contact contactFromRecord(const ContactRecord& r, const QString& note,
                          const CategoryNames& categories);
// The same into a contact of the caller's, used again from record to record.
void contactFromRecord(const ContactRecord& r, const QString& note, const CategoryNames& categories,
                       Contact& into);

// A card of this program's own for the contact.
Card cardFromContact(const Contact& c, VCardVersion version);
// The same into a card of the caller's, whose properties are used again.
void cardFromContact(const Contact& c, VCardVersion version, Card& into);

// The contact a peer's card describes.
Contact contactFromCard(const Card& card);

// The record of a contact read from a peer, with what had to change to fit.
struct RecordResult {
    ContactRecord record;
    std::vector<std::string> notes;   // Windows-1252 lines of the notes file
    std::vector<std::string> changes; // UTF-8: "home city: "Łódź" stored as "Lodz""
};
// nullopt when the contact has nothing to name it by.
std::optional<RecordResult> recordFromContact(const Contact& c, const CategoryNames& categories);

// A date as a record holds it, from "YYYY-MM-DD"; 0 for none; nullopt when
// text is no date.
std::optional<double> dateValue(const QString& isoDate);
// The date of a record's value as "YYYY-MM-DD", empty for none.
QString isoDate(double value);
// A peer's date in any of the common writings ("1970-01-31", "19700131",
// "1970-01-31T00:00:00Z", "1/31/1970") as "YYYY-MM-DD"; given unchanged when it
// is none of them.
QString normaliseDate(const QString& text);

// CSV: the header of a layout, a contact's row, and the card of a row read
// under a header (column names matched without regard to case, any order).
QStringList csvHeader(CsvLayout layout);
// A row is built into the card and row given, used again row after row: a
// whole export builds its rows in one.
void csvRow(const Contact& c, CsvLayout layout, Card& card, QStringList& row);
Card cardFromCsvRow(const QStringList& header, const QStringList& row, int line);

} // namespace interchange
