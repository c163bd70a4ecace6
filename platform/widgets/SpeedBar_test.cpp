#include "platform/widgets/SpeedBar.h"
#include "platform/widgets/SpeedBarCustomize.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

QPixmap square(Qt::GlobalColor color) {
    QPixmap p(16, 16);
    p.fill(color);
    return p;
}

// A window of the main window's size with a bar along its top.
class SpeedBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(512, 403);
        bar = new TSpeedBar(window.get());
        bar->setGeometry(0, 29, 512, 29);
        const int file = bar->addSection(QStringLiteral("File Menu"));
        const int help = bar->addSection(QStringLiteral("Help Menu"));
        backup = bar->addItem(
            file, QStringLiteral("btnBackup"), QStringLiteral("Backup Orvandy..."),
            QStringLiteral("Backup Orvandy database..."), square(Qt::red), QPoint(2, 3));
        pages = bar->addItem(file, QStringLiteral("btnPages"), QStringLiteral("To Yellow Pages"),
                             QStringLiteral("To Yellow Pages|"), square(Qt::yellow), QPoint(25, 3));
        about = bar->addItem(help, QStringLiteral("btnAbout"), QStringLiteral("About Orvandy"),
                             QStringLiteral("About Orvandy..."), square(Qt::blue), QPoint(60, 3));
        // Laid out as the main window lays out its bar.
        QObject::connect(bar, &TSpeedBar::positionChanged, window.get(), [this] { dock(); });
        window->show();
        QCoreApplication::processEvents();
    }

    void dock() {
        const int top = 29, bottom = 403 - 54;
        switch (bar->position()) {
        case TSpeedBar::alLeft:
            bar->setGeometry(0, top, bar->thicknessFor(bottom - top), bottom - top);
            break;
        case TSpeedBar::alRight: {
            const int t = bar->thicknessFor(bottom - top);
            bar->setGeometry(512 - t, top, t, bottom - top);
            break;
        }
        case TSpeedBar::alBottom:
            bar->setGeometry(0, bottom - 29, 512, 29);
            break;
        default:
            bar->setGeometry(0, top, 512, 29);
            break;
        }
    }

    // Press, move in steps and release, all delivered to the widget that got the
    // press (the window system's implicit grab); `to` is in that widget's terms.
    static void drag(QWidget* source, QPoint from, QPoint to) {
        QTest::mousePress(source, Qt::LeftButton, {}, from);
        QTest::mouseMove(source, from + QPoint(3, 3));
        QTest::mouseMove(source, (from + to) / 2);
        QTest::mouseMove(source, to);
        QTest::mouseRelease(source, Qt::LeftButton, {}, to);
    }

    TSpeedbarCustomize* openCustomize() {
        bar->customize();
        auto* w = qobject_cast<TSpeedbarCustomize*>(bar->customizeWindow());
        EXPECT_NE(w, nullptr);
        QCoreApplication::processEvents();
        return w;
    }

    std::unique_ptr<QWidget> window;
    TSpeedBar* bar = nullptr;
    TSpeedItem *backup = nullptr, *pages = nullptr, *about = nullptr;
};

} // namespace

