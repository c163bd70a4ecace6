#pragma once
// TCanvas: the drawing surface of a window or a printer page as the program's
// drawing code sees it. Coordinates are device pixels, text is placed by the
// top of its cell, rectangles leave out their right and bottom edges and lines
// leave out their end point, so layouts measured for the Windows release's screens and
// pages come out the same. QPainterCanvas draws through a QPainter (a widget or
// a QPrinter page); RecordingCanvas keeps the calls so tests can check the
// geometry without looking at pixels.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

class TCanvas {
public:
    virtual ~TCanvas();

    // Font. The point size (or, with setFontHeight, the pixel height of the
    // characters without leading) is measured on the canvas's own device, so
    // the same size gives the same look on screen and on a printer page.
    const QFont& font() const { return font_; }
    void setFont(const QFont& font);
    QString fontName() const { return font_.family(); }
    void setFontName(const QString& name);
    int fontSize() const { return font_.pointSize(); }
    void setFontSize(int points);
    void setFontHeight(int pixels);
    bool fontBold() const { return font_.bold(); }
    void setFontBold(bool bold);
    // The colour text is drawn in.
    const QColor& fontColor() const { return fontColor_; }
    void setFontColor(const QColor& color) { fontColor_ = color; }

    // Fill colour of fillRect and rectangle.
    const QColor& brushColor() const { return brushColor_; }
    void setBrushColor(const QColor& color) { brushColor_ = color; }
    // Outline colour of rectangle and lines.
    const QColor& penColor() const { return penColor_; }
    void setPenColor(const QColor& color) { penColor_ = color; }

    // The rectangle filled with the brush, no outline.
    virtual void fillRect(const QRect& rect) = 0;
    // Brush fill and a one-pixel pen outline over (x1, y1) to (x2, y2),
    // the right column and bottom row left out.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    // A line in the pen colour from (x1, y1) up to but not including (x2, y2).
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    void moveTo(int x, int y) { penPos_ = QPoint(x, y); }
    // A line from the pen position; the pen ends at (x, y).
    void lineTo(int x, int y);
    QPoint penPos() const { return penPos_; }

    // The picture with its top left corner at (x, y), unscaled.
    virtual void draw(int x, int y, const QImage& image) = 0;
    // The text in the font, the top of its cell at y.
    virtual void textOut(int x, int y, const QString& text) = 0;
    // The dotted frame that marks the focused item of a list.
    virtual void drawFocusRect(const QRect& rect) = 0;

    // Text with its tab characters moved to the tab positions: tabs (in
    // pixels from origin, ascending) are the stops; one stop repeats at equal
    // distances; with none, or past the last of several, stops fall every
    // eight average character widths. The pieces between tabs go out through
    // textOut.
    void tabbedTextOut(int x, int y, const QString& text, const std::vector<int>& tabs, int origin);

    // Measures in the current font on this canvas's device.
    int textWidth(const QString& text) const;
    // The height of a line of text (ascent plus descent, no leading).
    int textHeight(const QString& text) const;
    int averageCharWidth() const;

protected:
    TCanvas();
    virtual QFontMetrics metrics() const = 0;

private:
    QFont font_;
    QColor fontColor_{Qt::black};
    QColor brushColor_{Qt::white};
    QColor penColor_{Qt::black};
    QPoint penPos_;
};

// Draws on whatever the painter paints on. The painter's own pen, brush and
// font are set per call, so the canvas may share it with other drawing code.
class QPainterCanvas : public TCanvas {
public:
    explicit QPainterCanvas(QPainter& painter);

    void fillRect(const QRect& rect) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void draw(int x, int y, const QImage& image) override;
    void textOut(int x, int y, const QString& text) override;
    void drawFocusRect(const QRect& rect) override;

protected:
    QFontMetrics metrics() const override;

private:
    QPainter& painter_;
};

// Keeps every drawing call with its arguments and the state in force, and
// measures text with the screen metrics of the font.
class RecordingCanvas : public TCanvas {
public:
    enum class Kind { FillRect, Rectangle, Line, Draw, TextOut, FocusRect };

    struct Call {
        Kind kind;
        QRect rect;   // FillRect, Rectangle (x1, y1 to x2, y2 exclusive), FocusRect
        QPoint from;  // Line start; Draw and TextOut position
        QPoint to;    // Line end
        QString text; // TextOut
        QImage image; // Draw
        QFont font;
        QColor fontColor;
        QColor brushColor;
        QColor penColor;
    };

    void fillRect(const QRect& rect) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void draw(int x, int y, const QImage& image) override;
    void textOut(int x, int y, const QString& text) override;
    void drawFocusRect(const QRect& rect) override;

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

protected:
    QFontMetrics metrics() const override;

private:
    Call& record(Kind kind);

    std::vector<Call> calls_;
};
