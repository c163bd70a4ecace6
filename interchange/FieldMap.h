#pragma once
// How each field of a contact travels in vCard and in the two CSV layouts, in
// both directions: one row a field, by the field index (store/Fields), in the
// order the fields travel (the order of a card's properties and of a CSV
// file's columns). The readers and writers of Mapping.cpp follow it.

#include "platform/i18n/Translate.h"
#include "store/Fields.h"

#include <array>
#include <cstddef>

namespace interchange {

// What carries the field.
enum class Rule {
    Text,       // its text, as it stands
    Date,       // "YYYY-MM-DD" ("YYYYMMDD" in vCard 4.0)
    Phone,      // a telephone in the form its country writes it
    Extension,  // inside the business phone's value ("ext. 12", ";ext=12")
    Categories, // the names of the categories the contact is in
    Notes,      // the text of its notes file
    Listings,   // both listings in one value: WHITE, YELLOW or NONE
    None,       // nothing of its own (travels with another row, or not at all)
};

// Which listing a peer's value speaks for, when the peer says none.
enum class Part {
    Name,     // the names: of either
    Personal, // the white pages
    Business, // the yellow pages
    Whole,    // the contact as a whole
};

struct FieldMap {
    fields::Id field = fields::kFieldCount;
    Rule rule = Rule::None;
    Part part = Part::Whole;
    const char* summary = "";       // how an import's summary names it: "home city",
                                    // in English (translated in context "interchange")
    const char* vcardProperty = ""; // "ADR"
    const char* vcardTypes = "";    // "HOME", "WORK,FAX", "" for none
    int component = -1;             // part of a structured value, -1 for the whole
    const char* googleGroup = "";   // "Address 1", "" for a plain column
    const char* googleType = "";    // what the group's "- Type" column says
    const char* googleColumn = "";  // "Street", or the plain column's name
    const char* outlookColumn = ""; // "" when the layout has none
};

// Addresses: the apartment and the suite are vCard's extended address. Phones
// carry their types; the business extension travels inside the business phone.
// What vCard has no property for goes into X-ORVANDY- properties, and into
// Google's custom fields and events and Outlook's user fields.
// clang-format off
inline constexpr std::array<FieldMap, fields::kFieldCount> kFieldMaps{{
//   field                     rule               part            summary             vCard property           types         part  Google group      type            column              Outlook
    {fields::kCaption,         Rule::Text,        Part::Name,     I18N_NOOP("interchange", "contact name"),     "FN",                    "",           -1,   "",               "",             "Name",             ""},
    {fields::kLastName,        Rule::Text,        Part::Name,     I18N_NOOP("interchange", "last name"),        "N",                     "",           0,    "",               "",             "Family Name",      "Last Name"},
    {fields::kFirstName,       Rule::Text,        Part::Name,     I18N_NOOP("interchange", "first name"),       "N",                     "",           1,    "",               "",             "Given Name",       "First Name"},
    {fields::kHomeAddress,     Rule::Text,        Part::Personal, I18N_NOOP("interchange", "home address"),     "ADR",                   "HOME",       2,    "Address 1",      "Home",         "Street",           "Home Street"},
    {fields::kApt,             Rule::Text,        Part::Personal, I18N_NOOP("interchange", "apt"),              "ADR",                   "HOME",       1,    "Address 1",      "Home",         "Extended Address", "Home Street 2"},
    {fields::kHomeCity,        Rule::Text,        Part::Personal, I18N_NOOP("interchange", "home city"),        "ADR",                   "HOME",       3,    "Address 1",      "Home",         "City",             "Home City"},
    {fields::kHomeState,       Rule::Text,        Part::Personal, I18N_NOOP("interchange", "home state"),       "ADR",                   "HOME",       4,    "Address 1",      "Home",         "Region",           "Home State"},
    {fields::kHomeZip,         Rule::Text,        Part::Personal, I18N_NOOP("interchange", "home zip"),         "ADR",                   "HOME",       5,    "Address 1",      "Home",         "Postal Code",      "Home Postal Code"},
    {fields::kHomeCountry,     Rule::Text,        Part::Personal, I18N_NOOP("interchange", "home country"),     "ADR",                   "HOME",       6,    "Address 1",      "Home",         "Country",          "Home Country/Region"},
    {fields::kHomePhone,       Rule::Phone,       Part::Personal, I18N_NOOP("interchange", "home phone"),       "TEL",                   "HOME,VOICE", -1,   "Phone 1",        "Home",         "Value",            "Home Phone"},
    {fields::kHomeEmail,       Rule::Text,        Part::Personal, I18N_NOOP("interchange", "home email"),       "EMAIL",                 "HOME",       -1,   "E-mail 1",       "Home",         "Value",            "E-mail Address"},
    {fields::kRelation,        Rule::Text,        Part::Personal, I18N_NOOP("interchange", "relation"),         "X-ORVANDY-RELATION",    "",           -1,   "",               "",             "Relation 1 - Type", "User 1"},
    {fields::kBirthday,        Rule::Date,        Part::Personal, I18N_NOOP("interchange", "birthday"),         "BDAY",                  "",           -1,   "",               "",             "Birthday",         "Birthday"},
    {fields::kCompanyName,     Rule::Text,        Part::Business, I18N_NOOP("interchange", "company"),          "ORG",                   "",           0,    "Organization 1", "",             "Name",             "Company"},
    {fields::kBusAddress,      Rule::Text,        Part::Business, I18N_NOOP("interchange", "business address"), "ADR",                   "WORK",       2,    "Address 2",      "Work",         "Street",           "Business Street"},
    {fields::kBusSuite,        Rule::Text,        Part::Business, I18N_NOOP("interchange", "suite"),            "ADR",                   "WORK",       1,    "Address 2",      "Work",         "Extended Address", "Business Street 2"},
    {fields::kBusCity,         Rule::Text,        Part::Business, I18N_NOOP("interchange", "business city"),    "ADR",                   "WORK",       3,    "Address 2",      "Work",         "City",             "Business City"},
    {fields::kBusState,        Rule::Text,        Part::Business, I18N_NOOP("interchange", "business state"),   "ADR",                   "WORK",       4,    "Address 2",      "Work",         "Region",           "Business State"},
    {fields::kBusZip,          Rule::Text,        Part::Business, I18N_NOOP("interchange", "business zip"),     "ADR",                   "WORK",       5,    "Address 2",      "Work",         "Postal Code",      "Business Postal Code"},
    {fields::kBusCountry,      Rule::Text,        Part::Business, I18N_NOOP("interchange", "business country"), "ADR",                   "WORK",       6,    "Address 2",      "Work",         "Country",          "Business Country/Region"},
    {fields::kBusPhone,        Rule::Phone,       Part::Business, I18N_NOOP("interchange", "business phone"),   "TEL",                   "WORK,VOICE", -1,   "Phone 2",        "Work",         "Value",            "Business Phone"},
    {fields::kBusPhoneExt,     Rule::Extension,   Part::Business, I18N_NOOP("interchange", "ext"),              "TEL",                   "WORK,VOICE", -1,   "Phone 2",        "Work",         "Value",            "Business Phone"},
    {fields::kBusFax,          Rule::Phone,       Part::Business, I18N_NOOP("interchange", "fax"),              "TEL",                   "WORK,FAX",   -1,   "Phone 3",        "Work Fax",     "Value",            "Business Fax"},
    {fields::kBusEmail,        Rule::Text,        Part::Business, I18N_NOOP("interchange", "business email"),   "EMAIL",                 "WORK",       -1,   "E-mail 2",       "Work",         "Value",            "E-mail 2 Address"},
    {fields::kBusWebSite,      Rule::Text,        Part::Business, I18N_NOOP("interchange", "web site"),         "URL",                   "WORK",       -1,   "Website 1",      "Work",         "Value",            "Web Page"},
    {fields::kLastContactDate, Rule::Date,        Part::Business, I18N_NOOP("interchange", "last date"),        "X-ORVANDY-LASTCONTACT", "",           -1,   "Event 1",        "Last Contact", "Value",            "User 3"},
    {fields::kCategories,      Rule::Categories,  Part::Whole,    "",                 "CATEGORIES",            "",           -1,   "",               "",             "Group Membership", "Categories"},
    {fields::kNotesFile,       Rule::Notes,       Part::Whole,    "",                 "NOTE",                  "",           -1,   "",               "",             "Notes",            "Notes"},
    {fields::kWhitePages,      Rule::Listings,    Part::Whole,    "",                 "X-ORVANDY-LISTINGS",    "",           -1,   "Custom Field 1", "Listings",     "Value",            "User 2"},
    {fields::kYellowPages,     Rule::None,        Part::Whole,    "",                 "",                      "",           -1,   "",               "",             "",                 ""}, // in the listings
    {fields::kRecordNo,        Rule::None,        Part::Whole,    "",                 "",                      "",           -1,   "",               "",             "",                 ""}, // the program's own
}};
// clang-format on

namespace checks {

// Each rule carries what its field stores, and every text or date the user
// reads has its words for an import's summary.
consteval bool rulesFitTheirFields() {
    for (const FieldMap& m : kFieldMaps) {
        if (m.field >= fields::kRecordFieldCount)
            continue; // a column of the contact store, which says what it holds
        const fields::Field& f = fields::kFields[m.field];
        const bool fits = m.rule == Rule::Text || m.rule == Rule::Phone || m.rule == Rule::Extension
                              ? f.storage == fields::Storage::Text && f.userText()
                          : m.rule == Rule::Date ? f.storage == fields::Storage::Date
                          : m.rule == Rule::Categories || m.rule == Rule::Listings
                              ? f.storage == fields::Storage::Flags
                          : m.rule == Rule::Notes ? m.field == fields::kNotesFile
                                                  : !f.userText();
        if (!fits || (f.userText() && m.summary[0] == '\0'))
            return false;
    }
    return true;
}

consteval bool everyFieldOnce() {
    for (size_t f = 0; f < fields::kFieldCount; ++f) {
        int rows = 0;
        for (const FieldMap& m : kFieldMaps)
            rows += m.field == f ? 1 : 0;
        if (rows != 1)
            return false;
    }
    return true;
}

} // namespace checks
static_assert(checks::everyFieldOnce(), "every field has one row of the mapping");
static_assert(checks::rulesFitTheirFields());

// The row of each field.
inline constexpr std::array<size_t, fields::kFieldCount> kRowOf = [] {
    std::array<size_t, fields::kFieldCount> rows{};
    for (size_t i = 0; i < kFieldMaps.size(); ++i)
        rows[kFieldMaps[i].field] = i;
    return rows;
}();

constexpr const FieldMap& mapOf(fields::Id field) {
    return kFieldMaps[kRowOf[field]];
}

} // namespace interchange
