#pragma once
// The program's texts in the user's language, for the parts of the program
// that do without Qt. A text is written in English where it is used, in a
// context (the part of the program it belongs to), as
//
//     i18n::translate("store", "Cannot open the backup %1")
//
// and the translation tools find it there as they find Qt's own
// QCoreApplication::translate. Until a translator is installed (the
// application installs the one of the user's language at start), and for a
// text it has no translation of, the English text itself comes back, byte for
// byte. A text built with values has them put into its translated form with
// arg(), so that a language may place them where its grammar wants them.

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for the translation tools where it is only named, as in a
// table, and translated where it is shown: i18n::translate(context, row.text).
#define I18N_NOOP(context, text) text

namespace i18n {

// The text of source in the user's language (UTF-8).
std::string translate(const char* context, const char* source);

// pattern with each "%1" to "%9" replaced by the value of that number, in one
// pass: a value that itself holds "%2" is left as it is. A number without a
// value stays as written.
std::string arg(std::string_view pattern, std::initializer_list<std::string_view> values);

// What translate asks; null puts back the English texts.
using Translator = std::string (*)(const char* context, const char* source);
void setTranslator(Translator translator);

} // namespace i18n
