/*
 * Drawing is split between a base that holds state and does the arithmetic and two subclasses that
 * carry the result out. Setters change only the base's state; a subclass reads it when a drawing
 * call comes. Text is measured through the virtual metrics(), and lineTo and tabbedTextOut are
 * built on the virtual line and textOut, so painting and recording share one geometry.
 */
#include "platform/printer/Canvas.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::setFont(const QFont& font) {
    font_ = font;
}

void TCanvas::setFontName(const QString& name) {
    font_.setFamily(name);
}

void TCanvas::setFontSize(int points) {
    font_.setPointSize(points);
}

void TCanvas::setFontHeight(int pixels) {
    font_.setPixelSize(pixels);
}

void TCanvas::setFontBold(bool bold) {
    font_.setBold(bold);
}

void TCanvas::lineTo(int x, int y) {
    line(penPos_.x(), penPos_.y(), x, y);
    penPos_ = QPoint(x, y);
}

int TCanvas::textWidth(const QString& text) const {
    return metrics().horizontalAdvance(text);
}

int TCanvas::textHeight(const QString&) const {
    const QFontMetrics m = metrics();
    return m.ascent() + m.descent();
}

int TCanvas::averageCharWidth() const {
    return metrics().averageCharWidth();
}

void TCanvas::tabbedTextOut(int x, int y, const QString& text, const std::vector<int>& tabs,
                            int origin) {
    // At least 1, since nextStop divides by it.
    const int defaultStep = std::max(1, 8 * averageCharWidth());
    // A single stop of zero or less would never move the text on.
    const int step = tabs.size() == 1 && tabs.front() > 0 ? tabs.front() : defaultStep;
    const bool repeating = tabs.size() <= 1;

    // Gives the first stop strictly right of at, so text ending exactly on a stop moves to the
    // next one. The list is searched in order, which is why it must ascend; once used up,
    // defaultStep takes over.
    auto nextStop = [&](int at) {
        if (!repeating) {
            for (int stop : tabs)
                if (origin + stop > at)
                    return origin + stop;
        }
        // Stops at origin + k * step, k from 1; the first one right of the text.
        const int past = at - origin;
        // With step 50 and origin 0, text ending at 60 gives 60 / 50 + 1 = 2, the stop at 100.
        // Text left of the origin goes to the first stop.
        const int k = past < 0 ? 1 : past / step + 1;
        return origin + k * step;
    };

    qsizetype start = 0;
    for (;;) {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'), start);
        const QString piece = text.mid(start, tab < 0 ? -1 : tab - start);
        // Leading or doubled tabs give empty pieces: nothing is drawn, yet x still moves on.
        if (!piece.isEmpty()) {
            textOut(x, y, piece);
            x += textWidth(piece);
        }
        if (tab < 0)
            break;
        x = nextStop(x);
        start = tab + 1;
    }
}

// ---------------------------------------------------------------------------

QPainterCanvas::QPainterCanvas(QPainter& painter) : painter_(painter) {
    setFont(painter.font());
}

QFontMetrics QPainterCanvas::metrics() const {
    return QFontMetrics(font(), painter_.device());
}

void QPainterCanvas::fillRect(const QRect& rect) {
    painter_.fillRect(rect, brushColor());
}

void QPainterCanvas::rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    painter_.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), brushColor());
    painter_.setPen(QPen(penColor(), 0));
    // A brush left on the painter would otherwise paint over the fill just made.
    painter_.setBrush(Qt::NoBrush);
    // The outline of a w by h QRect covers w + 1 by h + 1 pixels.
    painter_.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

// The longer axis steps back one pixel and the other by its share, rounded to nearest. From (0, 0)
// to (10, 4), major is 10: x gives 30 / 20 = 1 and y 18 / 20 = 0, so the last pixel is (9, 4). The
// half added takes the distance's sign because integer division cuts towards zero.
void QPainterCanvas::line(int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int major = std::max(std::abs(dx), std::abs(dy));
    if (major == 0)
        return;
    // QPainter draws the end point too; stop one step short of it along
    // the line, as the pixel-exact pictures of the program expect.
    const int endX = x2 - (dx * 2 + (dx < 0 ? -major : major)) / (2 * major);
    const int endY = y2 - (dy * 2 + (dy < 0 ? -major : major)) / (2 * major);
    painter_.setPen(QPen(penColor(), 0));
    painter_.drawLine(x1, y1, endX, endY);
}

void QPainterCanvas::draw(int x, int y, const QImage& image) {
    painter_.drawImage(x, y, image);
}

void QPainterCanvas::textOut(int x, int y, const QString& text) {
    painter_.setFont(font());
    painter_.setPen(fontColor());
    painter_.drawText(x, y + QFontMetrics(font(), painter_.device()).ascent(), text);
}

void QPainterCanvas::drawFocusRect(const QRect& rect) {
    if (rect.isEmpty())
        return;
    QPen pen(penColor(), 0, Qt::DotLine);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(rect.adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------------------

QFontMetrics RecordingCanvas::metrics() const {
    return QFontMetrics(font());
}

// The reference points into calls_ and holds only until the next record, which may move the
// elements.
RecordingCanvas::Call& RecordingCanvas::record(Kind kind) {
    Call& c = calls_.emplace_back();
    c.kind = kind;
    c.font = font();
    c.fontColor = fontColor();
    c.brushColor = brushColor();
    c.penColor = penColor();
    return c;
}

void RecordingCanvas::fillRect(const QRect& rect) {
    record(Kind::FillRect).rect = rect;
}

void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2) {
    // QRect takes inclusive corners: (2, 1) to (16, 15) is kept as (2, 1) to (15, 14). Empty
    // rectangles are recorded too, where QPainterCanvas returns early.
    record(Kind::Rectangle).rect = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2) {
    Call& c = record(Kind::Line);
    c.from = QPoint(x1, y1);
    c.to = QPoint(x2, y2);
}

void RecordingCanvas::draw(int x, int y, const QImage& image) {
    Call& c = record(Kind::Draw);
    c.from = QPoint(x, y);
    c.image = image;
}

void RecordingCanvas::textOut(int x, int y, const QString& text) {
    Call& c = record(Kind::TextOut);
    c.from = QPoint(x, y);
    c.text = text;
}

void RecordingCanvas::drawFocusRect(const QRect& rect) {
    record(Kind::FocusRect).rect = rect;
}
