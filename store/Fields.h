#pragma once
// The contact's fields: their index, which keys every table of them, and the
// record's own table, one line a field (where it lies in the data file's record
// and in the earlier release's record, and how its bytes are read). The record
// and editor texts and the older file's conversion are driven by it.

#include "store/ContactRecord.h"
#include "store/Import.h"
#include "store/RecordText.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fields {

// The index of the contact's fields. Every table of the fields is keyed by
// it: the record's places below, the editor's controls (forms/Fminput), the
// exchange mapping (interchange), and each checks at compile time that it has
// one row for every field, so a field added here does not build until every
// table has its row. The record's fields come in the editor's component order,
// which is also the order Tab walks a page's fields and the order the record
// is filled on Save.
enum Id : size_t {
    kCaption,
    kRecordNo,
    kFirstName,
    kLastName,
    kHomeAddress,
    kApt,
    kHomeCity,
    kHomeState,
    kHomeZip,
    kHomeCountry,
    kHomePhone,
    kHomeEmail,
    kRelation,
    kBirthday,
    kCompanyName,
    kBusAddress,
    kBusSuite,
    kBusCity,
    kBusState,
    kBusZip,
    kBusCountry,
    kBusPhone,
    kBusPhoneExt,
    kBusFax,
    kBusEmail,
    kBusWebSite,
    kLastContactDate,
    kNotesFile,
    kCategories,
    kWhitePages,
    kYellowPages,
    kRecordFieldCount,
    // What a contact holds beyond its record (the contact store's columns)
    // joins the index here, from kRecordFieldCount on, before kFieldCount.
    kFieldCount = kRecordFieldCount,
};

// Whether each row of a table keyed by the index stands at its field's place:
// a row left out leaves a default row (of no field) in its place.
template <class Table> consteval bool keyedByIndex(const Table& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].field != i)
            return false;
    return true;
}

// How the bytes of a field are read.
enum class Storage {
    Text,   // a ShortString of `width - 1` bytes
    Date,   // a DateValue (in the older record: a Julian day number, int32)
    Flags,  // `width` bytes, each 0 or not
    Number, // a little-endian int16
};

// A field's bytes in a record: where they start and how many.
struct Place {
    size_t offset = kNowhere;
    size_t size = 0;
    static constexpr size_t kNowhere = static_cast<size_t>(-1);
    constexpr bool exists() const { return offset != kNowhere; }
};

struct Field {
    Id field = kFieldCount;
    std::string_view name; // the ContactRecord member
    Place at;              // in ContactRecord
    Storage storage = Storage::Number;
    Place old; // in OldContactRecord; nowhere when the earlier release had none

    constexpr size_t capacity() const { return storage == Storage::Text ? at.size - 1 : 0; }
    // Check boxes a Flags field shows: one per byte.
    constexpr int checks() const {
        return storage == Storage::Flags ? static_cast<int>(at.size) : 0;
    }
    // Whether the field holds a text or a date the user reads and writes; the
    // notes file's name is the program's own, and its notes are a file's text.
    constexpr bool userText() const {
        return storage == Storage::Date || (storage == Storage::Text && field != kNotesFile);
    }
};

#define ORV_AT(m)                                                                                  \
    k##m, #m, Place {                                                                              \
        offsetof(ContactRecord, m), sizeof(ContactRecord::m)                                       \
    }
#define ORV_OLD(m)                                                                                 \
    Place {                                                                                        \
        offsetof(OldContactRecord, m), sizeof(OldContactRecord::m)                                 \
    }
#define ORV_NEW                                                                                    \
    Place {}

using enum Storage;

