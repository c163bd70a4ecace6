#pragma once
// The editor's controls as texts and check states, and how they map onto a
// contact record both ways. Texts are Windows-1252 bytes; the dates are the
// texts of the date inputs.

#include "store/ContactRecord.h"

#include <array>
#include <string>

namespace editor {

struct EditorTexts {
    std::array<bool, 10> Categories{};
    bool WhitePages = false;
    bool YellowPages = false;
    std::string Caption;
    std::string FirstName, LastName, HomeAddress, Apt, HomeCity, HomeState, HomeZip, HomePhone,
        HomeEmail, HomeCountry, Relation, Birthday;
    std::string CompanyName, BusAddress, BusSuite, BusCity, BusState, BusZip, BusPhone, BusPhoneExt,
        BusFax, BusCountry, BusEmail, BusWebSite, LastContactDate;
};

// The controls' contents for a record: flags, texts, dates as short dates.
EditorTexts textsFromRecord(const ContactRecord& record);

// `base` with the flags, texts and dates of `texts` stored over it, each text
// cut to its field, in the order the record is filled: flags, caption, the
// personal fields and the birthday, the business fields and the date of last
// contact. RecordNo and NotesFile keep the bytes of `base`. A date text that
// is not a date throws rtl::EConvertError ("'%s' is not a valid date").
ContactRecord recordFromTexts(const ContactRecord& base, const EditorTexts& texts);

} // namespace editor
