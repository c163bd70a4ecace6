// Every control a user can reach has a name a screen reader can read out.

#include "controls/Picklist/Picklist.h"
#include "forms/Fminput/Fminput.h"
#include "forms/Fmmain/About.h"
#include "forms/Fmmain/Fmmain.h"
#include "forms/Fmoption/Fmoption.h"
#include "forms/Fmprint/Fmprint.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/help/HelpViewer.h"
#include "platform/widgets/SpeedBar.h"
#include "tests/support/Named.h"
#include "tests/support/TestFiles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <gtest/gtest.h>

using testing_support::categoryItemName;
using testing_support::named;
namespace {

bool interactive(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QTabBar*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

// The reachable controls of a window that a screen reader would announce
// without a name. The edit inside a combo box is named by the box, and a combo
// box's drop-down list is a window of its own that reads its items.
std::string unnamed(QWidget& window) {
    QStringList out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!interactive(w) || qobject_cast<QComboBox*>(w->parentWidget()) ||
            w->window() != &window)
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            out << QStringLiteral("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
    }
    return out.join(QStringLiteral(", ")).toStdString();
}

} // namespace

TEST(Accessibility, EveryControlOfEveryWindowHasAName) {
    testing_support::TempProgramDir dir;
    dialogs::ScriptedDialogs dlg;
    TfrmMain main;
    main.start();
    EXPECT_EQ(unnamed(main), "") << "main window";

    TfrmInput editor(&main, main.controller().editorInput("1/1/2024"), main.controller());
    EXPECT_EQ(unnamed(editor), "") << "editor";

    TfrmOptions options(&main, main.controller());
    EXPECT_EQ(unnamed(options), "") << "preferences";

    TfrmAbout about(&main);
    EXPECT_EQ(unnamed(about), "") << "about box";

    TfrmPrint print(&main, main.controller().session().ContactFile,
                    main.controller().categoryNames());
    print.show();
    EXPECT_EQ(unnamed(print), "") << "print form";
    print.close();

    main.mniCustomizeClick();
    ASSERT_NE(named<TSpeedBar>(main, QStringLiteral("barMain"))->customizeWindow(), nullptr);
    EXPECT_EQ(unnamed(*named<TSpeedBar>(main, QStringLiteral("barMain"))->customizeWindow()), "")
        << "customisation window";

    main.mniHowtoUseHelpClick(); // needs no help file
    ASSERT_NE(help::HelpViewer::instance(), nullptr);
    EXPECT_EQ(unnamed(*help::HelpViewer::instance()), "") << "help viewer";
    help::HelpViewer::instance()->openSearch(QString());
    ASSERT_NE(help::HelpViewer::instance()->searchWindow(), nullptr);
    EXPECT_EQ(unnamed(*help::HelpViewer::instance()->searchWindow()), "") << "help search";
    help::HelpViewer::quit();

    // The check sees a control that lost its name.
    named<TPickList>(main, QStringLiteral("lstContacts"))->setAccessibleName(QString());
    EXPECT_EQ(unnamed(main), "lstContacts (TPickList)");
}