// The record's fields, by the index: where each lies in the data file's record
// and in the earlier release's record.
// clang-format off
inline constexpr std::array<Field, kRecordFieldCount> kFields{{
//        index, name and place    storage older record
    Field{ORV_AT(Caption),         Text,   ORV_NEW},
    Field{ORV_AT(RecordNo),        Number, ORV_NEW},
    Field{ORV_AT(FirstName),       Text,   ORV_OLD(FirstName)},
    Field{ORV_AT(LastName),        Text,   ORV_OLD(LastName)},
    Field{ORV_AT(HomeAddress),     Text,   ORV_OLD(HomeAddress)},
    Field{ORV_AT(Apt),             Text,   ORV_OLD(Apt)},
    Field{ORV_AT(HomeCity),        Text,   ORV_OLD(HomeCity)},
    Field{ORV_AT(HomeState),       Text,   ORV_OLD(HomeState)},
    Field{ORV_AT(HomeZip),         Text,   ORV_OLD(HomeZip)},
    Field{ORV_AT(HomeCountry),     Text,   ORV_NEW},
    Field{ORV_AT(HomePhone),       Text,   ORV_OLD(HomePhone)},
    Field{ORV_AT(HomeEmail),       Text,   ORV_OLD(HomeEmail)},
    Field{ORV_AT(Relation),        Text,   ORV_OLD(Relation)},
    Field{ORV_AT(Birthday),        Date,   ORV_OLD(Birthday)},
    Field{ORV_AT(CompanyName),     Text,   ORV_OLD(CompanyName)},
    Field{ORV_AT(BusAddress),      Text,   ORV_OLD(BusAddress)},
    Field{ORV_AT(BusSuite),        Text,   ORV_OLD(BusSuite)},
    Field{ORV_AT(BusCity),         Text,   ORV_OLD(BusCity)},
    Field{ORV_AT(BusState),        Text,   ORV_OLD(BusState)},
    Field{ORV_AT(BusZip),          Text,   ORV_OLD(BusZip)},
    Field{ORV_AT(BusCountry),      Text,   ORV_NEW},
    Field{ORV_AT(BusPhone),        Text,   ORV_OLD(BusPhone)},
    Field{ORV_AT(BusPhoneExt),     Text,   ORV_OLD(BusPhoneExt)},
    Field{ORV_AT(BusFax),          Text,   ORV_NEW},
    Field{ORV_AT(BusEmail),        Text,   ORV_OLD(BusEmail)},
    Field{ORV_AT(BusWebSite),      Text,   ORV_OLD(BusWebSite)},
    Field{ORV_AT(LastContactDate), Date,   ORV_OLD(LastContactDate)},
    Field{ORV_AT(NotesFile),       Text,   ORV_OLD(NotesFile)},
    Field{ORV_AT(Categories),      Flags,  ORV_OLD(Categories)},
    Field{ORV_AT(WhitePages),      Flags,  ORV_OLD(WhitePages)},
    Field{ORV_AT(YellowPages),     Flags,  ORV_OLD(YellowPages)},
}};
// clang-format on
static_assert(keyedByIndex(kFields), "one row for each field of the record, in index order");

#undef ORV_AT
#undef ORV_OLD
#undef ORV_NEW

// Every check box of the table, numbered in table order: the ten categories,
// then the two listings.
consteval int checkCount() {
    int n = 0;
    for (const Field& f : kFields)
        n += f.checks();
    return n;
}
inline constexpr size_t kCheckCount = static_cast<size_t>(checkCount());
// The number of the first check box of field i.
constexpr size_t firstCheck(size_t field) {
    int n = 0;
    for (size_t i = 0; i < field; ++i)
        n += kFields[i].checks();
    return static_cast<size_t>(n);
}

// The text of a record's field. Here the record's bytes become record text,
// and record text becomes bytes: nothing else of the program reads or writes
// a field's bytes as text.
store::RecordText textOf(const ContactRecord& r, const Field& f);
// The same bytes where they stand in the record, for the walks that compare
// or copy them without keeping them (the list, Find, the duplicate keys).
std::string_view textView(const ContactRecord& r, const Field& f);
// Stores text cut to the field's capacity; the bytes past it keep their values.
void setText(ContactRecord& r, const Field& f, const store::RecordText& text);
double dateOf(const ContactRecord& r, const Field& f);
void setDate(ContactRecord& r, const Field& f, double value);
// Byte i of a Flags field: any non-zero byte counts as set.
bool flagOf(const ContactRecord& r, const Field& f, int i);
void setFlag(ContactRecord& r, const Field& f, int i, bool on);

// A contact as texts and check states, as the editor shows it and an exchange
// format writes it. The dates are short dates.
struct FieldTexts {
    // By field; only the user's texts count (Field::userText).
    std::array<store::RecordText, kFieldCount> text;
    // By check box number (firstCheck).
    std::array<bool, kCheckCount> checked{};

    store::RecordText& operator[](size_t field) { return text[field]; }
    const store::RecordText& operator[](size_t field) const { return text[field]; }
};

// The texts of a record: flags, texts, dates as short dates.
FieldTexts textsFromRecord(const ContactRecord& record);

// How recordFromTexts takes the date texts.
enum class Dates {
    Read, // every date text is read as a short date
    // A date text that is still the one textsFromRecord(base) shows keeps the
    // eight bytes of base as they are; only a changed text is read. A stored
    // value that is no date (0 or less, NaN, a day past 9999, all shown as
    // 0/0/0000) then saves as it was, and so does a date whose year a
    // two-digit short date format would read back in another century.
    KeepUnchanged,
};

// `base` with the flags, texts and dates of `texts` stored over it, each text
// cut to its field, in table order (so the birthday is read before the date of
// last contact). RecordNo and NotesFile keep the bytes of `base`. A date text
// read that is not a date throws rtl::EConvertError ("'%s' is not a valid
// date").
ContactRecord recordFromTexts(const ContactRecord& base, const FieldTexts& texts,
                              Dates dates = Dates::Read);

} // namespace fields
