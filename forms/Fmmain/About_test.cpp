// The about box, and the main window's help commands driven offscreen.

#include "forms/Fmmain/About.h"
#include "forms/Fmmain/Fmmain.h"

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/help/HelpViewer.h"
#include "platform/help/WinHelp.h"
#include "platform/sysres/SysRes.h"
#include "platform/widgets/SpeedBar.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/Named.h"
#include "tests/support/TestFiles.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;
using help::HelpViewer;
using testing_support::categoryItemName;
using testing_support::named;

namespace {

// The help file from the source tree is only copied from, so a test may delete its own copy.
const std::filesystem::path kShippedHelp = testing_support::sourceFile("resources/Orvandy3.hlp");

// The about box's label of that name.
QLabel* label(const QObject& about, const char* name) {
    // Takes any QObject, so it serves both the box itself and the plain QDialog handed to a modal
    // callback.
    return named<QLabel>(about, QLatin1String(name));
}

} // namespace

// The box is never shown here: sizes, places and texts are all set by the constructor.
TEST(AboutBox, LayoutAndTexts) {
    TfrmAbout frm;
    EXPECT_EQ(frm.size(), QSize(298, 351));
    EXPECT_TRUE(frm.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // manhattanLength() adds the offsets across and down, so the centre may be off by one pixel in
    // one direction only.
    EXPECT_LE((frm.geometry().center() - screen.center()).manhattanLength(), 1);
    const QLabel* lblName = label(frm, "lblName");
    const QLabel* lblVersion = label(frm, "lblVersion");
    const QLabel* imgAbout = label(frm, "imgAbout");
    const auto* bvlAbout = named<QFrame>(frm, QStringLiteral("bvlAbout"));
    const auto* barAbout = named<TSpeedBar>(frm, QStringLiteral("barAbout"));
    const auto* btnOK = named<TSpeedItem>(frm, QStringLiteral("btnOK"));
    // Checked together before use, so a missing control ends the test instead of crashing it.
    ASSERT_TRUE(lblName && lblVersion && imgAbout && bvlAbout && barAbout && btnOK);

    EXPECT_EQ(lblName->text(), QStringLiteral("Orvandy (3.x)"));
    // The edge is added up by hand because QRect::right() is one less than left plus width.
    EXPECT_EQ(lblName->geometry().left() + lblName->width(), 285);
    EXPECT_EQ(lblName->y(), 16);
    // QFontInfo tells the font really used, not the one asked for. Where Arial Narrow is not
    // installed, its usual substitute is accepted too.
    const QFontInfo name(lblName->font());
    EXPECT_TRUE(name.family() == QStringLiteral("Arial Narrow") ||
                name.family() == QStringLiteral("Liberation Sans Narrow"))
        << name.family().toStdString();
    EXPECT_TRUE(name.bold());
    EXPECT_EQ(name.pixelSize(), 29);
    EXPECT_EQ(lblVersion->text(), QStringLiteral("Version 1.06.00 for Win 3.x"));
    EXPECT_EQ(lblVersion->geometry().left() + lblVersion->width(), 285);
    EXPECT_EQ(lblVersion->y(), 52);

    EXPECT_EQ(imgAbout->geometry(), QRect(36, 28, 37, 41));
    EXPECT_FALSE(imgAbout->pixmap().isNull());
    EXPECT_TRUE(imgAbout->hasScaledContents());
    EXPECT_EQ(bvlAbout->geometry(), QRect(12, 100, 277, 193));

    struct Text {
        const char* name;
        const char* text;
        QPoint place;
    };
    for (const Text& t :
         {Text{"lblResources", "Resources:", {20, 160}}, Text{"lblGDI", "Free GDI:", {40, 184}},
          Text{"lblSystem", "Free System:", {40, 208}}, Text{"lblUser", "Free User:", {40, 232}}}) {
        const QLabel* l = label(frm, t.name);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), QLatin1String(t.text));
        EXPECT_EQ(l->accessibleName(), QLatin1String(t.text));
        EXPECT_EQ(l->pos(), t.place) << t.text;
    }
    // Only the places are checked for the three figures, as their texts stay empty until the box
    // is shown.
    for (const auto& [value, place] :
         {std::pair{"lblFreeGDI", QPoint(152, 184)}, std::pair{"lblFreeSystem", QPoint(152, 208)},
          std::pair{"lblFreeUser", QPoint(152, 232)}}) {
        const QLabel* l = label(frm, value);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->pos(), place) << value;
    }

    EXPECT_EQ(barAbout->height(), 52);
    // bottom() is the last row inside the bar. The box has rows 0 to 350, the border takes row
    // 350, and the bar must end at 349.
    EXPECT_EQ(barAbout->geometry().bottom(), frm.height() - 2); // inside the thin border
    EXPECT_TRUE(barAbout->options().testFlag(TSpeedBar::sbFlatBtns));
    EXPECT_EQ(btnOK->size(), QSize(44, 44));
    EXPECT_EQ(btnOK->text(), QStringLiteral("OK"));
    // The caption and the accessible name share one spelling; the tool tip differs from them in
    // its capitals.
    EXPECT_EQ(btnOK->caption(), QStringLiteral("Close About Box"));
    EXPECT_EQ(btnOK->accessibleName(), QStringLiteral("Close About Box"));
    EXPECT_EQ(btnOK->toolTip(), QStringLiteral("Close about box"));
}

