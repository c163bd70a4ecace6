#pragma once
// Small data files for the printing tests, built from a few named fields.

#include "store/ContactRecord.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace printfix {

struct Person {
    std::string caption;
    std::string first, last, company;
    std::string homePhone, busPhone, ext;
    bool white = true, yellow = false;
    std::vector<int> categories = {};
};

inline ContactRecord record(int no, const Person& p) {
    ContactRecord r = zeroRecord();
    r.Caption.set(p.caption);
    r.FirstName.set(p.first);
    r.LastName.set(p.last);
    r.CompanyName.set(p.company);
    r.HomePhone.set(p.homePhone);
    r.BusPhone.set(p.busPhone);
    r.BusPhoneExt.set(p.ext);
    r.WhitePages = p.white;
    r.YellowPages = p.yellow;
    for (int k : p.categories)
        r.Categories[k - 1] = 1;
    r.RecordNo = static_cast<int16_t>(no);
    return r;
}

inline void writeFile(const std::filesystem::path& path, const std::vector<Person>& people) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (size_t i = 0; i < people.size(); ++i) {
        const ContactRecord r = record(static_cast<int>(i), people[i]);
        out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
}

// n white-pages contacts "Name0001", "Name0002", ...
inline std::vector<Person> numbered(int n) {
    std::vector<Person> people;
    for (int i = 1; i <= n; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Name%04d", i);
        people.push_back({name, "", name, "Firm", "555-0100", "555-0200", "12"});
    }
    return people;
}

} // namespace printfix
