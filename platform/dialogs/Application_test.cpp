// Qt's own dialogs in the user's language, from the translations Qt installs.

#include "platform/dialogs/Application.h"

#include <gtest/gtest.h>

namespace {

struct LanguageCase {
    const char* locale;
    const char* print;  // QPrintDialog's "Print"
    const char* cancel; // the Cancel button of Qt's boxes
};

TEST(QtTranslations, QtsOwnDialogsSpeakTheUsersLanguageAndEnglishStaysAsItIs) {
    for (const LanguageCase& c :
         {LanguageCase{"de_DE", "Drucken", "Abbrechen"},
          LanguageCase{"fr_FR", "Imprimer", "Annuler"}, LanguageCase{"C", "Print", "Cancel"},
          LanguageCase{"en_US", "Print", "Cancel"}}) {
        // May be null for C and en_US, where the English source texts are expected either way.
        QTranslator* installed =
            dialogs::installQtTranslations(*QCoreApplication::instance(), QLocale(c.locale));
        if (std::string(c.locale) != "C" && std::string(c.locale) != "en_US") {
            ASSERT_NE(installed, nullptr)
                << c.locale << ": Qt's translations (package qt6-translations-l10n) are missing";
        }
        // translate() returns its source text when no translator knows it, which is how the
        // English cases pass without a translation file.
        EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print").toStdString(), c.print)
            << c.locale;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), c.cancel)
            << c.locale;
        // Translators stay in force until removed; without this step the French texts would still
        // answer in the C and en_US cases that follow.
        if (installed)
            QCoreApplication::removeTranslator(installed);
        delete installed;
    }
}

} // namespace
