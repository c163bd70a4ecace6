// The real program started in the user's language: under LANG=de_DE.UTF-8 its
// main window's title and the captions of its menu bar are German, under
// fr_FR.UTF-8 French, under C the designed English; read through the
// accessibility bus, as a screen reader reads them. The language comes from
// the locale variables alone (the machine needs no locale of that name).

#include "store/ContactRecord.h"
#include "tests/support/AtspiDesktop.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WaitUntil.h"

#include <QStandardPaths>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testing_support::Accessible;
using testing_support::Desktop;

struct Language {
    const char* variable; // the locale variable set, the others unset
    const char* value;
    const char* title;   // the main window's, as a pattern
    const char* menuBar; // the menu bar's accessible name
    std::vector<std::string> menus;
};

const Language kLanguages[] = {
    {"LANG",
     "de_DE.UTF-8",
     "^Orvandy - Alle Kategorien$",
     "Menüleiste",
     {"Datei", "Kontakte", "Kategorien", "Wählen", "Optionen", "Symbolleiste", "Hilfe"}},
    {"LC_MESSAGES",
     "fr_FR.UTF-8",
     "^Orvandy - Toutes les cat.+gories$", // xdotool matches bytes
     "Barre de menus",
     {"Fichier", "Contacts", "Catégories", "Numéroter", "Options", "Barre d'outils", "Aide"}},
    {"LC_ALL",
     "C",
     "^Orvandy - All Categories$",
     "Menu bar",
     {"File", "Contacts", "Categories", "Dial", "Options", "Tool Bar", "Help"}},
};

// The names of the menu bar's buttons, in their order; empty until the
// program has shown them on the bus.
std::vector<std::string> menuCaptions(AtspiAccessible* bar) {
    std::vector<std::string> names;
    const int n = atspi_accessible_get_child_count(bar, nullptr);
    for (int i = 0; i < n; ++i)
        if (Accessible b{atspi_accessible_get_child_at_index(bar, i, nullptr)})
            names.push_back(testing_support::take(atspi_accessible_get_name(b.get(), nullptr)));
    return names;
}

class LanguageDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        desktop_ = Desktop::start(whyNot);
        if (!desktop_)
            GTEST_SKIP() << whyNot;
        ContactRecord r = zeroRecord();
        r.Caption.set("Baker, Ann");
        r.LastName.set("Baker");
        r.FirstName.set("Ann");
        r.WhitePages = 1;
        testing_support::writeBytes(programDir_ / "Orvandy3.dat", testing_support::bytesOf(r));
    }

    std::unique_ptr<Desktop> desktop_;
    testing_support::TempDir programDir_;
    testing_support::TempDir iniDir_;
};

TEST_F(LanguageDesktop, TheMainWindowSpeaksTheLanguageOfTheLocale) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(std::string(language.variable) + "=" + language.value);
        QProcessEnvironment env = desktop_->environment();
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            env.remove(QString::fromLatin1(v));
        env.insert(QString::fromLatin1(language.variable), QString::fromLatin1(language.value));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(
            QStringLiteral(ORVANDY_EXE),
            {QStringLiteral("--program-dir"), QString::fromStdString(programDir_.path().string()),
             QStringLiteral("--ini-dir"), QString::fromStdString(iniDir_.path().string())});
        ASSERT_TRUE(program.waitForStarted(10000));

        QString window;
        std::vector<std::string> captions;
        testing_support::waitUntil(
            [&] {
                if (window.isEmpty())
                    window =
                        desktop_->window(program.processId(), QString::fromUtf8(language.title));
                if (!window.isEmpty())
                    if (Accessible app = desktop_->application(program.processId()))
                        if (Accessible bar = Desktop::find(app.get(), language.menuBar))
                            captions = menuCaptions(bar.get());
                return captions.size() == language.menus.size();
            },
            std::chrono::seconds(30));
        EXPECT_FALSE(window.isEmpty()) << "no main window titled " << language.title << "; "
                                       << program.readAllStandardError().toStdString();
        EXPECT_EQ(captions, language.menus);
        program.kill();
        program.waitForFinished(5000);
    }
}

} // namespace
