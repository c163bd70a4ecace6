#pragma once
// The contact's fields, one line each: where a field lies in the data file's
// record and in the earlier release's record, and how the editor shows it
// (page, row, label, kind of control, keyboard limit, what happens as it is
// left, where it stands on its page). Every mapping of the contact is driven by
// this table: record and editor texts, the editor's pages, component and tab
// order, the older file's conversion, and any exchange format.
//
// The table is in component order, which is also the order Tab walks a page's
// fields and the order the record is filled on Save.

#include "store/ContactRecord.h"
#include "store/Import.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fields {

// How the bytes of a field are read.
enum class Storage {
    Text,   // a ShortString of `width - 1` bytes
    Date,   // a DateValue (in the older record: a Julian day number, int32)
    Flags,  // `width` bytes, each 0 or not
    Number, // a little-endian int16
};

enum class Page { Hidden, Bar, Personal, Business, Notes, Categories };

enum class Control { NoControl, Edit, Phone, DateEdit, Country, Memo, Check };

// What leaving the field does.
enum class Exit {
    Stays,
    ContactName,  // splits the contact name into the names or the company
    Capital,      // first letter a capital, `kept` characters after it kept
    CaretToStart, // only the caret moves back to the start
};

// A field's bytes in a record: where they start and how many.
struct Place {
    size_t offset = kNowhere;
    size_t size = 0;
    static constexpr size_t kNowhere = static_cast<size_t>(-1);
    constexpr bool exists() const { return offset != kNowhere; }
};

// A field's label and control on its page, in pixels.
struct Cell {
    int labelX = 0, labelWidth = 0, x = 0, width = 0;
};

struct Field {
    std::string_view name; // the ContactRecord member
    Place at;              // in ContactRecord
    Storage storage;
    Place old; // in OldContactRecord; nowhere when the earlier release had none
    Page page;
    int row;                    // 1 = the page's top row
    std::string_view control;   // the control's object name (a stem when several)
    std::string_view labelName; // the label's object name, empty when none
    std::string_view label;     // its caption, or a check box's text
    Control kind;
    int limit;     // what the keyboard may enter (0: no limit)
    bool capitals; // letters become capitals as they are typed
    Exit exit;
    int kept; // with Exit::Capital
    Cell cell;

    constexpr size_t capacity() const { return storage == Storage::Text ? at.size - 1 : 0; }
    // Check boxes a Flags field shows: one per byte.
    constexpr int checks() const {
        return storage == Storage::Flags ? static_cast<int>(at.size) : 0;
    }
    // Whether the editor shows the field as a text (an edit, a phone, a date,
    // a country box).
    constexpr bool editedAsText() const {
        return kind != Control::NoControl && kind != Control::Memo && kind != Control::Check;
    }
};

#define ORV_AT(m)                                                                                  \
#m, Place {                                                                                    \
        offsetof(ContactRecord, m), sizeof(ContactRecord::m)                                       \
    }
#define ORV_OLD(m)                                                                                 \
    Place {                                                                                        \
        offsetof(OldContactRecord, m), sizeof(OldContactRecord::m)                                 \
    }
#define ORV_NEW                                                                                    \
    Place {}

using enum Storage;
using enum Page;
using enum Control;
using enum Exit;

