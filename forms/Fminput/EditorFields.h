#pragma once
// How the editor shows and edits each field of the contact, by the field index
// (store/Fields): its page and row, its label and control (object names,
// caption, kind, where they stand), what the keyboard may enter and what
// leaving the field does. The window builds its pages, component and tab order
// from it and the controller its exit rules; no widget is named here, so the
// controller's tests need no window.

#include "platform/i18n/Translate.h"
#include "store/Fields.h"

#include <array>
#include <string_view>

namespace editor {

enum class Page { Hidden, Bar, Personal, Business, Notes, Categories };

enum class Control { NoControl, Edit, Phone, DateEdit, Country, Memo, Check };

// What leaving the field does.
enum class Exit {
    Stays,
    ContactName,  // splits the contact name into the names or the company
    Capital,      // first letter a capital, `kept` characters after it kept
    CaretToStart, // only the caret moves back to the start
};

// A field's label and control on its page, in pixels.
struct Cell {
    int labelX = 0, labelWidth = 0, x = 0, width = 0;
};

struct FieldControl {
    fields::Id field = fields::kFieldCount;
    Page page = Page::Hidden;
    int row = 0;                // 1 = the page's top row
    std::string_view control;   // the control's object name (a stem when several)
    std::string_view labelName; // the label's object name, empty when none
    std::string_view label;     // its caption, or a check box's text, in English:
                                // translated in the context of TfrmInput
    Control kind = Control::NoControl;
    int limit = 0;         // what the keyboard may enter (0: no limit)
    bool capitals = false; // letters become capitals as they are typed
    Exit exit = Exit::Stays;
    int kept = 0; // with Exit::Capital
    Cell cell;

