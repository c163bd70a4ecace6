// The about box, and the main window's help commands driven offscreen.

#include "forms/Fmmain/About.h"
#include "forms/Fmmain/Fmmain.h"

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/help/HelpViewer.h"
#include "platform/help/WinHelp.h"
#include "platform/sysres/SysRes.h"
#include "platform/widgets/SpeedBar.h"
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

const std::filesystem::path kShippedHelp = testing_support::sourceFile("resources/Orvandy3.hlp");

QRect at(int x, int y, const QLabel* l) {
    return QRect(QPoint(x, y), l->size());
}

} // namespace

TEST(AboutBox, LayoutAndTexts) {
    TfrmAbout frm;
    EXPECT_EQ(frm.size(), QSize(298, 351));
    EXPECT_TRUE(frm.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE((frm.geometry().center() - screen.center()).manhattanLength(), 1);

    EXPECT_EQ(frm.lblName->text(), QStringLiteral("Orvandy (3.x)"));
    EXPECT_EQ(frm.lblName->geometry().left() + frm.lblName->width(), 285);
    EXPECT_EQ(frm.lblName->y(), 16);
    const QFontInfo name(frm.lblName->font());
    EXPECT_TRUE(name.family() == QStringLiteral("Arial Narrow") ||
                name.family() == QStringLiteral("Liberation Sans Narrow"))
        << name.family().toStdString();
    EXPECT_TRUE(name.bold());
    EXPECT_EQ(name.pixelSize(), 29);
    EXPECT_EQ(frm.lblVersion->text(), QStringLiteral("Version 1.06.00 for Win 3.x"));
    EXPECT_EQ(frm.lblVersion->geometry().left() + frm.lblVersion->width(), 285);
    EXPECT_EQ(frm.lblVersion->y(), 52);

    EXPECT_EQ(frm.imgAbout->geometry(), QRect(36, 28, 37, 41));
    EXPECT_FALSE(frm.imgAbout->pixmap().isNull());
    EXPECT_TRUE(frm.imgAbout->hasScaledContents());
    EXPECT_EQ(frm.bvlAbout->geometry(), QRect(12, 100, 277, 193));

    struct Text {
        const QLabel* label;
        const char* text;
        QPoint place;
    };
    for (const Text& t :
         {Text{frm.lblResources, "Resources:", {20, 160}}, Text{frm.lblGDI, "Free GDI:", {40, 184}},
          Text{frm.lblSystem, "Free System:", {40, 208}},
          Text{frm.lblUser, "Free User:", {40, 232}}}) {
        EXPECT_EQ(t.label->text(), QLatin1String(t.text));
        EXPECT_EQ(t.label->accessibleName(), QLatin1String(t.text));
        EXPECT_EQ(t.label->pos(), t.place) << t.text;
    }
    for (const auto& [value, place] : {std::pair{frm.lblFreeGDI, QPoint(152, 184)},
                                       std::pair{frm.lblFreeSystem, QPoint(152, 208)},
                                       std::pair{frm.lblFreeUser, QPoint(152, 232)}})
        EXPECT_EQ(value->pos(), place);

    EXPECT_EQ(frm.barAbout->height(), 52);
    EXPECT_EQ(frm.barAbout->geometry().bottom(), frm.height() - 2); // inside the thin border
    EXPECT_TRUE(frm.barAbout->options().testFlag(TSpeedBar::sbFlatBtns));
    EXPECT_EQ(frm.btnOK->size(), QSize(44, 44));
    EXPECT_EQ(frm.btnOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(frm.btnOK->caption(), QStringLiteral("Close About Box"));
    EXPECT_EQ(frm.btnOK->accessibleName(), QStringLiteral("Close About Box"));
    EXPECT_EQ(frm.btnOK->toolTip(), QStringLiteral("Close about box"));
}

// Shown, the box reads the three pools; each figure has one decimal and " %".
TEST(AboutBox, ShowsTheFreeResourcesAndOkClosesIt) {
    testing_support::TempProgramDir dir;
    ScriptedDialogs dlg;
    TfrmAbout frm;
    EXPECT_TRUE(frm.lblFreeGDI->text().isEmpty());
    dlg.onModal([](QDialog& form) {
        auto& about = static_cast<TfrmAbout&>(form);
        const QRegularExpression format(QStringLiteral("^[0-9]{1,3}\\.0 %$"));
        for (const auto& [label, pool] : {std::pair{about.lblFreeGDI, GFSR_GDIRESOURCES},
                                          std::pair{about.lblFreeSystem, GFSR_SYSTEMRESOURCES},
                                          std::pair{about.lblFreeUser, GFSR_USERRESOURCES}}) {
            const QString text = label->text();
            EXPECT_TRUE(format.match(text).hasMatch()) << text.toStdString();
            EXPECT_EQ(label->accessibleName(), text);
            // Memory moves a little between two readings; the pools stay apart.
            EXPECT_NEAR(text.section(QLatin1Char('.'), 0, 0).toInt(), GetFreeSystemResources(pool),
                        2)
                << pool;
        }
        QTest::mouseClick(about.btnOK, Qt::LeftButton);
        EXPECT_FALSE(about.isVisible());
    });
    dlg.showModal(frm);
    EXPECT_FALSE(frm.isVisible());
}

namespace {

class MainHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(kShippedHelp, dir.file("Orvandy3.hlp"));
        frm = std::make_unique<TfrmMain>();
        frm->start();
    }
    void TearDown() override { HelpViewer::quit(); }

    std::optional<std::uint32_t> shownContext() const {
        HelpViewer* v = HelpViewer::instance();
        return v && v->topic() ? v->topic()->context : std::nullopt;
    }

    testing_support::TempProgramDir dir;
    ScriptedDialogs dlg;
    std::unique_ptr<TfrmMain> frm;
};

} // namespace

