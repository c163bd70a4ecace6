#pragma once
// The rules that turn peers' cards into records and records into cards, in
// vCard and the two CSV layouts, following the mapping of the fields
// (FieldMap.h).

#include "interchange/Card.h"
#include "store/ContactRecord.h"
#include "store/Extras.h"
#include "store/Fields.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace interchange {

enum class VCardVersion { V21, V30, V40 };
enum class CsvLayout { Google, Outlook };

// The category names as the user gave them (categories 1 to 10).
using CategoryNames = std::array<std::string, 10>; // Windows-1252

// A contact as a peer's card describes it, in Unicode, on its way to a record.
// Texts go by the field index; dates are "YYYY-MM-DD".
struct Contact {
    std::array<QString, fields::kFieldCount> values; // of the user's texts (Field::userText)
    QStringList categories;
    QString note;
    std::optional<std::pair<bool, bool>> listings; // white pages, yellow pages
    // Written by this program: its names stand as they are, and a phone,
    // e-mail or web site that says no kind of its own is one of the extras.
    bool ours = false;
    // The card's phones, e-mail addresses and web sites in its order: the
    // record's fields take those they hold whole, the extras the rest.
    std::vector<store::TypedValue> phones, emails, webSites;
    store::Extras extras; // the rest of what the record has no field for
    std::string uid;      // the card's UID
    int line = 0;

    QString& operator[](fields::Id field) { return values[field]; }
    const QString& operator[](fields::Id field) const { return values[field]; }
};

// This program's own card for a record, built into the card given (whose
// properties are used again from record to record). note is the text of its
// notes file (Windows-1252, lines joined by "\n"), categories the user's
// names of the ten, extras the contact's beyond the record (none: null) and
// uid its UID (none: empty). A field that still holds the cut of a whole text
// the extras keep is written whole.
void cardFromRecord(const ContactRecord& r, std::string_view note, const CategoryNames& categories,
                    VCardVersion version, OutCard& card, const store::Extras* extras = nullptr,
                    std::string_view uid = {});

// The contact a peer's card describes.
Contact contactFromCard(const Card& card);

// The record of a contact read from a peer, with what had to change to fit.
struct RecordResult {
    ContactRecord record;
    std::vector<std::string> notes;   // Windows-1252 lines of the notes file
    std::vector<std::string> changes; // UTF-8: "home city: "Łódź" stored as "Lodz", ..."
    store::Extras extras;             // what the record has no field for, whole texts of cuts
    std::string uid;                  // the card's UID, empty when it has none
};
// nullopt when the contact has nothing to name it by.
std::optional<RecordResult> recordFromContact(const Contact& c, const CategoryNames& categories);

// A date as a record holds it, from "YYYY-MM-DD"; 0 for none; nullopt when
// text is no date.
std::optional<double> dateValue(const QString& isoDate);
// The date of a record's value as "YYYY-MM-DD", empty for none.
std::string isoDate(double value);
// A peer's date in any of the common writings ("1970-01-31", "19700131",
// "1970-01-31T00:00:00Z", "1/31/1970") as "YYYY-MM-DD"; given unchanged when it
// is none of them.
QString normaliseDate(const QString& text);

// CSV: the header of a layout, a contact's row, and the card of a row read
// under a header (column names matched without regard to case, any order).
QStringList csvHeader(CsvLayout layout);
// Appends a record's row, made from its 3.0 card, to a file's text.
void appendCsvRow(const OutCard& card, CsvLayout layout, std::string& out);
Card cardFromCsvRow(const QStringList& header, const QStringList& row, int line);
// Whether a CSV file's header names a column of contacts, in any of the
// layouts peers write.
bool isContactHeader(const QStringList& header);

} // namespace interchange