// clang-format off
inline constexpr std::array kFields{
//        name and place       storage older record          page        row control               label name        label          kind     limit caps exit        kept  cell
    Field{ORV_AT(Caption),         Text,   ORV_NEW,                  Bar,        1, "edtCaption",         "lblCaption",     "Contact:",    Edit,       0, false, ContactName, 0,  {4, 52, 58, 250}},
    Field{ORV_AT(RecordNo),        Number, ORV_NEW,                  Hidden,       0, "",                   "",               "",            NoControl, 0, false, Stays, 0, {}},
    Field{ORV_AT(FirstName),       Text,   ORV_OLD(FirstName),       Personal,   1, "edtFirstName",       "lblFirstName",   "First Name:", Edit,      25, false, Capital,    24, {8, 78, 88, 190}},
    Field{ORV_AT(LastName),        Text,   ORV_OLD(LastName),        Personal,   2, "edtLastName",        "lblLastName",    "Last Name:",  Edit,      30, false, Capital,    30, {8, 78, 88, 220}},
    Field{ORV_AT(HomeAddress),     Text,   ORV_OLD(HomeAddress),     Personal,   3, "edtHomeAddress",     "lblHomeAddress", "Address:",    Edit,      30, false, CaretToStart, 0, {8, 78, 88, 220}},
    Field{ORV_AT(Apt),             Text,   ORV_OLD(Apt),             Personal,   3, "edtApt",             "lblApt",         "Apt:",        Edit,       5, false, Stays, 0,  {318, 30, 350, 60}},
    Field{ORV_AT(HomeCity),        Text,   ORV_OLD(HomeCity),        Personal,   4, "edtHomeCity",        "lblHomeCity",    "City:",       Edit,      25, false, Capital,    25, {8, 78, 88, 150}},
    Field{ORV_AT(HomeState),       Text,   ORV_OLD(HomeState),       Personal,   4, "edtHomeState",       "lblHomeState",   "State:",      Edit,       3, true,  Stays, 0,  {246, 40, 288, 34}},
    Field{ORV_AT(HomeZip),         Text,   ORV_OLD(HomeZip),         Personal,   4, "edtHomeZip",         "lblHomeZip",     "Zip:",        Edit,      10, true,  Stays, 0,  {330, 28, 360, 66}},
    Field{ORV_AT(HomeCountry),     Text,   ORV_NEW,                  Personal,   5, "cbxHomeCountry",     "lblHomeCountry", "Country:",    Country,    0, false, Stays, 0,  {8, 78, 88, 160}},
    Field{ORV_AT(HomePhone),       Text,   ORV_OLD(HomePhone),       Personal,   6, "edtHomePhone",       "lblHomePhone",   "Phone:",      Phone,      0, false, Stays, 0,  {8, 78, 88, 112}},
    Field{ORV_AT(HomeEmail),       Text,   ORV_OLD(HomeEmail),       Personal,   6, "edtHomeEmail",       "lblHomeEmail",   "Email:",      Edit,      40, false, CaretToStart, 0, {210, 42, 254, 172}},
    Field{ORV_AT(Relation),        Text,   ORV_OLD(Relation),        Personal,   7, "edtRelation",        "lblRelation",    "Relation:",   Edit,      60, false, CaretToStart, 0, {8, 78, 88, 338}},
    Field{ORV_AT(Birthday),        Date,   ORV_OLD(Birthday),        Personal,   8, "edtBirthday",        "lblBirthday",    "Birthday:",   DateEdit, 0, false, Stays, 0, {8, 78, 88, 112}},
    Field{ORV_AT(CompanyName),     Text,   ORV_OLD(CompanyName),     Business,   1, "edtCompanyName",     "lblCompany",     "Company:",    Edit,      60, false, Capital,    60, {8, 78, 88, 338}},
    Field{ORV_AT(BusAddress),      Text,   ORV_OLD(BusAddress),      Business,   2, "edtBusAddress",      "lblBusAddress",  "Address:",    Edit,      30, false, CaretToStart, 0, {8, 78, 88, 220}},
    Field{ORV_AT(BusSuite),        Text,   ORV_OLD(BusSuite),        Business,   2, "edtBusSuite",        "lblBusSuite",    "Suite:",      Edit,       5, false, Stays, 0,  {314, 36, 352, 60}},
    Field{ORV_AT(BusCity),         Text,   ORV_OLD(BusCity),         Business,   3, "edtBusCity",         "lblBusCity",     "City:",       Edit,      25, false, Capital,    25, {8, 78, 88, 150}},
    Field{ORV_AT(BusState),        Text,   ORV_OLD(BusState),        Business,   3, "edtBusState",        "lblBusState",    "State:",      Edit,       3, true,  Stays, 0,  {246, 40, 288, 34}},
    Field{ORV_AT(BusZip),          Text,   ORV_OLD(BusZip),          Business,   3, "edtBusZip",          "lblBusZip",      "Zip:",        Edit,      10, true,  Stays, 0,  {330, 28, 360, 66}},
    Field{ORV_AT(BusCountry),      Text,   ORV_NEW,                  Business,   4, "cbxBusCountry",      "lblCountry",     "Country:",    Country,    0, false, Stays, 0,  {8, 78, 88, 160}},
    Field{ORV_AT(BusPhone),        Text,   ORV_OLD(BusPhone),        Business,   5, "edtBusPhone",        "lblBusPhone",    "Phone:",      Phone,      0, false, Stays, 0,  {8, 78, 88, 112}},
    Field{ORV_AT(BusPhoneExt),     Text,   ORV_OLD(BusPhoneExt),     Business,   5, "edtBusPhoneExt",     "lblBusPhoneExt", "Ext:",        Edit,       5, false, Stays, 0,  {210, 30, 242, 60}},
    Field{ORV_AT(BusFax),          Text,   ORV_NEW,                  Business,   6, "edtBusFax",          "lblBusFax",      "Fax:",        Phone,      0, false, Stays, 0,  {8, 78, 88, 112}},
    Field{ORV_AT(BusEmail),        Text,   ORV_OLD(BusEmail),        Business,   7, "edtBusEmail",        "lblBusEmail",    "Email:",      Edit,      40, false, Stays, 0,  {8, 78, 88, 280}},
    Field{ORV_AT(BusWebSite),      Text,   ORV_OLD(BusWebSite),      Business,   8, "edtBusWebSite",      "lblBusWebSite",  "Web Site:",   Edit,      60, false, Stays, 0,  {8, 78, 88, 338}},
    Field{ORV_AT(LastContactDate), Date,   ORV_OLD(LastContactDate), Business,   9, "edtLastContactDate", "lblLastContact", "Last Date:",  DateEdit, 0, false, Stays, 0, {8, 78, 88, 112}},
    Field{ORV_AT(NotesFile),       Text,   ORV_OLD(NotesFile),       Notes,      1, "mmoNotes",           "",               "Notes",       Memo,       0, false, Stays, 0,  {}},
    Field{ORV_AT(Categories),      Flags,  ORV_OLD(Categories),      Categories, 1, "chkCategories",      "",               "Category",    Check,      0, false, Stays, 0,  {0, 0, 16, 190}},
    Field{ORV_AT(WhitePages),      Flags,  ORV_OLD(WhitePages),      Categories, 6, "chkWhitePages",      "",               "White Pages", Check,      0, false, Stays, 0,  {0, 0, 16, 190}},
    Field{ORV_AT(YellowPages),     Flags,  ORV_OLD(YellowPages),     Categories, 6, "chkYellowPages",     "",               "Yellow Pages", Check,     0, false, Stays, 0,  {0, 0, 216, 190}},
};
// clang-format on