TEST_F(MainHelpTest, F1OpensTheContentsAndClosingTheWindowClosesHelp) {
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniHelpContents"))->shortcut(),
              QKeySequence(Qt::Key_F1));
    named<QAction>(*frm, QStringLiteral("mniHelpContents"))->trigger();
    EXPECT_EQ(shownContext(), 1004u);
    EXPECT_EQ(HelpViewer::instance()->document()->name,
              QString::fromStdString(dir.file("Orvandy3.hlp").string()));
    EXPECT_TRUE(HelpViewer::instance()->isVisible());

    frm->close();
    EXPECT_EQ(HelpViewer::instance(), nullptr);
    EXPECT_TRUE(dlg.shown().empty());
}

TEST_F(MainHelpTest, SearchOpensWithNothingTypedAndHowToUseHelpShowsItsTopic) {
    QTest::mouseClick(named<TSpeedItem>(*frm, QStringLiteral("btnSearchHelp")), Qt::LeftButton);
    ASSERT_NE(HelpViewer::instance(), nullptr);
    help::HelpSearch* search = HelpViewer::instance()->searchWindow();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->edtSearch->text().isEmpty());
    search->close();

    named<QAction>(*frm, QStringLiteral("mniHowtoUseHelp"))->trigger();
    EXPECT_EQ(HelpViewer::instance()->topic()->title, "How to Use Help");
}

TEST_F(MainHelpTest, MissingHelpFileIsReportedAndTheProgramGoesOn) {
    std::filesystem::remove(dir.file("Orvandy3.hlp"));
    ASSERT_EQ(help::helpFilePath(), dir.file("Orvandy3.hlp"));
    named<QAction>(*frm, QStringLiteral("mniHelpContents"))->trigger();
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_TRUE(
        dlg.shown()[0].text.contains(QString::fromStdString(dir.file("Orvandy3.hlp").string())));
    EXPECT_EQ(HelpViewer::instance(), nullptr);
    EXPECT_TRUE(frm->isVisible());
}

TEST_F(MainHelpTest, AboutShowsTheBoxModallyAndOkClosesIt) {
    bool shown = false;
    dlg.onModal([&](QDialog& form) {
        auto* about = qobject_cast<TfrmAbout*>(&form);
        ASSERT_NE(about, nullptr);
        shown = about->isVisible();
        QTest::mouseClick(about->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(named<TSpeedItem>(*frm, QStringLiteral("btnAbout")), Qt::LeftButton);
    EXPECT_TRUE(shown);
    ASSERT_EQ(dlg.shownOf(ScriptedDialogs::Kind::Modal).size(), 1u);
    EXPECT_EQ(dlg.shownOf(ScriptedDialogs::Kind::Modal)[0].title, QStringLiteral("TfrmAbout"));
    EXPECT_TRUE(frm->findChildren<TfrmAbout*>().isEmpty()); // destroyed after it closed
}
