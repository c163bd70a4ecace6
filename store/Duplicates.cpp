/*
 * Finds a stored contact that a candidate repeats, by phone, e-mail or name, and words the
 * question put to the user. DuplicateSearch decides by comparing the texts themselves, one visited
 * record at a time. DuplicateKeys holds hashes of the same keys by position, so that only records
 * whose hashes meet need to be read; the search then confirms or rejects them. The findDuplicate
 * overloads differ in where the records come from: the keys, a vector, a walk through the file, or
 * whichever of these an open ContactFile allows.
 */
#include "store/Duplicates.h"

#include "store/ContactFile.h"

#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"
#include "store/WholeRecords.h"

#include <array>

namespace store {
namespace {

// Fewer digits are a number still being typed (or an unfilled mask), which
// would match far too much.
constexpr size_t kMinPhoneDigits = 7;

// Blanks and tabs are dropped, so "Ann Lee" and "AnnLee" give the same key. A caption of blanks
// alone gives an empty key, which visit never matches.
std::string nameKey(const ContactRecord& r) {
    std::string key;
    for (char c : ansi::foldText(r.Caption.str()))
        if (c != ' ' && c != '\t')
            key += c;
    return key;
}

// Only the digits count, so masks do not matter: "(555) 123-4567" and "555 1234567" both give
// 5551234567. "555-123" has six digits and gives no key.
std::string phoneKey(const ShortString<15>& phone) {
    std::string digits;
    for (char c : phone.str())
        if (c >= '0' && c <= '9')
            digits += c;
    return digits.size() >= kMinPhoneDigits ? digits : std::string();
}

std::string emailKey(const ShortString<40>& email) {
    const std::string s = email.str();
    const size_t start = s.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    const size_t end = s.find_last_not_of(' ');
    std::string key = s.substr(start, end - start + 1);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

// The phone or e-mail of other that candidate shares, if any.
std::optional<std::string> sharedContact(const ContactRecord& candidate,
                                         const ContactRecord& other) {
    // Each number is compared with all three of the other contact, so a home phone can match a
    // business fax. The text returned is the other contact's, as stored, for use in the message.
    for (const auto* mine : {&candidate.HomePhone, &candidate.BusPhone, &candidate.BusFax}) {
        const std::string key = phoneKey(*mine);
        if (key.empty())
            continue;
        for (const auto* theirs : {&other.HomePhone, &other.BusPhone, &other.BusFax})
            if (phoneKey(*theirs) == key)
                return theirs->str();
    }
    for (const auto* mine : {&candidate.HomeEmail, &candidate.BusEmail}) {
        const std::string key = emailKey(*mine);
        if (key.empty())
            continue;
        for (const auto* theirs : {&other.HomeEmail, &other.BusEmail})
            if (emailKey(*theirs) == key)
                return theirs->str();
    }
    return std::nullopt;
}

// The contacts visited so far that a candidate repeats: the first sharing a
// phone or an e-mail address ends the search, else the first by name.
class DuplicateSearch {
public:
    // The candidate is held by reference and must outlive the search; its name key is made once
    // here.
    DuplicateSearch(const ContactRecord& candidate, int ownRecordNo)
        : candidate_(candidate), own_(ownRecordNo), name_(nameKey(candidate)) {}

    bool done() const { return shared_.has_value(); }
    void visit(const ContactRecord& r) {
        // A contact being edited must not be reported as its own duplicate, hence own_. Once a
        // shared phone or e-mail is found, further visits do nothing, which the file walk relies
        // on because it does not stop early.
        if (done() || !r.inUse() || r.RecordNo == own_)
            return;
        // A name match does not end the search: if record 2 has the same name and record 5 the
        // same phone, the result is record 5.
        if (const auto shared = sharedContact(candidate_, r))
            shared_ = Duplicate{r.RecordNo, r.Caption.str(), *shared};
        else if (!byName_ && !name_.empty() && nameKey(r) == name_)
            byName_ = Duplicate{r.RecordNo, r.Caption.str(), {}};
    }
    std::optional<Duplicate> result() const { return shared_ ? shared_ : byName_; }

private:
    const ContactRecord& candidate_;
    int own_;
    std::string name_;
    std::optional<Duplicate> shared_, byName_;
};

// The keys above hashed as they are made, with no text built: the list build
// gathers them for every record it reads. FNV-1a; 0 stands for no key.
class KeyHash {
public:
    void add(char c) {
        // The cast keeps characters above 127 from being sign-extended into the upper bits; the
        // product wraps modulo 2^32.
        h_ = (h_ ^ static_cast<unsigned char>(c)) * 16777619u;
        ++n_;
    }
    size_t size() const { return n_; }
    // A real hash of 0 is given as 1, so that 0 can only mean no key. The worst outcome is one
    // more record to read and compare.
    uint32_t value() const { return n_ == 0 ? 0 : h_ == 0 ? 1 : h_; }

private:
    uint32_t h_ = 2166136261u;
    size_t n_ = 0;
};

// Points into the record without copying, so it is valid only as long as the record is.
template <size_t N> std::string_view view(const ShortString<N>& s) {
    return {s.data, s.size()};
}

// foldChar's table, looked up inline; -1 for the blanks left out.
const std::array<int16_t, 256>& nameFold() {
    // Built once, on the first call. The entries are int16_t so that all 256 character values and
    // the -1 fit.
    static const std::array<int16_t, 256> table = [] {
        std::array<int16_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const auto f = static_cast<char>(ansi::foldChar(static_cast<unsigned char>(i)));
            t[static_cast<size_t>(i)] =
                f == ' ' || f == '\t' ? int16_t{-1} : static_cast<unsigned char>(f);
        }
        return t;
    }();
    return table;
}

// Must fold and skip exactly as nameKey does. If equal keys gave different hashes, the record
// would never be named as a candidate and the duplicate would be missed.
uint32_t nameHash(const ContactRecord& r) {
    const std::array<int16_t, 256>& fold = nameFold();
    KeyHash k;
    for (char c : view(r.Caption))
        if (const int16_t f = fold[static_cast<unsigned char>(c)]; f >= 0)
            k.add(static_cast<char>(f));
    return k.value();
}

uint32_t phoneHash(const ShortString<15>& phone) {
    KeyHash k;
    for (char c : view(phone))
        if (c >= '0' && c <= '9')
            k.add(c);
    // The same minimum as in phoneKey, so a number too short to match there has no hash here
    // either.
    return k.size() >= kMinPhoneDigits ? k.value() : 0;
}

// Trims and lowers as emailKey does, and gives 0 for an address that is empty or all blanks.
uint32_t emailHash(const ShortString<40>& email) {
    const std::string_view s = view(email);
    const size_t start = s.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return 0;
    KeyHash k;
    for (char c : s.substr(start, s.find_last_not_of(' ') - start + 1))
        k.add(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return k.value();
}

} // namespace

DuplicateKeys::Keys DuplicateKeys::keysOf(const ContactRecord& r) {
    Keys k;
    k.name = nameHash(r);
    k.phones[0] = phoneHash(r.HomePhone);
    k.phones[1] = phoneHash(r.BusPhone);
    k.phones[2] = phoneHash(r.BusFax);
    k.emails[0] = emailHash(r.HomeEmail);
    k.emails[1] = emailHash(r.BusEmail);
    return k;
}

// Call again whenever the record at p changes. Setting position 5 in an empty list makes six
// entries, the first five without keys; a deleted contact's keys are cleared, so it is no longer
// named.
void DuplicateKeys::set(int p, const ContactRecord& r) {
    if (p < 0)
        return;
    const auto at = static_cast<size_t>(p);
    if (at >= keys_.size())
        keys_.resize(at + 1);
    keys_[at] = r.inUse() ? keysOf(r) : Keys{};
}

std::vector<int> DuplicateKeys::candidates(const ContactRecord& candidate) const {
    const Keys mine = keysOf(candidate);
    // Testing theirs for 0 is enough: a 0 in ours can equal only a 0 in theirs, and that is never
    // compared.
    const auto meets = [](const uint32_t* theirs, size_t n, const uint32_t* ours, size_t m) {
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < m && theirs[i] != 0; ++j)
                if (theirs[i] == ours[j])
                    return true;
        return false;
    };
    // Positions come out in ascending order. They are only proposals: two different texts can
    // share a hash, and the candidate's own record may be among them, so each must still be
    // visited.
    std::vector<int> found;
    for (size_t p = 0; p < keys_.size(); ++p) {
        const Keys& k = keys_[p];
        if ((k.name != 0 && k.name == mine.name) || meets(k.phones, 3, mine.phones, 3) ||
            meets(k.emails, 2, mine.emails, 2))
            found.push_back(static_cast<int>(p));
    }
    return found;
}

std::optional<Duplicate> findDuplicate(const DuplicateKeys& keys,
                                       const std::function<ContactRecord(int)>& readAt,
                                       const ContactRecord& candidate, int ownRecordNo) {
    // The records named are visited in file order as the walk would visit
    // them; the records between them could not have changed its result.
    DuplicateSearch search(candidate, ownRecordNo);
    for (int p : keys.candidates(candidate)) {
        search.visit(readAt(p));
        if (search.done())
            break;
    }
    return search.result();
}

std::optional<Duplicate> findDuplicate(const std::vector<ContactRecord>& records,
                                       const ContactRecord& candidate, int ownRecordNo) {
    DuplicateSearch search(candidate, ownRecordNo);
    for (const ContactRecord& r : records) {
        search.visit(r);
        if (search.done())
            break;
    }
    return search.result();
}

std::optional<Duplicate> findDuplicate(const std::filesystem::path& dataFile,
                                       const ContactRecord& candidate, int ownRecordNo) {
    // Each record is looked at as it is read: a full file is never held whole.
    DuplicateSearch search(candidate, ownRecordNo);
    visitWholeRecords(dataFile, [&](const ContactRecord& r) { search.visit(r); });
    return search.result();
}

std::optional<Duplicate> findDuplicate(ContactFile& file, const ContactRecord& candidate,
                                       int ownRecordNo) {
    // Without an index there are no keys to ask, so the whole file is walked; the answer follows
    // the same rules, only with more reading.
    const ContactIndex* index = file.currentIndex();
    if (!index)
        return findDuplicate(file.path(), candidate, ownRecordNo);
    return findDuplicate(
        index->duplicateKeys(),
        [&file](int p) {
            ContactRecord r = zeroRecord();
            file.readContact(p, r);
            return r;
        },
        candidate, ownRecordNo);
}

// An empty matched means that only the name was the same, so the message has no parentheses. The
// text returned is in Windows-1252, not UTF-8.
std::string duplicateMessage(const Duplicate& d) {
    // The template in the caption's Windows-1252 too.
    if (d.matched.empty())
        return i18n::arg(ansi::fromUtf8(i18n::translate(
                             "store", "%1 is already in Orvandy. Save this contact too?")),
                         {d.caption});
    return i18n::arg(ansi::fromUtf8(i18n::translate(
                         "store", "%1 is already in Orvandy (%2). Save this contact too?")),
                     {d.caption, d.matched});
}

} // namespace store
