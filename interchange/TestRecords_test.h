#pragma once
// Helpers for the interchange tests: records by field in UTF-8, and the
// record a peer's text yields.

#include "interchange/Csv.h"
#include "interchange/Mapping.h"
#include "interchange/Text.h"
#include "interchange/VCard.h"
#include "platform/ansi/Ansi.h"
#include "store/Extras.h"
#include "store/Fields.h"

#include "tests/support/Records.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace itest {

using Fields = std::map<fields::Id, std::string>; // field -> UTF-8 text

inline interchange::CategoryNames categoryNames() {
    interchange::CategoryNames names;
    names.fill("User Defined");
    names[0] = "Family";
    names[1] = "Work";
    names[2] = "Golf";
    return names;
}

// A record of zero bytes with the given texts (UTF-8) set.
inline ContactRecord makeRecord(const Fields& fields) {
    testing_support::RecordOf of;
    for (const auto& [field, text] : fields)
        of.texts.emplace_back(field, ansi::fromUtf8(text));
    return testing_support::makeRecord(of);
}

inline std::string text(const ContactRecord& r, fields::Id field) {
    return ansi::toUtf8(fields::textOf(r, fields::kFields[field]));
}

// Every field the expectation names holds its text; the others are empty.
inline void expectFields(const ContactRecord& r, const Fields& expected) {
    for (const fields::Field& f : fields::kFields) {
        if (f.storage != fields::Storage::Text || !f.userText())
            continue;
        const auto it = expected.find(f.field);
        EXPECT_EQ(text(r, f.field), it == expected.end() ? "" : it->second) << f.name;
    }
}

inline std::string typedList(const std::vector<store::TypedValue>& list) {
    std::string out;
    for (const store::TypedValue& v : list) {
        out += v.value + " [";
        for (const std::string& t : v.types)
            out += t + " ";
        out += "] ";
    }
    return out;
}

// Extras as expected, member by member so that a failure says which.
inline void expectExtras(const store::Extras& got, const store::Extras& want) {
    EXPECT_EQ(typedList(got.phones), typedList(want.phones));
    EXPECT_EQ(typedList(got.emails), typedList(want.emails));
    EXPECT_EQ(typedList(got.webSites), typedList(want.webSites));
    EXPECT_EQ(typedList(got.imAddresses), typedList(want.imAddresses));
    EXPECT_EQ(got.title, want.title);
    EXPECT_EQ(got.role, want.role);
    EXPECT_EQ(got.orgUnit, want.orgUnit);
    EXPECT_EQ(got.nickname, want.nickname);
    EXPECT_EQ(got.anniversary, want.anniversary);
    EXPECT_EQ(got.poBox, want.poBox);
    EXPECT_EQ(got.photo == want.photo, true) << got.photo.size() << " bytes of photo";
    EXPECT_EQ(got.photoMediaType, want.photoMediaType);
    EXPECT_EQ(got.wholeTexts, want.wholeTexts);
    EXPECT_EQ(got.keptProperties, want.keptProperties);
    EXPECT_TRUE(got == want);
}

} // namespace itest