#undef ORV_AT
#undef ORV_OLD
#undef ORV_NEW

inline constexpr size_t kFieldCount = kFields.size();

// The position of the field of that name; a name not in the table does not compile.
consteval size_t indexOf(std::string_view name) {
    for (size_t i = 0; i < kFields.size(); ++i)
        if (kFields[i].name == name)
            return i;
    throw "no such field";
}

// The fields the program's rules name.
inline constexpr size_t kCaption = indexOf("Caption"), kRecordNo = indexOf("RecordNo"),
                        kFirstName = indexOf("FirstName"), kLastName = indexOf("LastName"),
                        kCompanyName = indexOf("CompanyName"), kBirthday = indexOf("Birthday"),
                        kLastContactDate = indexOf("LastContactDate"),
                        kNotesFile = indexOf("NotesFile"), kCategories = indexOf("Categories"),
                        kWhitePages = indexOf("WhitePages"), kYellowPages = indexOf("YellowPages");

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

// The bytes of a record, field by field.
std::string textOf(const ContactRecord& r, const Field& f);
// Stores text cut to the field's capacity; the bytes past it keep their values.
void setText(ContactRecord& r, const Field& f, std::string_view text);
double dateOf(const ContactRecord& r, const Field& f);
void setDate(ContactRecord& r, const Field& f, double value);
// Byte i of a Flags field: any non-zero byte counts as set.
bool flagOf(const ContactRecord& r, const Field& f, int i);
void setFlag(ContactRecord& r, const Field& f, int i, bool on);

// A contact as texts and check states, as the editor shows it and an exchange
// format writes it. Texts are Windows-1252 bytes; the dates are short dates.
struct FieldTexts {
    // By field position; only the fields shown as texts count.
    std::array<std::string, kFieldCount> text;
    // By check box number (firstCheck).
    std::array<bool, kCheckCount> checked{};

    std::string& operator[](size_t field) { return text[field]; }
    const std::string& operator[](size_t field) const { return text[field]; }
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
