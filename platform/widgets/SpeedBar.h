#pragma once
// A tool bar of picture buttons grouped in sections, with items at stored
// positions, flat or raised buttons, dragging to another edge of its window,
// and a customisation window in which items are dragged onto and off the bar.
//
// Dragging, both of the bar and in the customisation window, is done with
// plain mouse events (press, move, release) rather than Qt's drag and drop:
// the drags never leave the program, and plain events can be sent by a test
// on the offscreen platform exactly as the window system sends them.

#include <QFlags>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <utility>
#include <vector>

class TSpeedBar;
class TSpeedbarCustomize;

// One command button of a TSpeedBar. Its caption names it in the customisation
// window (and to screen readers); on the bar it shows only its picture.
class TSpeedItem : public QToolButton {
    Q_OBJECT
public:
    TSpeedItem(TSpeedBar& bar, int section, const QString& name, const QString& caption,
               const QString& hint, const QIcon& picture);

    const QString& name() const { return name_; } // component name, e.g. "btnBackup"
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);      // also the accessible name
    const QString& hint() const { return hint_; } // "short|long" as the program gives it
    void setHint(const QString& hint);            // tool tip: the part before "|"
    const QIcon& picture() const { return picture_; }
    void setPicture(const QIcon& picture);
    int section() const { return section_; }
    TSpeedBar& bar() const { return bar_; }
    // Where the item stands on a bar long enough for every item: the place the
    // settings file keeps. A bar too short for its items shows them wrapped
    // into further rows or columns.
    QPoint place() const { return place_; }

signals:
    // Caption or picture changed: the customisation window shows both.
    void changed();

protected:
    // An item given the focus (a window whose bar is its only way to a
    // command) is pressed by Enter as by the space bar.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TSpeedBar;
    TSpeedBar& bar_;
    QPoint place_;
    QString name_;
    QString caption_;
    QString hint_;
    QIcon picture_;
    int section_;
};

class TSpeedBar : public QWidget {
    Q_OBJECT
public:
    // Bit n is the set member of ordinal n in the settings file.
    enum Option {
        sbAllowDrag = 0x1, // the user may drag the bar to another edge of its window
        sbAllowResize = 0x2,
        sbFlatBtns = 0x4, // flat buttons (else raised)
        sbGrayedBtns = 0x8,
        sbTransparentBtns = 0x10,
    };
    Q_DECLARE_FLAGS(Options, Option)
    // The identifiers of the options, by bit number.
    static const QStringList& optionNames();

    // Where the bar stands in its window; the stored ordinals of the settings file.
    enum Position { alNone = 0, alTop = 1, alBottom = 2, alLeft = 3, alRight = 4, alClient = 5 };

    explicit TSpeedBar(QWidget* parent = nullptr);
    ~TSpeedBar() override;

    int addSection(const QString& caption);
    int sectionCount() const;
    QString sectionCaption(int section) const;

    // Adds an item shown at pos (relative to the bar).
    TSpeedItem* addItem(int section, const QString& name, const QString& caption,
                        const QString& hint, const QIcon& picture, QPoint pos);
    TSpeedItem* item(const QString& name) const;
    const std::vector<TSpeedItem*>& items() const { return items_; }
    // Shows item at the place pos (see TSpeedItem::place), raised to at least
    // the button offsets.
    void showItemAt(TSpeedItem* item, QPoint pos);
    // Shows item where it was dropped, at pos in the bar as it is shown.
    void dropItemAt(TSpeedItem* item, QPoint pos);
    void hideItem(TSpeedItem* item);

    Options options() const { return options_; }
    void setOptions(Options options);

    // Setting another edge moves the items across (left becomes top) when the
    // bar turns between horizontal and vertical.
    Position position() const { return position_; }
    void setPosition(Position position);

    // Height of a bar at the top or bottom, width of one at the left or right.
    int thickness() const { return thickness_; }
    void setThickness(int pixels) { thickness_ = pixels; }
    // The thickness the bar needs along an edge of length pixels so that every
    // shown item is whole on it: one more row or column of buttons for each
    // time the items run past the end.
    int thicknessFor(int length) const;

    int btnWidth() const { return btnWidth_; }
    int btnHeight() const { return btnHeight_; }
    void setBtnSize(int width, int height);
    int btnOffsetHorz() const { return offsetHorz_; }
    int btnOffsetVert() const { return offsetVert_; }
    void setBtnOffsets(int horz, int vert);
    int version() const { return version_; }
    void setVersion(int v) { version_ = v; }

    // Opens the customisation window ("Customize Speedbar") beside the bar's
    // window; it stays open, above it, until closed. Opening it again while it
    // is open brings it to the front.
    void customize();
    // The open customisation window, or nullptr.
    QWidget* customizeWindow() const;

signals:
    // The customisation window was closed and the bar's window is active again.
    void customizeClosed();
    // The bar moved to another edge (the window relays out).
    void positionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TSpeedbarCustomize;
    Position edgeNearest(QPoint globalPos) const;

    // The shown items wrapped onto a bar of the given length: for each row (or
    // column) the distance its items are moved back along the bar.
    struct Wrap {
        std::vector<std::pair<TSpeedItem*, int>> lineOf; // item, row
        std::vector<int> shift;                          // by row
    };
    Wrap wrap(int length) const;
    int lineStep() const;
    void relayout();

    std::vector<QString> sections_;
    std::vector<TSpeedItem*> items_;
    Options options_ = Options(sbAllowDrag) | sbFlatBtns;
    Position position_ = alTop;
    int thickness_ = 29;
    int btnWidth_ = 23;
    int btnHeight_ = 22;
    int offsetHorz_ = 3;
    int offsetVert_ = 3;
    int version_ = 0;
    bool dragPressed_ = false;
    bool dragging_ = false;
    QPoint dragStart_;
    QPointer<TSpeedbarCustomize> customizeWindow_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TSpeedBar::Options)
