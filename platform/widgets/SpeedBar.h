#pragma once
// A tool bar of picture buttons grouped in sections, with items at stored
// positions, flat or raised buttons, dragging to another edge of its window,
// and a customisation window in which items are dragged onto and off the bar.

#include <QFlags>
#include <QPixmap>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <vector>

class TSpeedBar;

// One command button of a TSpeedBar. Its caption names it in the customisation
// window; on the bar it shows only its picture.
class TSpeedItem : public QToolButton {
    Q_OBJECT
public:
    TSpeedItem(TSpeedBar& bar, int section, const QString& name, const QString& caption,
               const QString& hint, const QPixmap& picture);

    const QString& name() const { return name_; }     // component name, e.g. "btnBackup"
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);          // also the accessible name
    const QString& hint() const { return hint_; }     // "short|long" as the program gives it
    void setHint(const QString& hint);                // tool tip: the part before "|"
    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    int section() const { return section_; }

private:
    QString name_;
    QString caption_;
    QString hint_;
    QPixmap picture_;
    int section_;
};

class TSpeedBar : public QWidget {
    Q_OBJECT
public:
    enum Option {
        sbAllowDrag = 0x1,      // the user may drag the bar to another edge of its window
        sbAllowResize = 0x2,
        sbFlatBtns = 0x4,       // flat buttons (else raised)
        sbGrayedBtns = 0x8,
        sbTransparentBtns = 0x10,
    };
    Q_DECLARE_FLAGS(Options, Option)

    // Where the bar stands in its window; the stored ordinals of the settings file.
    enum Position { alNone = 0, alTop = 1, alBottom = 2, alLeft = 3, alRight = 4, alClient = 5 };

    explicit TSpeedBar(QWidget* parent = nullptr);

    int addSection(const QString& caption);
    int sectionCount() const;
    QString sectionCaption(int section) const;

    // Adds an item shown at pos (relative to the bar).
    TSpeedItem* addItem(int section, const QString& name, const QString& caption,
                        const QString& hint, const QPixmap& picture, QPoint pos);
    TSpeedItem* item(const QString& name) const;
    const std::vector<TSpeedItem*>& items() const { return items_; }

    Options options() const { return options_; }
    void setOptions(Options options);

    Position position() const { return position_; }
    void setPosition(Position position);

    int btnWidth() const { return btnWidth_; }
    int btnHeight() const { return btnHeight_; }
    void setBtnSize(int width, int height);
    int btnOffsetHorz() const { return offsetHorz_; }
    int btnOffsetVert() const { return offsetVert_; }
    void setBtnOffsets(int horz, int vert);
    int version() const { return version_; }
    void setVersion(int v) { version_ = v; }

    // Opens the customisation window ("Customize Speedbar") beside the bar's
    // window; it stays open, above it, until closed.
    void customize(int helpContext = 0);
    QWidget* customizeWindow() const;

signals:
    // The customisation window was closed and the bar's window is active again.
    void customizeClosed();
    // The bar moved to another edge (the window relays out).
    void positionChanged();

private:
    friend class TSpeedItem;
    std::vector<QString> sections_;
    std::vector<TSpeedItem*> items_;
    Options options_ = Options(sbAllowDrag) | sbFlatBtns;
    Position position_ = alTop;
    int btnWidth_ = 23;
    int btnHeight_ = 22;
    int offsetHorz_ = 3;
    int offsetVert_ = 3;
    int version_ = 0;
    QWidget* customizeWindow_ = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TSpeedBar::Options)
