#include "store/Duplicates.h"

#include "platform/ansi/Ansi.h"
#include "store/WholeRecords.h"

namespace store {
namespace {

// Fewer digits are a number still being typed (or an unfilled mask), which
// would match far too much.
constexpr size_t kMinPhoneDigits = 7;

std::string nameKey(const ContactRecord& r) {
    std::string key;
    for (char c : ansi::foldText(r.Caption.str()))
        if (c != ' ' && c != '\t')
            key += c;
    return key;
}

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

} // namespace

std::optional<Duplicate> findDuplicate(const std::vector<ContactRecord>& records,
                                       const ContactRecord& candidate, int ownRecordNo) {
    const std::string name = nameKey(candidate);
    std::optional<Duplicate> byName;
    for (const ContactRecord& r : records) {
        if (!r.inUse() || r.RecordNo == ownRecordNo)
            continue;
        if (const auto shared = sharedContact(candidate, r))
            return Duplicate{r.RecordNo, r.Caption.str(), *shared};
        if (!byName && !name.empty() && nameKey(r) == name)
            byName = Duplicate{r.RecordNo, r.Caption.str(), {}};
    }
    return byName;
}

std::optional<Duplicate> findDuplicate(const std::filesystem::path& dataFile,
                                       const ContactRecord& candidate, int ownRecordNo) {
    std::vector<ContactRecord> records;
    visitWholeRecords(dataFile, [&](const ContactRecord& r) { records.push_back(r); });
    return findDuplicate(records, candidate, ownRecordNo);
}

std::string duplicateMessage(const Duplicate& d) {
    std::string text = d.caption + " is already in Orvandy";
    if (!d.matched.empty())
        text += " (" + d.matched + ")";
    return text + ". Save this contact too?";
}

} // namespace store
