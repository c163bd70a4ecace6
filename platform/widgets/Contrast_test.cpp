#include "platform/widgets/Contrast.h"

#include <gtest/gtest.h>

namespace {

TEST(Contrast, RatioRunsFromOneToTwentyOne) {
    EXPECT_NEAR(contrast::ratio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrast::ratio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(contrast::ratio(QColor(255, 255, 0), QColor(255, 255, 0)), 1.0, 1e-9);
    // Mid grey on white: just below what body text needs.
    EXPECT_NEAR(contrast::ratio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

TEST(Contrast, TheFirstChoiceThatReadsElseBlackOrWhite) {
    const QColor darkText(0x20, 0x20, 0x20);
    const QColor lightText(0xee, 0xee, 0xee);
    const QColor darkBase(0x2a, 0x2a, 0x2a);
    struct Case {
        QColor background;
        std::vector<QColor> choices;
        QColor expected;
    };
    const Case cases[] = {
        {Qt::white, {darkText}, darkText},             // a light theme's text stays
        {Qt::white, {lightText}, Qt::black},           // a dark theme's text on the white pages
        {QColor(255, 255, 0), {lightText}, Qt::black}, // ... and on the yellow pages
        {darkBase, {lightText}, lightText},            // its own base colour: its own text
        {darkBase,
         {Qt::black, lightText},
         lightText}, // the Windows release's black, unless it cannot read
        {QColor(0x80, 0x80, 0x80), {}, Qt::black}, // none given
        {QColor(0x10, 0x10, 0x40), {darkText}, Qt::white},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contrast::readableOn(c.background, c.choices), c.expected)
            << c.background.name().toStdString();
}

} // namespace
