// The editor's "More" page without a window: the mobile, the typed lists, the
// anniversary, the photo, and what Save hands back of them.

#include "forms/Fminput/EditorController.h"

#include "platform/i18n/Translate.h"
#include "platform/intl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Types match exactly and by case: "cell" is found, "CELL" is not.
bool hasType(const store::TypedValue& v, std::string_view type) {
    return std::find(v.types.begin(), v.types.end(), type) != v.types.end();
}

// Strips spaces, tabs and line ends at both ends and keeps those inside; a text of blanks alone
// becomes empty, which the callers below treat as no value.
std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// A digit, an ASCII letter or any character beyond ASCII (UTF-8's bytes).
bool holdsANumber(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // char may be signed, so a UTF-8 byte would compare as negative without the cast. Setting
        // bit 0x20 folds capitals: 'A' (0x41) becomes 'a' (0x61).
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
    });
}

// An ISO 8601 date as vCard writes it, "1996-04-15" or "19960415"; none for
// anything else (a date without its year, a text).
std::optional<rtl::Ymd> isoDate(std::string_view text) {
    std::string digits;
    // Both forms end up as eight characters, "1996-04-15" becoming "19960415", so the cuts below
    // serve either.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-')
        digits = std::string(text.substr(0, 4)) + std::string(text.substr(5, 2)) +
                 std::string(text.substr(8, 2));
    else if (text.size() == 8)
        digits = std::string(text);
    else
        return std::nullopt;
    // This must come before std::stoi, which throws on letters and would accept a sign, as in
    // "+996". With digits alone the values stay within 0 to 9999.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const rtl::Ymd d{std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)),
                     std::stoi(digits.substr(6, 2))};
    // Eight digits need not be a day: "19960231" stops here.
    if (!rtl::isValidDate(d.year, d.month, d.day))
        return std::nullopt;
    return d;
}

// The padding keeps the form isoDate reads back: year 1996, month 4, day 5 gives "1996-04-05".
std::string isoText(const rtl::Ymd& d) {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year, d.month, d.day);
    return out;
}

} // namespace

// Hands out the editor's working list itself, so a change through the reference is a change to
// extras_. An entry added to the list may move the others, so take pointers into it anew
// afterwards.
std::vector<store::TypedValue>& EditorController::listOf(ExtraList list) {
    switch (list) {
    case ExtraList::Emails:
        return extras_.emails;
    case ExtraList::WebSites:
        return extras_.webSites;
    case ExtraList::Phones:
        break;
    }
    return extras_.phones;
}

const std::vector<store::TypedValue>& EditorController::listOf(ExtraList list) const {
    // The other overload picks a member and writes nothing, so casting const away here changes
    // nothing; the caller gets the list as const again.
    return const_cast<EditorController*>(this)->listOf(list);
}

// Reads what was opened (in_), not the edited extras_, since anniversaryOf compares with this
// result to see whether the text was touched. An anniversary that isoDate cannot read is shown as
// stored.
MoreTexts EditorController::moreTexts() const {
    MoreTexts t{in_.extras.title, in_.extras.nickname, in_.extras.anniversary};
    if (const std::optional<rtl::Ymd> d = isoDate(in_.extras.anniversary))
        t.anniversary = intl::formatShortDate(rtl::encodeDate(d->year, d->month, d->day));
    return t;
}

std::string EditorController::mobile() const {
    const store::TypedValue* m = store::mobileOf(extras_);
    return m ? m->value : std::string();
}

// A phone mask left unfilled still holds its brackets and dashes, so a text without digit or
// letter counts as empty. The first "cell" phone takes the value even when empty: the entry keeps
// its place and other types while editing, and extrasToSave drops it if it stays empty. A new
// entry is made for a real value alone.
void EditorController::setMobile(std::string_view text) {
    const std::string value = holdsANumber(text) ? trimmed(text) : std::string();
    for (store::TypedValue& p : extras_.phones)
        if (hasType(p, "cell")) {
            p.value = value;
            return;
        }
    if (!value.empty())
        extras_.phones.push_back({value, {"cell"}});
}

std::string EditorController::mobileMask(std::string_view homeCountry,
                                         std::string_view busCountry) {
    // The home country decides; the business country is asked when the home one gives no mask.
    const std::string home = maskFor(homeCountry);
    return home.empty() ? maskFor(busCountry) : home;
}

std::vector<TypeChoice> EditorController::typeChoices(ExtraList list) {
    // Phones take every type but "internet"; e-mails and web sites where they
    // are and "pref", e-mails "internet" too.
    const auto offered = [list](std::string_view type) {
        if (type == "home" || type == "work" || type == "pref")
            return true;
        if (type == "internet")
            return list == ExtraList::Emails;
        return list == ExtraList::Phones;
    };
    std::vector<TypeChoice> choices;
    // The choices come in the table's order, which is also the order in which withChosenTypes
    // appends newly ticked types.
    for (const store::TypeName& t : store::kTypeNames)
        if (offered(t.type))
            choices.push_back({t.type, t.name});
    return choices;
}

