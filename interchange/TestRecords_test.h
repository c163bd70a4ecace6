#pragma once
// Helpers for the interchange tests: records by field name in UTF-8, and the
// record a peer's text yields.

#include "interchange/Csv.h"
#include "interchange/Mapping.h"
#include "interchange/RecordFields.h"
#include "interchange/Text.h"
#include "interchange/VCard.h"
#include "platform/ansi/Ansi.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace itest {

using Fields = std::map<std::string, std::string>; // field name -> UTF-8 text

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
    ContactRecord r = zeroRecord();
    for (const auto& [name, text] : fields)
        if (name == "NotesFile")
            r.NotesFile.set(ansi::fromUtf8(text));
        else
            interchange::setFieldText(r, interchange::recordField(name), ansi::fromUtf8(text));
    return r;
}

inline std::string text(const ContactRecord& r, const char* field) {
    return ansi::toUtf8(interchange::fieldText(r, interchange::recordField(field)));
}

// Every field the expectation names holds its text; the others are empty.
inline void expectFields(const ContactRecord& r, const Fields& expected) {
    for (const interchange::RecordField& f : interchange::recordFields()) {
        if (f.kind != interchange::RecordField::Kind::Text)
            continue;
        const auto it = expected.find(f.name);
        EXPECT_EQ(text(r, f.name), it == expected.end() ? "" : it->second) << f.name;
    }
}

} // namespace itest
