/*
 * Copies a contact field by field between its stored record and the plain texts and check states
 * of the editor. The two functions mirror each other, so a field added to one needs its line in
 * the other: left out of recordFromTexts, it would keep its old value without any error.
 */
#include "forms/Fminput/ContactBinding.h"

#include "platform/intl/DateFormat.h"

namespace editor {

EditorTexts textsFromRecord(const ContactRecord& r) {
    EditorTexts t;
    // Categories are numbered from 1 in the record's query but from 0 in the array: category 1
    // goes to element 0, category 10 to element 9.
    for (int k = 1; k <= 10; ++k)
        t.Categories[static_cast<size_t>(k - 1)] = r.inCategory(k);
    // Any value but 0 counts as checked. The way back writes 1, so only the state of a flag
    // survives, not its exact value.
    t.WhitePages = r.WhitePages != 0;
    t.YellowPages = r.YellowPages != 0;
    t.Caption = r.Caption.str();
    t.FirstName = r.FirstName.str();
    t.LastName = r.LastName.str();
    t.HomeAddress = r.HomeAddress.str();
    t.Apt = r.Apt.str();
    t.HomeCity = r.HomeCity.str();
    t.HomeState = r.HomeState.str();
    t.HomeZip = r.HomeZip.str();
    t.HomePhone = r.HomePhone.str();
    t.HomeEmail = r.HomeEmail.str();
    t.HomeCountry = r.HomeCountry.str();
    t.Relation = r.Relation.str();
    t.Birthday = intl::formatShortDate(r.Birthday);
    t.CompanyName = r.CompanyName.str();
    t.BusAddress = r.BusAddress.str();
    t.BusSuite = r.BusSuite.str();
    t.BusCity = r.BusCity.str();
    t.BusState = r.BusState.str();
    t.BusZip = r.BusZip.str();
    t.BusPhone = r.BusPhone.str();
    t.BusPhoneExt = r.BusPhoneExt.str();
    t.BusFax = r.BusFax.str();
    t.BusCountry = r.BusCountry.str();
    t.BusEmail = r.BusEmail.str();
    t.BusWebSite = r.BusWebSite.str();
    t.LastContactDate = intl::formatShortDate(r.LastContactDate);
    return t;
}

ContactRecord recordFromTexts(const ContactRecord& base, const EditorTexts& t) {
    // All changes go into a copy, so when a date throws, the caller's record is untouched and no
    // half-filled one is returned.
    ContactRecord r = base;
    for (size_t k = 0; k < 10; ++k)
        r.Categories[k] = t.Categories[k] ? 1 : 0;
    r.WhitePages = t.WhitePages ? 1 : 0;
    r.YellowPages = t.YellowPages ? 1 : 0;

    r.Caption.set(t.Caption);
    r.FirstName.set(t.FirstName);
    r.LastName.set(t.LastName);
    r.HomeAddress.set(t.HomeAddress);
    r.Apt.set(t.Apt);
    r.HomeCity.set(t.HomeCity);
    r.HomeState.set(t.HomeState);
    r.HomeZip.set(t.HomeZip);
    r.HomePhone.set(t.HomePhone);
    r.HomeEmail.set(t.HomeEmail);
    r.HomeCountry.set(t.HomeCountry);
    r.Relation.set(t.Relation);
    // This is parsed before the date of last contact, so if both texts are bad, the birthday is
    // the one reported.
    r.Birthday = intl::parseShortDate(t.Birthday);

    r.CompanyName.set(t.CompanyName);
    r.BusAddress.set(t.BusAddress);
    r.BusSuite.set(t.BusSuite);
    r.BusCity.set(t.BusCity);
    r.BusState.set(t.BusState);
    r.BusZip.set(t.BusZip);
    r.BusPhone.set(t.BusPhone);
    r.BusPhoneExt.set(t.BusPhoneExt);
    r.BusFax.set(t.BusFax);
    r.BusCountry.set(t.BusCountry);
    r.BusEmail.set(t.BusEmail);
    r.BusWebSite.set(t.BusWebSite);
    r.LastContactDate = intl::parseShortDate(t.LastContactDate);
    return r;
}

} // namespace editor
