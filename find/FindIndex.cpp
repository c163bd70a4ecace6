#include "find/FindIndex.h"

#include "platform/ansi/Ansi.h"
#include "store/ContactStore.h"
#include "store/WholeRecords.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <phonenumbers/phonenumberutil.h>

namespace find {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// Whether needle occurs in hay: memchr to each place the first byte occurs,
// far faster on these short texts than the byte loop of string_view::find.
bool contains(std::string_view hay, std::string_view needle) {
    if (needle.empty())
        return true;
    const char* p = hay.data();
    const char* const end = hay.data() + hay.size();
    const char first = needle.front();
    const size_t rest = needle.size() - 1;
    while (static_cast<size_t>(end - p) > rest) {
        p = static_cast<const char*>(std::memchr(p, first, static_cast<size_t>(end - p) - rest));
        if (p == nullptr)
            return false;
        if (std::memcmp(p + 1, needle.data() + 1, rest) == 0)
            return true;
        ++p;
    }
    return false;
}

// The fold of every byte, for matching texts kept as they are spelt.
struct FoldTable {
    unsigned char of[256];
    FoldTable() {
        for (int b = 0; b < 256; ++b)
            of[b] = ansi::foldChar(static_cast<unsigned char>(b));
    }
};
const FoldTable kFold;

// Whether needle (folded) occurs in hay once hay is folded.
bool containsFolded(std::string_view hay, std::string_view needle) {
    if (needle.empty())
        return true;
    if (hay.size() < needle.size())
        return false;
    const auto* h = reinterpret_cast<const unsigned char*>(hay.data());
    const auto* n = reinterpret_cast<const unsigned char*>(needle.data());
    const size_t last = hay.size() - needle.size();
    const unsigned char first = n[0];
    for (size_t i = 0; i <= last; ++i) {
        if (kFold.of[h[i]] != first)
            continue;
        size_t k = 1;
        while (k < needle.size() && kFold.of[h[i + k]] == n[k])
            ++k;
        if (k == needle.size())
            return true;
    }
    return false;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What people type between the digits of a phone number.
bool isPhonePunctuation(char c) {
    return c == ' ' || c == '+' || c == '-' || c == '(' || c == ')' || c == '.' || c == '/';
}

// Digits with nothing but phone punctuation between them.
bool isPhoneText(std::string_view s) {
    return std::any_of(s.begin(), s.end(), isDigit) && std::all_of(s.begin(), s.end(), [](char c) {
               return isDigit(c) || isPhonePunctuation(c);
           });
}

// The national significant number of a number typed in international form
// ("+..." or "00..."), or empty when it is not one or not yet a whole one.
std::string nationalNumber(std::string_view typed, const std::string& digits) {
    const size_t start = typed.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    const std::string_view t = typed.substr(start);
    std::string international;
    if (t.front() == '+')
        international = "+" + digits;
    else if (t.starts_with("00") && digits.size() > 2)
        international = "+" + digits.substr(2);
    else
        return {};
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    if (util->Parse(international, "ZZ", &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        return {};
    std::string national;
    util->GetNationalSignificantNumber(number, &national);
    return national;
}

// An entry's texts and digits each have a 16-bit length. The record's seven
// fields take at most 7 x 256 bytes and its three phones 3 x 256; an extra
// value that would pass what is left is not indexed, whole (only a store
// written by another program holds that many).
constexpr size_t kMaxExtraTexts = UINT16_MAX - 7 * 256;
constexpr size_t kMaxExtraDigits = UINT16_MAX - 3 * 256;

// What a contact's extras add to its entry: its e-mails, each followed by
// '\n' as the fields are (in Windows-1252, the bytes typed text is matched
// in), and its phones' digits, each followed by ' '.
struct ExtraTexts {
    std::string texts, digits;

    void addEmail(std::string_view utf8) {
        std::string t = ansi::fromUtf8(utf8);
        std::replace(t.begin(), t.end(), '\n', ' ');
        if (!t.empty() && texts.size() + t.size() + 1 <= kMaxExtraTexts)
            texts.append(t).push_back('\n');
    }
    void addPhone(std::string_view text) {
        const std::string d = digitsOf(text);
        if (!d.empty() && digits.size() + d.size() + 1 <= kMaxExtraDigits)
            digits.append(d).push_back(' ');
    }
};

} // namespace

std::string digitsOf(std::string_view text) {
    std::string out;
    for (char c : text)
        if (isDigit(c))
            out += c;
    return out;
}

Query parseQuery(std::string_view typed) {
    Query q;
    const std::string folded = ansi::foldText(typed);
    size_t i = 0;
    while (i < folded.size()) {
        const size_t start = folded.find_first_not_of(" \t", i);
        if (start == std::string::npos)
            break;
        size_t end = folded.find_first_of(" \t", start);
        if (end == std::string::npos)
            end = folded.size();
        q.words.push_back(folded.substr(start, end - start));
        i = end;
    }
    for (const std::string& w : q.words) {
        q.text += (q.text.empty() ? "" : " ") + w;
        q.wordDigits.push_back(isPhoneText(w) ? digitsOf(w) : std::string());
    }
    q.phoneLike = isPhoneText(q.text);
    q.digits = digitsOf(q.text);
    if (q.phoneLike)
        q.national = nationalNumber(q.text, q.digits);
    if (q.national == q.digits)
        q.national.clear();
    return q;
}

void FindIndex::add(const ContactRecord& r, const store::Extras* extras) {
    ExtraTexts x;
    if (extras) {
        for (const store::TypedValue& e : extras->emails)
            x.addEmail(e.value);
        for (const store::TypedValue& p : extras->phones)
            x.addPhone(p.value);
    }
    addEntry(r, x.texts, x.digits);
}

void FindIndex::addEntry(const ContactRecord& r, std::string_view extraTexts,
                         std::string_view extraDigits) {
    if (!r.inUse() || (r.WhitePages == 0 && r.YellowPages == 0))
        return;
    Entry e{};
    e.offset = static_cast<uint32_t>(blob_.size());
    // Every field ends in a byte no typed word holds, so no match spans two;
    // an empty field keeps its end too, so that field(k) finds the k-th. A
    // line break within a field (a damaged file) is kept as a blank.
    for (const std::string_view f : {std::string_view(r.LastName.data, r.LastName.size()),
                                     std::string_view(r.FirstName.data, r.FirstName.size()),
                                     std::string_view(r.CompanyName.data, r.CompanyName.size()),
                                     std::string_view(r.HomeCity.data, r.HomeCity.size()),
                                     std::string_view(r.BusCity.data, r.BusCity.size()),
                                     std::string_view(r.HomeEmail.data, r.HomeEmail.size()),
                                     std::string_view(r.BusEmail.data, r.BusEmail.size())}) {
        const size_t at = blob_.size();
        blob_ += f;
        std::replace(blob_.begin() + static_cast<std::ptrdiff_t>(at), blob_.end(), '\n', ' ');
        blob_ += '\n';
    }
    blob_ += extraTexts;
    e.textLength = static_cast<uint16_t>(blob_.size() - e.offset);
    const size_t digitsStart = blob_.size();
    for (const auto* phone : {&r.HomePhone, &r.BusPhone, &r.BusFax}) {
        const std::string d = digitsOf(phone->str());
        if (!d.empty())
            blob_ += d + ' ';
    }
    blob_ += extraDigits;
    e.digitsLength = static_cast<uint16_t>(blob_.size() - digitsStart);
    e.flags = static_cast<uint16_t>((r.WhitePages != 0 ? kWhite : 0) |
                                    (r.YellowPages != 0 ? kYellow : 0));
    for (int k = 1; k <= 10; ++k)
        if (r.inCategory(k))
            e.flags |= static_cast<uint16_t>(1u << (k - 1));
    e.recordNo = r.RecordNo;
    entries_.push_back(e);
}

void FindIndex::finish() {
    // The white pages order: the name column, then the company, then the
    // record number as text, as the list control sorts its lines.
    std::vector<std::string> lines(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Match m = entry(i);
        lines[i] =
            std::string(m.name) + '\t' + std::string(m.company) + '\t' + std::to_string(m.recordNo);
    }
    std::vector<uint32_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return ansi::compareText(lines[a], lines[b]) < 0;
    });
    // The texts are laid out in the same order, so a search reads memory
    // straight through.
    std::vector<Entry> sorted;
    sorted.reserve(entries_.size());
    std::string blob;
    blob.reserve(blob_.size());
    for (uint32_t i : order) {
        Entry e = entries_[i];
        const size_t length = e.textLength + e.digitsLength;
        const size_t from = e.offset;
        e.offset = static_cast<uint32_t>(blob.size());
        blob.append(blob_, from, length);
        sorted.push_back(e);
    }
    entries_ = std::move(sorted);
    blob_ = std::move(blob);
}

FindIndex FindIndex::fromFile(const std::filesystem::path& dataFile,
                              store::ContactStore* contactStore) {
    // The store's values first, by position, so the file is read once.
    std::vector<ExtraTexts> extras;
    if (contactStore)
        contactStore->visitPhonesAndEmails(dataFile,
                                           [&](int position, bool phone, const std::string& value) {
                                               const auto p = static_cast<size_t>(position);
                                               if (p >= extras.size())
                                                   extras.resize(p + 1);
                                               if (phone)
                                                   extras[p].addPhone(value);
                                               else
                                                   extras[p].addEmail(value);
                                           });
    FindIndex index;
    size_t position = 0;
    store::visitWholeRecords(dataFile, [&](const ContactRecord& r) {
        if (position < extras.size())
            index.addEntry(r, extras[position].texts, extras[position].digits);
        else
            index.addEntry(r, {}, {});
        ++position;
    });
    index.finish();
    return index;
}

Match FindIndex::entry(size_t i) const {
    const Entry& e = entries_[i];
    Match m;
    m.recordNo = e.recordNo;
    // As store::personName makes it from the record.
    const std::string_view last = field(e, 0), first = field(e, 1);
    m.name = last;
    if (!last.empty() && !first.empty())
        m.name += ", ";
    m.name += first;
    m.company = field(e, 2);
    m.whitePages = (e.flags & kWhite) != 0;
    m.yellowPages = (e.flags & kYellow) != 0;
    m.categories = static_cast<uint16_t>(e.flags & kCategoryBits);
    return m;
}

std::string_view FindIndex::text(const Entry& e) const {
    return std::string_view(blob_).substr(e.offset, e.textLength);
}

std::string_view FindIndex::field(const Entry& e, int k) const {
    std::string_view t = text(e);
    for (; k > 0; --k)
        t.remove_prefix(t.find('\n') + 1);
    return t.substr(0, t.find('\n'));
}

std::string_view FindIndex::digits(const Entry& e) const {
    return std::string_view(blob_).substr(e.offset + e.textLength, e.digitsLength);
}

bool FindIndex::matches(const Entry& e, const Query& q) const {
    const std::string_view t = text(e);
    if (q.phoneLike) {
        const std::string_view d = digits(e);
        return contains(d, q.digits) || (!q.national.empty() && contains(d, q.national)) ||
               containsFolded(t, q.text);
    }
    // Each word somewhere: "john smith" finds Smith, John.
    for (size_t i = 0; i < q.words.size(); ++i) {
        if (containsFolded(t, q.words[i]))
            continue;
        if (q.wordDigits[i].empty() || !contains(digits(e), q.wordDigits[i]))
            return false;
    }
    return true;
}

std::vector<uint32_t> FindIndex::find(const Query& query) const {
    std::vector<uint32_t> found;
    if (query.words.empty())
        return found;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (matches(entries_[i], query))
            found.push_back(static_cast<uint32_t>(i));
    return found;
}

size_t FindIndex::bytesUsed() const {
    return blob_.capacity() + entries_.capacity() * sizeof(Entry);
}

Placement placementFor(const Match& m, bool yellowShown, int categoryShown) {
    Placement p;
    const bool inShown = yellowShown ? m.yellowPages : m.whitePages;
    p.yellowPages = inShown ? yellowShown : !yellowShown;
    p.switchListing = !inShown;
    p.allCategories = categoryShown != 0 && !m.inCategory(categoryShown);
    return p;
}

Placement placementFor(const ContactRecord& r, bool yellowShown, int categoryShown) {
    Match m;
    m.whitePages = r.WhitePages != 0;
    m.yellowPages = r.YellowPages != 0;
    for (int k = 1; k <= 10; ++k)
        if (r.inCategory(k))
            m.categories |= static_cast<uint16_t>(1u << (k - 1));
    return placementFor(m, yellowShown, categoryShown);
}

} // namespace find
