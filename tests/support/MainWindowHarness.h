#pragma once
// The main window as the form tests start it: a program directory and a
// settings folder of the test's own, scripted dialogs, and the window over
// whatever data file the test wrote before starting it.

#include "controls/Picklist/Picklist.h"
#include "forms/Fmmain/Fmmain.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/Named.h"
#include "tests/support/TestFiles.h"

#include <QRect>
#include <QStringList>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class MainWindowHarness : public ::testing::Test {
protected:
    TempProgramDir dir;
    dialogs::ScriptedDialogs dlg;
    std::unique_ptr<TfrmMain> frm;

    std::filesystem::path dataFile() const { return dir.file("Orvandy3.dat"); }

    void startMain() {
        frm = std::make_unique<TfrmMain>();
        frm->start();
    }

    TPickList* list() const { return named<TPickList>(*frm, QStringLiteral("lstContacts")); }

    // The list's lines, top to bottom.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        TPickList* l = list();
        for (int i = 0; i < l->count(); ++i)
            out.push_back(l->item(i));
        return out;
    }

    // Highlights a line the way a user does: click on it.
    void clickLine(int index) {
        TPickList* l = list();
        const QRect r = l->visualRect(l->model()->index(index, 0));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }

    std::vector<dialogs::ScriptedDialogs::Shown> boxes() const {
        return dlg.shownOf(dialogs::ScriptedDialogs::Kind::Message);
    }

    QStringList errors() const {
        QStringList out;
        for (const auto& s : dlg.shownOf(dialogs::ScriptedDialogs::Kind::Error))
            out << s.text;
        return out;
    }
};

} // namespace testing_support
