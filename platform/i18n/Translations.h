#pragma once
// The program's own translations, built into it (translations/*.ts): the one
// of the user's language is chosen from the locale (LC_ALL, LC_MESSAGES,
// LANG, as QLocale::system() reads them). English, the language the texts are
// written in, needs none, and neither does the C locale.

#include <QLocale>

class QCoreApplication;

namespace i18n {

// Loads the translation of locale's language, for the Qt-free texts
// (i18n::translate) at once and, when app is given, for the windows' tr()
// too; a language loaded earlier is put away first. English, and a language
// the program has no translation of, give the English texts. Returns whether
// a translation is in use. Works before the application object exists, so
// the command line answers in the user's language as well.
bool useLanguage(const QLocale& locale, QCoreApplication* app = nullptr);

} // namespace i18n