std::vector<store::TypedValue> EditorController::entries(ExtraList list) const {
    // The mobile has its own field, so it is left out of the phones. It is told apart by address,
    // not by value: another phone with the same number is still listed. placeOf must skip the same
    // entry, or the rows shown would point at the wrong places.
    const std::vector<store::TypedValue>& all = listOf(list);
    const store::TypedValue* m = list == ExtraList::Phones ? store::mobileOf(extras_) : nullptr;
    std::vector<store::TypedValue> shown;
    for (const store::TypedValue& v : all)
        if (&v != m)
            shown.push_back(v);
    return shown;
}

// A value "12" with two types reads "12 (A, B)", A and B being their store::typeName; without
// types the value stands alone, with no brackets.
std::string EditorController::lineOf(const store::TypedValue& entry) {
    std::string names;
    for (const std::string& t : entry.types) {
        names += (names.empty() ? "" : ", ") + store::typeName(t);
    }
    return names.empty() ? entry.value : entry.value + " (" + names + ")";
}

std::vector<std::string> EditorController::withChosenTypes(ExtraList list,
                                                           const std::vector<std::string>& types,
                                                           const std::vector<std::string>& chosen) {
    const std::vector<TypeChoice> choices = typeChoices(list);
    const auto offered = [&](std::string_view t) {
        return std::any_of(choices.begin(), choices.end(),
                           [&](const TypeChoice& c) { return c.type == t; });
    };
    const auto isChosen = [&](std::string_view t) {
        return std::find(chosen.begin(), chosen.end(), t) != chosen.end();
    };
    // Stored types come first in their old order, and go only if they were offered and left
    // unticked. For a web site with types "cell" and "home" and "work" ticked, "cell" stays
    // because it is not offered there, "home" goes and "work" is added.
    std::vector<std::string> out;
    for (const std::string& t : types)
        if (!offered(t) || isChosen(t))
            out.push_back(t);
    // The search in out keeps a type that was stored already from being added twice. A chosen type
    // that is not offered is ignored.
    for (const TypeChoice& c : choices)
        if (isChosen(c.type) && std::find(out.begin(), out.end(), c.type) == out.end())
            out.emplace_back(c.type);
    return out;
}

// Turns a row of entries() into an index of the stored list. With phones A, mobile, B, row 1 is B
// at index 2. A row past the end gives the list's size, which callers must test before indexing.
size_t EditorController::placeOf(ExtraList list, size_t row) const {
    const std::vector<store::TypedValue>& all = listOf(list);
    const store::TypedValue* m = list == ExtraList::Phones ? store::mobileOf(extras_) : nullptr;
    for (size_t i = 0, shown = 0; i < all.size(); ++i) {
        if (&all[i] == m)
            continue;
        if (shown++ == row)
            return i;
    }
    return all.size();
}

// Changing a phone's types can make it the one mobileOf picks, ahead of the mobile so far. It then
// moves behind the next "cell" phone: X, Y, M with X changed becomes Y, M, X, and place goes from
// 0 to 2. With no other "cell" phone it stays where it is and becomes the mobile.
void EditorController::keepMobile(size_t& place) {
    std::vector<store::TypedValue>& phones = extras_.phones;
    if (store::mobileOf(extras_) != &phones[place])
        return;
    for (size_t was = place + 1; was < phones.size(); ++was)
        if (hasType(phones[was], "cell")) {
            std::rotate(phones.begin() + static_cast<std::ptrdiff_t>(place),
                        phones.begin() + static_cast<std::ptrdiff_t>(place) + 1,
                        phones.begin() + static_cast<std::ptrdiff_t>(was) + 1);
            place = was;
            return;
        }
}

bool EditorController::addEntry(ExtraList list, std::string_view value,
                                const std::vector<std::string>& chosen) {
    std::string v = trimmed(value);
    if (v.empty())
        return false;
    std::vector<store::TypedValue>& all = listOf(list);
    // The entry goes last, so it cannot come before a phone that is "cell" already; keepMobile is
    // needed for changes, not here.
    all.push_back({std::move(v), withChosenTypes(list, {}, chosen)});
    return true;
}

bool EditorController::changeEntry(ExtraList list, size_t row, std::string_view value,
                                   const std::vector<std::string>& chosen) {
    std::string v = trimmed(value);
    size_t place = placeOf(list, row);
    std::vector<store::TypedValue>& all = listOf(list);
    // A blank value or a row that is gone leaves the list as it was; the test must come before
    // all[place] is read.
    if (v.empty() || place >= all.size())
        return false;
    // The right side is built in full before it is assigned, so the old types can still be read
    // from the entry being replaced.
    all[place] = {std::move(v), withChosenTypes(list, all[place].types, chosen)};
    if (list == ExtraList::Phones)
        keepMobile(place);
    return true;
}

