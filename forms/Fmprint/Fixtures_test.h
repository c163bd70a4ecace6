/*
 * Turns short positional lists of people into a binary contact file that a test can open, each
 * person becoming one raw record in the order given.
 */
#pragma once
// Small data files for the printing tests, built from a few named fields.

#include "store/ContactRecord.h"

#include "tests/support/Records.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace printfix {

// The order of the fields matters: callers fill them by position, as in {"Cy", "Cy", "Cole",
// "Baker", "", "", "", true, false, {}}. What is left out falls back to white pages and no
// category.
struct Person {
    std::string caption;
    std::string first, last, company;
    std::string homePhone, busPhone, ext;
    bool white = true, yellow = false;
    std::vector<int> categories = {};
};

inline ContactRecord record(int no, const Person& p) {
    return testing_support::makeRecord({.texts = {{fields::kCaption, p.caption},
                                                  {fields::kFirstName, p.first},
                                                  {fields::kLastName, p.last},
                                                  {fields::kCompanyName, p.company},
                                                  {fields::kHomePhone, p.homePhone},
                                                  {fields::kBusPhone, p.busPhone},
                                                  {fields::kBusPhoneExt, p.ext}},
                                        .recordNo = no,
                                        .white = p.white,
                                        .yellow = p.yellow,
                                        .categories = {p.categories.begin(), p.categories.end()}});
}

inline void writeFile(const std::filesystem::path& path, const std::vector<Person>& people) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (size_t i = 0; i < people.size(); ++i) {
        const ContactRecord r = record(static_cast<int>(i), people[i]);
        // The record's bytes go out as they lie in memory, so the file has no header and its size
        // is the number of people times sizeof r. The first person has record number 0.
        out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
}

// n white-pages contacts "Name0001", "Name0002", ...
inline std::vector<Person> numbered(int n) {
    std::vector<Person> people;
    for (int i = 1; i <= n; ++i) {
        char name[16];
        // Four digits keep text order equal to number order up to 9999.
        std::snprintf(name, sizeof name, "Name%04d", i);
        people.push_back({name, "", name, "Firm", "555-0100", "555-0200", "12"});
    }
    return people;
}

} // namespace printfix
