/*
 * Turns a contact record into list text and back, and picks the records a list shows. Both line
 * forms share personName and end in the record number, which recordNoFromLine recovers from the
 * tail alone. buildContactLines drives the file scan, filters each record and hands matches to the
 * caller, who formats them.
 */
#include "store/ListLine.h"

#include "platform/rtl/SysUtils.h"

namespace store {

std::string personName(const ContactRecord& r) {
    std::string name = r.LastName.str();
    if (!r.LastName.empty() && !r.FirstName.empty())
        name += ", ";
    name += r.FirstName.str();
    return name;
}

std::string whitePagesLine(const ContactRecord& r) {
    return personName(r) + '\t' + r.CompanyName.str() + '\t' + std::to_string(r.RecordNo);
}

std::string yellowPagesLine(const ContactRecord& r) {
    return r.CompanyName.str() + '\t' + personName(r) + '\t' + std::to_string(r.RecordNo);
}

int recordNoFromLine(std::string_view line) {
    // Eight characters hold a tab and up to seven digits, so "x\tyz\t1234567" leaves "\t1234567"
    // and one cut gives 1234567.
    std::string_view s = line.size() > 8 ? line.substr(line.size() - 8) : line;
    for (int i = 0; i < 3; ++i) {
        const size_t tab = s.find('\t');
        if (tab != std::string_view::npos)
            s = s.substr(tab + 1);
    }
    return rtl::strToInt(s.substr(0, 10));
}

bool phoneDialable(std::string_view phone) {
    return phone.size() < 7 || phone[6] != ' ';
}

int buildContactLines(ContactFile& file, ContactRecord& buffer, bool yellowPages,
                      std::string_view categoryChosen,
                      const std::function<void(const ContactRecord&)>& addLine) {
    int w = 0;
    file.scanContacts(
        buffer,
        [&](const ContactRecord& r) {
            if (!r.inUse() || (yellowPages ? r.YellowPages : r.WhitePages) == 0)
                return;
            const int k = rtl::strToInt(categoryChosen);
            // Category 0 takes every record; 11 adds no line and never reaches inCategory.
            if (k == 0 || (k >= 1 && k <= 10 && r.inCategory(k)))
                addLine(r);
            // The ", " of personName is not counted.
            const int n = yellowPages
                              ? static_cast<int>(r.CompanyName.size()) + 10
                              : static_cast<int>(r.LastName.size() + r.FirstName.size()) + 10;
            if (n > w)
                w = n;
        },
        true);
    return w;
}

} // namespace store
