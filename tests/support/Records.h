#pragma once
// Contact records for tests, built field by field.

#include "store/ContactRecord.h"
#include "store/Fields.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// What a test record holds; every other byte is zero.
struct RecordOf {
    // By field, Windows-1252 bytes as the record holds them.
    std::vector<std::pair<fields::Id, std::string>> texts{};
    int recordNo = 0;
    bool white = false;
    bool yellow = false;
    std::vector<int> categories{}; // 1 to 10
};

inline ContactRecord makeRecord(const RecordOf& of) {
    ContactRecord r = zeroRecord();
    for (const auto& [field, text] : of.texts)
        fields::setText(r, fields::kFields[field], store::RecordText::fromBytes(text));
    r.RecordNo = static_cast<int16_t>(of.recordNo);
    r.WhitePages = of.white;
    r.YellowPages = of.yellow;
    for (int k : of.categories)
        r.Categories[k - 1] = 1;
    return r;
}

// The bytes of a data file holding records, in order.
inline std::string fileOf(const std::vector<ContactRecord>& records) {
    std::string bytes;
    for (const ContactRecord& r : records)
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    return bytes;
}

} // namespace testing_support