void EditorController::removeEntry(ExtraList list, size_t row) {
    // With the mobile first in the list, row 0 erases index 1. A row out of range removes nothing.
    const size_t place = placeOf(list, row);
    std::vector<store::TypedValue>& all = listOf(list);
    if (place < all.size())
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(place));
}

std::string EditorController::readPhotoFile(const std::string& path) {
    int fd = -1;
    try {
        fd = rtl::openRegular(path, O_RDONLY);
    } catch (const rtl::ENotRegularFile& e) {
        throw rtl::EFOpenError(path, e.what());
    } catch (const rtl::EInOutError& e) {
        throw rtl::EFOpenError(path, e.what());
    }
    // Room for the file as large as it says it is and a byte more, so that
    // its end shows without growing; never more than a byte past the limit.
    struct stat st {};
    // The extra byte lets setPhoto tell a file exactly at the limit from a larger one without
    // reading the rest.
    const size_t cap = kPhotoLimit + 1;
    const size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0
                                ? std::min(static_cast<size_t>(st.st_size) + 1, cap)
                                : std::min<size_t>(64 * 1024, cap);
    std::string bytes;
    size_t used = 0;
    while (used < cap) {
        // A file of 1000 bytes gets a buffer of 1001: one read brings 1000, the next asks for 1
        // and gets 0, the end. If the file has grown meanwhile, the buffer doubles to 2002, up to
        // cap.
        if (used == bytes.size())
            bytes.resize(std::min(std::max(expected, bytes.size() * 2), cap));
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        // A signal broke off the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Kept before close, which may set errno itself.
            const int err = errno;
            ::close(fd);
            throw rtl::EFOpenError(path, rtl::ioErrorText(rtl::ioCodeFromErrno(err)));
        }
        if (n == 0)
            break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    // Cuts off the part of the buffer that no read filled.
    bytes.resize(used);
    return bytes;
}

void EditorController::setPhoto(std::string bytes, std::string mediaType, const std::string& path) {
    // Both tests come before the assignments, so a refused picture leaves the current photo in
    // place. The shift by 20 turns bytes into whole megabytes: 2097152 becomes 2.
    if (bytes.size() > kPhotoLimit)
        throw rtl::Exception(i18n::arg(
            i18n::translate("TfrmInput", "%1 is larger than %2 MB, too large for a photo"),
            {path, std::to_string(kPhotoLimit >> 20)}));
    if (mediaType.empty())
        throw rtl::Exception(
            i18n::arg(i18n::translate("TfrmInput", "%1 is no picture Orvandy can show"), {path}));
    extras_.photo = std::move(bytes);
    extras_.photoMediaType = std::move(mediaType);
}

void EditorController::removePhoto() {
    extras_.photo.clear();
    extras_.photoMediaType.clear();
}

std::string EditorController::anniversaryOf(const std::string& shown) const {
    // A text as it was shown keeps what is stored, a value of no form of ours included.
    if (shown == moreTexts().anniversary)
        return in_.extras.anniversary;
    // A cleared field is stored as empty without going through the date parser. Any other new text
    // is read in the short date form and stored as ISO, the form moreTexts can show as a date
    // again.
    const std::string text = trimmed(shown);
    if (text.empty())
        return {};
    return isoText(rtl::decodeDate(intl::parseShortDate(text)));
}

store::Extras EditorController::extrasToSave(const ContactRecord& record,
                                             const MoreTexts& more) const {
    // The work is done on a copy, so an exception from anniversaryOf leaves the editor's own
    // extras as they were.
    store::Extras x = extras_;
    x.title = more.title;
    x.nickname = more.nickname;
    x.anniversary = anniversaryOf(more.anniversary);
    // Drops phones without a number, among them the mobile entry that setMobile emptied but kept.
    std::erase_if(x.phones, [](const store::TypedValue& p) { return p.value.empty(); });
    // Each entry is keyed by a field's number. It stays while that field reads the same as when
    // opened, and goes once the field was edited, since it would then no longer belong to the
    // text. A number outside the table is kept, and is tested before the cast, which would turn -1
    // into a huge index.
    std::erase_if(x.wholeTexts, [&](const auto& whole) {
        const int k = whole.first;
        if (k < 0 || k >= static_cast<int>(fields::kRecordFieldCount))
            return false;
        const fields::Field& f = fields::kFields[static_cast<size_t>(k)];
        return fields::textView(in_.contact, f) != fields::textView(record, f);
    });
    return x;
}
