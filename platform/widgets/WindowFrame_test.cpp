#include "platform/widgets/WindowFrame.h"

#include <QRect>
#include <gtest/gtest.h>

using namespace windowframe;

// The windows of the program: the editor and the preferences offer no border
// icon at all, the main window and the print form a system menu and minimise.
TEST(WindowFrame, TheHintsOfferOnlyWhatTheFlagsAskFor) {
    const struct {
        Qt::WindowFlags flags;
        uint32_t functions;
        uint32_t decorations;
    } cases[] = {
        {Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, kFuncMove,
         kDecorBorder | kDecorTitle},
        {Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
         kFuncMove | kFuncMinimize | kFuncClose,
         kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize},
        {Qt::Dialog | Qt::FramelessWindowHint, kFuncMove, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        const MotifHints h = motifHints(c.flags);
        // Both lists are given: a window manager offers everything for a list left out.
        EXPECT_EQ(h.flags, kHintFunctions | kHintDecorations);
        EXPECT_EQ(h.functions, c.functions);
        EXPECT_EQ(h.decorations, c.decorations);
    }
}

TEST(WindowFrame, BesideTheOwnerOnScreen) {
    const QRect screen(0, 0, 1000, 800);
    const QSize size(300, 400);
    struct Case {
        QRect owner;
        QPoint topLeft;
    };
    const Case cases[] = {
        {QRect(100, 50, 400, 300), QPoint(500, 50)},  // room on the right
        {QRect(500, 50, 400, 300), QPoint(200, 50)},  // else on the left
        {QRect(100, 50, 850, 300), QPoint(700, 50)},  // neither: inside the screen
        {QRect(100, 600, 400, 300), QPoint(500, 400)} // kept above the screen's bottom
    };
    for (const Case& c : cases)
        EXPECT_EQ(besideRect(c.owner, size, screen).topLeft(), c.topLeft) << c.owner.x();
}
