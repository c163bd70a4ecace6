/*
 * Checks canvas geometry in two ways. The painter tests draw on a small white image and read
 * single pixels back, on both sides of each edge that matters. The tab test needs no pixels: it
 * runs a table of cases through RecordingCanvas and compares the x positions of the recorded text
 * calls.
 */
#include "platform/printer/Canvas.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;

QImage whiteImage() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(QPainterCanvas, RectangleAndLinesLeaveOutTheirLastPixels) {
    QImage image = whiteImage();
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        canvas.setBrushColor(QColor(255, 255, 0));
        canvas.setPenColor(Qt::black);
        canvas.rectangle(2, 1, 16, 15);
        canvas.moveTo(20, 1);
        canvas.lineTo(34, 15);
        EXPECT_EQ(canvas.penPos(), QPoint(34, 15));
        // Here dx is 0 and dy is 5, so x stays at 30 and y stops at 25 - 15 / 10 = 24.
        canvas.line(30, 20, 30, 25);
    }
    EXPECT_EQ(image.pixel(2, 1), kBlack);
    EXPECT_EQ(image.pixel(15, 14), kBlack);
    EXPECT_EQ(image.pixel(15, 1), kBlack);
    EXPECT_EQ(image.pixel(16, 14), kWhite);
    EXPECT_EQ(image.pixel(15, 15), kWhite);
    EXPECT_EQ(image.pixel(8, 8), qRgb(255, 255, 0));

    EXPECT_EQ(image.pixel(20, 1), kBlack);
    EXPECT_EQ(image.pixel(33, 14), kBlack);
    EXPECT_EQ(image.pixel(34, 15), kWhite);
    EXPECT_EQ(image.pixel(30, 24), kBlack);
    EXPECT_EQ(image.pixel(30, 25), kWhite);
}

TEST(QPainterCanvas, TextHangsBelowItsTop) {
    QImage image = whiteImage();
    int height = 0;
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(14);
        canvas.setFont(font);
        canvas.textOut(2, 10, QStringLiteral("Hg"));
        height = canvas.textHeight(QStringLiteral("Hg"));
    }
    // -1 stands for no ink found. The assertion below then reports missing text apart from text at
    // the wrong height.
    int firstInk = -1;
    int lastInk = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (firstInk < 0)
                    firstInk = y;
                lastInk = y;
            }
    ASSERT_GE(firstInk, 0);
    EXPECT_GE(firstInk, 10);
    EXPECT_LT(lastInk, 10 + height);
}

struct TabCase {
    const char* name;
    std::vector<int> tabs;
    int origin;
    QString text;
    std::vector<int> xs; // where each piece goes out
};

TEST(TCanvas, TabbedTextMovesPiecesToTheStops) {
    RecordingCanvas probe;
    const int step = 8 * probe.averageCharWidth();
    // In the case past the last stop, "c" starts at 40 and the next stop must be the first default
    // one. Were its end at or beyond step, "d" would go to twice step and the expected value would
    // be wrong.
    ASSERT_GT(step, 40 + probe.textWidth(QStringLiteral("c")));
    const TabCase cases[] = {
        {"stops in order", {30, 200}, 0, QStringLiteral("a\tb\tc"), {0, 30, 200}},
        {"one stop repeats", {50}, 0, QStringLiteral("a\tb\tc"), {0, 50, 100}},
        {"counted from the origin", {50}, 10, QStringLiteral("a\tb"), {0, 60}},
        {"a stop behind the text is skipped",
         {5, 200},
         0,
         QStringLiteral("a long piece\tb"),
         {0, 200}},
        {"past the last stop", {30, 40}, 0, QStringLiteral("a\tb\tc\td"), {0, 30, 40, step}},
        {"no stops", {}, 0, QStringLiteral("a\tb"), {0, step}},
    };
    // The expected stops also rely on glyph widths: "a" must end before 30, and "a long piece"
    // between 5 and 200.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        canvas.tabbedTextOut(0, 7, c.text, c.tabs, c.origin);
        std::vector<int> xs;
        for (const auto& call : canvas.calls()) {
            EXPECT_EQ(call.from.y(), 7);
            xs.push_back(call.from.x());
        }
        // Comparing whole vectors also catches a missing or an extra piece.
        EXPECT_EQ(xs, c.xs);
    }
}

} // namespace