TEST_F(SpeedBarTest, ItemsShowTheirPictureShortHintAndCaption) {
    EXPECT_EQ(backup->toolTip(), QStringLiteral("Backup Orvandy database..."));
    EXPECT_EQ(pages->toolTip(), QStringLiteral("To Yellow Pages"));
    EXPECT_EQ(pages->accessibleName(), QStringLiteral("To Yellow Pages"));
    EXPECT_EQ(pages->size(), QSize(23, 22));
    EXPECT_EQ(pages->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_TRUE(pages->autoRaise());
    bar->setOptions({});
    EXPECT_FALSE(pages->autoRaise());
    bar->setOptions(TSpeedBar::sbFlatBtns);
    EXPECT_TRUE(about->autoRaise());
    EXPECT_EQ(bar->item(QStringLiteral("BTNABOUT")), about);
    EXPECT_EQ(bar->item(QStringLiteral("btnNone")), nullptr);
    bar->showItemAt(about, QPoint(0, -5));
    EXPECT_EQ(about->pos(), QPoint(3, 3));
}

TEST_F(SpeedBarTest, DraggedToAnotherEdgeWhileAllowed) {
    QSignalSpy moved(bar, &TSpeedBar::positionChanged);
    const QPoint empty(300, 14); // right of the last button
    drag(bar, empty, bar->mapFrom(window.get(), QPoint(250, 395)));
    EXPECT_EQ(bar->position(), TSpeedBar::alBottom);
    EXPECT_EQ(moved.count(), 1);
    // turning vertical moves the buttons across the bar
    drag(bar, empty, bar->mapFrom(window.get(), QPoint(505, 200)));
    EXPECT_EQ(bar->position(), TSpeedBar::alRight);
    EXPECT_EQ(about->pos(), QPoint(3, 60));
    // a click is no drag
    QTest::mouseClick(bar, Qt::LeftButton, {}, empty);
    EXPECT_EQ(bar->position(), TSpeedBar::alRight);

    bar->setOptions(TSpeedBar::sbFlatBtns);
    drag(bar, empty, bar->mapFrom(window.get(), QPoint(250, 2)));
    EXPECT_EQ(bar->position(), TSpeedBar::alRight);
    EXPECT_EQ(moved.count(), 2);
}

TEST_F(SpeedBarTest, CustomizeWindowListsSectionsAndTheirItems) {
    TSpeedbarCustomize* w = openCustomize();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Customize Speedbar"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(w->parentWidget(), window.get());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->lblHint->text(),
              QStringLiteral("To add command buttons, drag and drop buttons onto the SpeedBar. To "
                             "remove command buttons, drag them off of the SpeedBar."));
    ASSERT_EQ(w->lstCategories->count(), 2);
    EXPECT_EQ(w->lstCategories->item(1)->text(), QStringLiteral("Help Menu"));
    ASSERT_EQ(w->lstButtons->count(), 2);
    EXPECT_EQ(w->lstButtons->item(0)->text(), QStringLiteral("Backup Orvandy..."));
    EXPECT_FALSE(w->lstButtons->item(0)->icon().isNull());
    pages->setCaption(QStringLiteral("To White Pages"));
    EXPECT_EQ(w->lstButtons->item(1)->text(), QStringLiteral("To White Pages"));
    w->lstCategories->setCurrentRow(1);
    ASSERT_EQ(w->lstButtons->count(), 1);
    EXPECT_EQ(w->lstButtons->item(0)->text(), QStringLiteral("About Orvandy"));

    QSignalSpy closed(bar, &TSpeedBar::customizeClosed);
    QTest::mouseClick(w->btnClose, Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(bar->customizeWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SpeedBarTest, DragOffHidesAndDropShowsAtThePlace) {
    TSpeedbarCustomize* w = openCustomize();
    ASSERT_TRUE(w);
    QSignalSpy clicked(about, &QToolButton::clicked);
    // a click on a button while customising runs no command
    QTest::mouseClick(about, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(about->isVisible());

    // off the bar, into the list below it
    drag(about, QPoint(10, 10), about->mapFrom(window.get(), QPoint(200, 250)));
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(clicked.count(), 0);

    // from the list of the Help Menu section onto the bar
    w->lstCategories->setCurrentRow(1);
    QListWidget* list = w->lstButtons;
    const QPoint entry = list->visualItemRect(list->item(0)).center();
    const QPoint drop = list->viewport()->mapFromGlobal(bar->mapToGlobal(QPoint(200, 14)));
    drag(list->viewport(), entry, drop);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->pos(), QPoint(200 - 11, 14 - 11));

    // a button moved within the bar keeps showing, at the new place
    drag(about, QPoint(5, 5), about->mapFrom(bar, QPoint(300, 8)));
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->pos(), QPoint(295, 3));

    // a drop from the list outside the bar changes nothing
    drag(list->viewport(), entry,
         list->viewport()->mapFromGlobal(window->mapToGlobal(QPoint(5, 300))));
    EXPECT_EQ(about->pos(), QPoint(295, 3));

    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(about, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

// The main window's eighteen buttons at their places in the Windows release need 456 pixels;
// docked at a side, 320 pixels tall, they wrap into a second column.
TEST_F(SpeedBarTest, ADockedBarShowsEveryButton) {
    const int xs[] = {2,   25,  48,  78,  102, 125, 148, 178, 206,
                      229, 257, 280, 308, 336, 359, 382, 405, 433};
    for (TSpeedItem* it : {backup, pages, about})
        bar->hideItem(it);
    std::vector<TSpeedItem*> all;
    for (const int x : xs)
        all.push_back(bar->addItem(0, QStringLiteral("btn%1").arg(x), QStringLiteral("Item"),
                                   QString(), square(Qt::green), QPoint(x, 3)));
    for (const auto position : {TSpeedBar::alLeft, TSpeedBar::alRight}) {
        bar->setPosition(position);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->size(), QSize(55, 320));
        for (size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(bar->rect().contains(all[i]->geometry()))
                << all[i]->geometry().x() << "," << all[i]->geometry().y();
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(all[i]->geometry().intersects(all[j]->geometry()));
            EXPECT_EQ(all[i]->place(), QPoint(3, xs[i])); // what the settings file keeps
        }
        // The first column as laid out; the second goes on from the first button
        // that did not fit, keeping the distances.
        EXPECT_EQ(all[11]->pos(), QPoint(3, 280));
        EXPECT_EQ(all[12]->pos(), QPoint(29, 3));
        EXPECT_EQ(all[17]->pos(), QPoint(29, 3 + 433 - 308));
    }
    // A drop onto the second column lands at its place on the long bar.
    bar->dropItemAt(all[0], QPoint(29, 200));
    EXPECT_EQ(all[0]->place(), QPoint(3, 200 + 308 - 3));
    EXPECT_EQ(all[0]->pos(), QPoint(29, 200));

    bar->setPosition(TSpeedBar::alTop);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->size(), QSize(512, 29));
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_EQ(all[i]->pos(), QPoint(xs[i], 3));
}
