#include "platform/i18n/Translations.h"

#include "platform/i18n/Translate.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>
#include <memory>

namespace i18n {
namespace {

std::unique_ptr<QTranslator> program;
QPointer<QCoreApplication> installedIn;

std::string fromProgram(const char* context, const char* source) {
    const QString text = program->translate(context, source);
    return text.isEmpty() ? std::string(source) : text.toStdString();
}

} // namespace

bool useLanguage(const QLocale& locale, QCoreApplication* app) {
    setTranslator(nullptr);
    if (program && installedIn)
        QCoreApplication::removeTranslator(program.get());
    installedIn = nullptr;
    program = std::make_unique<QTranslator>();
    // Language by language of the locale's UI languages, "orvandy_de.qm" for
    // de_DE; none for English, which is the texts' own language.
    if (!program->load(locale, QStringLiteral("orvandy"), QStringLiteral("_"),
                       QStringLiteral(":/i18n"))) {
        program.reset();
        return false;
    }
    setTranslator(fromProgram);
    if (app) {
        QCoreApplication::installTranslator(program.get());
        installedIn = app;
    }
    return true;
}

} // namespace i18n
