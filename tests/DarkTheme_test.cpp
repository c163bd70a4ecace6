// Under a dark palette (Fusion's, as a dark desktop theme gives it) every text
// of the main window reads: the list in the theme's own colours, and on the
// white and yellow pages, whose colours the program fixes, in a text colour
// that reads on them. Checked on what the window draws.

#include "controls/Picklist/Picklist.h"
#include "forms/Fmmain/Fmmain.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/widgets/Contrast.h"
#include "store/ContactRecord.h"
#include "tests/support/FileFaults.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/Named.h"
#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <gtest/gtest.h>
#include <map>

using testing_support::named;

namespace {

QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    p.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// The contrast of a drawn text against its background: the background is the
// colour most of the area has, the text the pixel that stands out most.
double drawnContrast(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb background = 0;
    int most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most) {
            most = n;
            background = colour;
        }
    double best = 1;
    for (const auto& [colour, n] : counts)
        best = std::max(best, contrast::ratio(QColor(colour), QColor(background)));
    return best;
}

class DarkTheme : public testing_support::MainWindowHarness {
protected:
    QPalette before_ = QApplication::palette();

    void SetUp() override { QApplication::setPalette(darkPalette()); }
    void TearDown() override { QApplication::setPalette(before_); }
};

TEST_F(DarkTheme, TheListsTextReadsOnItsBackgroundInEveryListing) {
    const ContactRecord r =
        testing_support::makeRecord({.texts = {{fields::kCaption, "Smith, John"},
                                               {fields::kLastName, "Smith"},
                                               {fields::kFirstName, "John"},
                                               {fields::kCompanyName, "Acme Tools"},
                                               {fields::kHomePhone, "(602) 555-1212"}},
                                     .white = true,
                                     .yellow = true});
    testing_support::writeBytes(dataFile(), testing_support::bytesOf(r));
    startMain();
    auto* list = this->list();
    auto firstLine = [&] {
        const QRect line = list->visualRect(list->model()->index(0, 0));
        return list->viewport()->grab(line).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const char* listings[] = {"the window colour", "the yellow pages", "the white pages"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(list->count(), 1) << listings[i];
        EXPECT_GE(drawnContrast(firstLine()), contrast::kReadable) << listings[i];
        frm->btnPagesClick(); // to the other listing, in its fixed colour
    }
    // The window's own texts (here the phone panel and the count) follow the theme.
    list->setItemIndex(0);
    frm->lstContactsClick();
    for (const char* name : {"lblHomePhone", "lblContactNumber"}) {
        QLabel* label = named<QLabel>(*frm, QString::fromLatin1(name));
        EXPECT_GE(drawnContrast(label->grab().toImage()), contrast::kReadable) << name;
    }
}

} // namespace