    // Whether the editor shows the field as a text (an edit, a phone, a date,
    // a country box).
    constexpr bool editedAsText() const {
        return kind != Control::NoControl && kind != Control::Memo && kind != Control::Check;
    }
};

using enum Page;
using enum Control;
using enum Exit;

// clang-format off
inline constexpr std::array<FieldControl, fields::kFieldCount> kControls{{
//   field                  page       row control              label name        label           kind       limit caps exit    kept cell
    {fields::kCaption,         Bar,        1, "edtCaption",         "lblCaption",     I18N_NOOP("TfrmInput", "Contact:"),     Edit,      0,  false, ContactName,  0,  {4, 52, 58, 250}},
    {fields::kRecordNo,        Hidden,     0, "",                   "",               "",             NoControl, 0,  false, Stays,        0,  {}},
    {fields::kFirstName,       Personal,   1, "edtFirstName",       "lblFirstName",   I18N_NOOP("TfrmInput", "First Name:"),  Edit,      25, false, Capital,      24, {8, 78, 88, 190}},
    {fields::kLastName,        Personal,   2, "edtLastName",        "lblLastName",    I18N_NOOP("TfrmInput", "Last Name:"),   Edit,      30, false, Capital,      30, {8, 78, 88, 220}},
    {fields::kHomeAddress,     Personal,   3, "edtHomeAddress",     "lblHomeAddress", I18N_NOOP("TfrmInput", "Address:"),     Edit,      30, false, CaretToStart, 0,  {8, 78, 88, 220}},
    {fields::kApt,             Personal,   3, "edtApt",             "lblApt",         I18N_NOOP("TfrmInput", "Apt:"),         Edit,      5,  false, Stays,        0,  {318, 30, 350, 60}},
    {fields::kHomeCity,        Personal,   4, "edtHomeCity",        "lblHomeCity",    I18N_NOOP("TfrmInput", "City:"),        Edit,      25, false, Capital,      25, {8, 78, 88, 150}},
    {fields::kHomeState,       Personal,   4, "edtHomeState",       "lblHomeState",   I18N_NOOP("TfrmInput", "State:"),       Edit,      3,  true,  Stays,        0,  {246, 40, 288, 34}},
    {fields::kHomeZip,         Personal,   4, "edtHomeZip",         "lblHomeZip",     I18N_NOOP("TfrmInput", "Zip:"),         Edit,      10, true,  Stays,        0,  {330, 28, 360, 66}},
    {fields::kHomeCountry,     Personal,   5, "cbxHomeCountry",     "lblHomeCountry", I18N_NOOP("TfrmInput", "Country:"),     Country,   0,  false, Stays,        0,  {8, 78, 88, 160}},
    {fields::kHomePhone,       Personal,   6, "edtHomePhone",       "lblHomePhone",   I18N_NOOP("TfrmInput", "Phone:"),       Phone,     0,  false, Stays,        0,  {8, 78, 88, 112}},
    {fields::kHomeEmail,       Personal,   6, "edtHomeEmail",       "lblHomeEmail",   I18N_NOOP("TfrmInput", "Email:"),       Edit,      40, false, CaretToStart, 0,  {210, 42, 254, 172}},
    {fields::kRelation,        Personal,   7, "edtRelation",        "lblRelation",    I18N_NOOP("TfrmInput", "Relation:"),    Edit,      60, false, CaretToStart, 0,  {8, 78, 88, 338}},
    {fields::kBirthday,        Personal,   8, "edtBirthday",        "lblBirthday",    I18N_NOOP("TfrmInput", "Birthday:"),    DateEdit,  0,  false, Stays,        0,  {8, 78, 88, 112}},
    {fields::kCompanyName,     Business,   1, "edtCompanyName",     "lblCompany",     I18N_NOOP("TfrmInput", "Company:"),     Edit,      60, false, Capital,      60, {8, 78, 88, 338}},
    {fields::kBusAddress,      Business,   2, "edtBusAddress",      "lblBusAddress",  I18N_NOOP("TfrmInput", "Address:"),     Edit,      30, false, CaretToStart, 0,  {8, 78, 88, 220}},
    {fields::kBusSuite,        Business,   2, "edtBusSuite",        "lblBusSuite",    I18N_NOOP("TfrmInput", "Suite:"),       Edit,      5,  false, Stays,        0,  {314, 36, 352, 60}},
    {fields::kBusCity,         Business,   3, "edtBusCity",         "lblBusCity",     I18N_NOOP("TfrmInput", "City:"),        Edit,      25, false, Capital,      25, {8, 78, 88, 150}},
    {fields::kBusState,        Business,   3, "edtBusState",        "lblBusState",    I18N_NOOP("TfrmInput", "State:"),       Edit,      3,  true,  Stays,        0,  {246, 40, 288, 34}},
    {fields::kBusZip,          Business,   3, "edtBusZip",          "lblBusZip",      I18N_NOOP("TfrmInput", "Zip:"),         Edit,      10, true,  Stays,        0,  {330, 28, 360, 66}},
    {fields::kBusCountry,      Business,   4, "cbxBusCountry",      "lblCountry",     I18N_NOOP("TfrmInput", "Country:"),     Country,   0,  false, Stays,        0,  {8, 78, 88, 160}},
    {fields::kBusPhone,        Business,   5, "edtBusPhone",        "lblBusPhone",    I18N_NOOP("TfrmInput", "Phone:"),       Phone,     0,  false, Stays,        0,  {8, 78, 88, 112}},
    {fields::kBusPhoneExt,     Business,   5, "edtBusPhoneExt",     "lblBusPhoneExt", I18N_NOOP("TfrmInput", "Ext:"),         Edit,      5,  false, Stays,        0,  {210, 30, 242, 60}},
    {fields::kBusFax,          Business,   6, "edtBusFax",          "lblBusFax",      I18N_NOOP("TfrmInput", "Fax:"),         Phone,     0,  false, Stays,        0,  {8, 78, 88, 112}},
    {fields::kBusEmail,        Business,   7, "edtBusEmail",        "lblBusEmail",    I18N_NOOP("TfrmInput", "Email:"),       Edit,      40, false, Stays,        0,  {8, 78, 88, 280}},
    {fields::kBusWebSite,      Business,   8, "edtBusWebSite",      "lblBusWebSite",  I18N_NOOP("TfrmInput", "Web Site:"),    Edit,      60, false, Stays,        0,  {8, 78, 88, 338}},
    {fields::kLastContactDate, Business,   9, "edtLastContactDate", "lblLastContact", I18N_NOOP("TfrmInput", "Last Date:"),   DateEdit,  0,  false, Stays,        0,  {8, 78, 88, 112}},
    {fields::kNotesFile,       Notes,      1, "mmoNotes",           "",               I18N_NOOP("TfrmInput", "Notes"),        Memo,      0,  false, Stays,        0,  {}},
    {fields::kCategories,      Categories, 1, "chkCategories",      "",               I18N_NOOP("TfrmInput", "Category"),     Check,     0,  false, Stays,        0,  {0, 0, 16, 190}},
    {fields::kWhitePages,      Categories, 6, "chkWhitePages",      "",               I18N_NOOP("TfrmInput", "White Pages"),  Check,     0,  false, Stays,        0,  {0, 0, 16, 190}},
    {fields::kYellowPages,     Categories, 6, "chkYellowPages",     "",               I18N_NOOP("TfrmInput", "Yellow Pages"), Check,     0,  false, Stays,        0,  {0, 0, 216, 190}},
}};
// clang-format on

namespace checks {

// Each control takes what its field stores: texts in edits, phones and country
// boxes, dates in date edits, flags in check boxes, the notes in the memo, and
// the keyboard never enters more than the field holds.
consteval bool controlsFitTheirFields() {
    for (const FieldControl& c : kControls) {
        if (c.field >= fields::kRecordFieldCount)
            continue; // a column of the contact store, which says what it holds
        const fields::Field& f = fields::kFields[c.field];
        const bool fits = c.kind == Edit || c.kind == Phone || c.kind == Country
                              ? f.storage == fields::Storage::Text && f.userText()
                          : c.kind == DateEdit ? f.storage == fields::Storage::Date
                          : c.kind == Check    ? f.storage == fields::Storage::Flags
                          : c.kind == Memo     ? c.field == fields::kNotesFile
                                               : !f.userText();
        if (!fits || c.editedAsText() != f.userText())
            return false;
        if (c.limit < 0 || static_cast<size_t>(c.limit) > f.capacity())
            return false;
        if ((c.exit == Capital) != (c.kept > 0))
            return false;
    }
    return true;
}

consteval bool namesAreUnique() {
    for (size_t i = 0; i < kControls.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (!kControls[i].control.empty() && kControls[i].control == kControls[j].control)
                return false;
    return true;
}

} // namespace checks

static_assert(fields::keyedByIndex(kControls), "one row for each field, in index order");
static_assert(checks::controlsFitTheirFields());
static_assert(checks::namesAreUnique(), "every control has its own object name");

} // namespace editor