// Shown, the box reads the three pools; each figure has one decimal and " %".
TEST(AboutBox, ShowsTheFreeResourcesAndOkClosesIt) {
    testing_support::TempProgramDir dir;
    ScriptedDialogs dlg;
    TfrmAbout frm;
    ASSERT_NE(label(frm, "lblFreeGDI"), nullptr);
    // Still empty before showing, which proves that the figures read below come from the show and
    // not from the constructor.
    EXPECT_TRUE(label(frm, "lblFreeGDI")->text().isEmpty());
    // The callback runs while the box is open, the one time when the figures can be compared with
    // the pools. A failed ASSERT in it leaves only the callback, not the test.
    dlg.onModal([](QDialog& form) {
        // The decimal is always 0 because the pools are given in whole per cent. From "87.0 %" the
        // part before the point, 87, is compared below, and a reading from 85 to 89 passes.
        const QRegularExpression format(QStringLiteral("^[0-9]{1,3}\\.0 %$"));
        for (const auto& [name, pool] : {std::pair{"lblFreeGDI", GFSR_GDIRESOURCES},
                                         std::pair{"lblFreeSystem", GFSR_SYSTEMRESOURCES},
                                         std::pair{"lblFreeUser", GFSR_USERRESOURCES}}) {
            const QLabel* value = label(form, name);
            ASSERT_NE(value, nullptr);
            const QString text = value->text();
            EXPECT_TRUE(format.match(text).hasMatch()) << text.toStdString();
            EXPECT_EQ(value->accessibleName(), text);
            // Memory moves a little between two readings; the pools stay apart.
            EXPECT_NEAR(text.section(QLatin1Char('.'), 0, 0).toInt(), GetFreeSystemResources(pool),
                        2)
                << pool;
        }
        QTest::mouseClick(named<TSpeedItem>(form, QStringLiteral("btnOK")), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    dlg.showModal(frm);
    EXPECT_FALSE(frm.isVisible());
}

namespace {

// Every test gets its own copy of the help file in the program directory before the main window
// starts. The help viewer is one for the whole process, so it is ended after each test; otherwise
// the next one would find it open.
class MainHelpTest : public testing_support::MainWindowHarness {
protected:
    void SetUp() override {
        std::filesystem::copy_file(kShippedHelp, dir.file("Orvandy3.hlp"));
        startMain();
    }
    void TearDown() override { HelpViewer::quit(); }

    // Empty when there is no viewer, when it shows no topic and when the topic has no context
    // number, so a comparison with a number fails in all three cases without touching a null
    // pointer.
    std::optional<std::uint32_t> shownContext() const {
        HelpViewer* v = HelpViewer::instance();
        return v && v->topic() ? v->topic()->context : std::nullopt;
    }
};

} // namespace

TEST_F(MainHelpTest, F1OpensTheContentsAndClosingTheWindowClosesHelp) {
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniHelpContents"))->shortcut(),
              QKeySequence(Qt::Key_F1));
    named<QAction>(*frm, QStringLiteral("mniHelpContents"))->trigger();
    EXPECT_EQ(shownContext(), 1004u);
    // The viewer must have opened the copy in the program directory, not the file in the source
    // tree.
    EXPECT_EQ(HelpViewer::instance()->document()->name,
              QString::fromStdString(dir.file("Orvandy3.hlp").string()));
    EXPECT_TRUE(HelpViewer::instance()->isVisible());

    // Help must not outlive the main window: the viewer is gone, not just hidden, and no dialog
    // was shown on the way.
    frm->close();
    EXPECT_EQ(HelpViewer::instance(), nullptr);
    EXPECT_TRUE(dlg.shown().empty());
}

TEST_F(MainHelpTest, SearchOpensWithNothingTypedAndHowToUseHelpShowsItsTopic) {
    QTest::mouseClick(named<TSpeedItem>(*frm, QStringLiteral("btnSearchHelp")), Qt::LeftButton);
    ASSERT_NE(HelpViewer::instance(), nullptr);
    // The search window is reached through the viewer, so the search button must have opened the
    // viewer as well.
    help::HelpSearch* search = HelpViewer::instance()->searchWindow();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->edtSearch->text().isEmpty());
    search->close();

    named<QAction>(*frm, QStringLiteral("mniHowtoUseHelp"))->trigger();
    // The same viewer moves on to this topic.
    EXPECT_EQ(HelpViewer::instance()->topic()->title, "How to Use Help");
}

TEST_F(MainHelpTest, MissingHelpFileIsReportedAndTheProgramGoesOn) {
    // Removed only after SetUp() has copied it and started the program, so the file goes missing
    // while the main window is running.
    std::filesystem::remove(dir.file("Orvandy3.hlp"));
    // The path still points to the deleted file, so the message checked below must name that one.
    ASSERT_EQ(help::helpFilePath(), dir.file("Orvandy3.hlp"));
    named<QAction>(*frm, QStringLiteral("mniHelpContents"))->trigger();
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_TRUE(
        dlg.shown()[0].text.contains(QString::fromStdString(dir.file("Orvandy3.hlp").string())));
    // The failed opening leaves no empty viewer behind.
    EXPECT_EQ(HelpViewer::instance(), nullptr);
    EXPECT_TRUE(frm->isVisible());
}

TEST_F(MainHelpTest, AboutShowsTheBoxModallyAndOkClosesIt) {
    // Set inside the callback, because the box is already destroyed when the click on the button
    // returns. It also catches a callback that never ran, which would otherwise pass unnoticed.
    bool shown = false;
    dlg.onModal([&](QDialog& form) {
        auto* about = qobject_cast<TfrmAbout*>(&form);
        ASSERT_NE(about, nullptr);
        // Read before OK is clicked, since the click closes the box.
        shown = about->isVisible();
        QTest::mouseClick(named<TSpeedItem>(*about, QStringLiteral("btnOK")), Qt::LeftButton);
    });
    QTest::mouseClick(named<TSpeedItem>(*frm, QStringLiteral("btnAbout")), Qt::LeftButton);
    EXPECT_TRUE(shown);
    ASSERT_EQ(dlg.shownOf(ScriptedDialogs::Kind::Modal).size(), 1u);
    EXPECT_EQ(dlg.shownOf(ScriptedDialogs::Kind::Modal)[0].title, QStringLiteral("TfrmAbout"));
    EXPECT_TRUE(frm->findChildren<TfrmAbout*>().isEmpty()); // destroyed after it closed
}
