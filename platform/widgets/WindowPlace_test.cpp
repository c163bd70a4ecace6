/*
 * Runs onScreen over a table of plain rectangles, so no window or display is needed.
 */
#include "platform/widgets/WindowPlace.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlace, AWindowOffEveryScreenComesWhollyOntoTheNearest) {
    const QRect laptop(0, 0, 683, 384); // 1366 x 768 at scale 2
    const QRect right(683, 0, 1920, 1080);
    struct Case {
        const char* what;
        QRect frame;
        std::vector<QRect> areas;
        QPoint expected;
    };
    // Expected places follow from the area's far edge less the frame's size: 683 - 512 = 171
    // across, and for the unplugged screen 683 - 300 = 383 and 384 - 200 = 184. The frame across
    // two screens has 83 columns on the first and 217 on the second, so it moves to 683.
    const Case cases[] = {
        {"wholly on the screen: stays", {293, 164, 300, 200}, {laptop}, {293, 164}},
        {"past the right and bottom edges", {293, 164, 512, 200}, {laptop}, {171, 164}},
        {"past the left and top edges", {-40, -10, 300, 200}, {laptop}, {0, 0}},
        {"taller than the screen: its top on it", {293, 164, 512, 430}, {laptop}, {171, 0}},
        {"on a screen since unplugged", {2500, 900, 300, 200}, {laptop}, {383, 184}},
        {"across two screens: onto the one it overlaps most",
         {600, 100, 300, 200},
         {laptop, right},
         {683, 100}},
        {"wholly on the second screen: stays", {900, 100, 300, 200}, {laptop, right}, {900, 100}},
        {"no screen at all: stays", {900, 100, 300, 200}, {}, {900, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowplace::onScreen(c.frame, c.areas), c.expected) << c.what;
}

} // namespace
