/*
 * Checks that translate gives back the English source text while no translator is set, and that
 * arg fills the numbered places of a pattern from a list of values. The translator is shared by
 * the whole program, so the first test takes its own away before it ends.
 */
#include "platform/i18n/Translate.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(Translate, EnglishUntilATranslatorIsSetAndAfterItIsRemoved) {
    EXPECT_EQ(i18n::translate("store", "Cannot open %1"), "Cannot open %1");
    i18n::setTranslator([](const char* context, const char* source) -> std::string {
        return std::strcmp(context, "store") == 0 ? std::string("Kann %1 nicht öffnen") : source;
    });
    EXPECT_EQ(i18n::translate("store", "Cannot open %1"), "Kann %1 nicht öffnen");
    // The translator set above hands back the source for a context other than "store", so this
    // text passes through it unchanged.
    EXPECT_EQ(i18n::translate("dial", "Dialing"), "Dialing");
    i18n::setTranslator(nullptr);
    EXPECT_EQ(i18n::translate("store", "Cannot open %1"), "Cannot open %1");
}

TEST(Translate, ArgPutsValuesInOnePass) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* expected;
    };
    const Case cases[] = {
        {"%1 of %2", {"3", "7"}, "3 of 7"},
        {"%2, then %1", {"a", "b"}, "b, then a"},                 // a language's own order
        {"file %1 gone", {"100%2 sure"}, "file 100%2 sure gone"}, // a value is not a pattern
        {"%1 and %3", {"x"}, "x and %3"},                         // no value: kept as written
        {"50% done, %", {}, "50% done, %"},
        {"%1%1", {"ab"}, "abab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(i18n::arg(c.pattern, c.values), c.expected) << c.pattern;
}

} // namespace
