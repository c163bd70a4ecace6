#pragma once
// The customisation window of a TSpeedBar: its sections, the items of the
// chosen section, and dragging items onto the bar (shown at the drop place) or
// buttons off it (hidden). A tool window of the bar's window, so it stays
// above it; it is not modal, and it goes away when closed.
//
// While it is open the bar's buttons do not run their commands: a press on
// one starts dragging it instead.

#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class TSpeedBar;
class TSpeedItem;

class TSpeedbarCustomize : public QWidget {
    Q_OBJECT
public:
    explicit TSpeedbarCustomize(TSpeedBar& bar);
    ~TSpeedbarCustomize() override;

    QListWidget* lstCategories = nullptr; // "&Categories:"
    QListWidget* lstButtons = nullptr;    // "&Available buttons:"
    QPushButton* btnClose = nullptr;
    QLabel* lblHint = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Close is the window's default button: Enter presses it, as does Escape.
    // Insert and Delete in the list of buttons put one on the bar and take it off.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSection(int section);
    void beginDrag(TSpeedItem* item, QPoint globalPos, QPoint hotSpot, bool fromBar);
    void endDrag(QPoint globalPos);
    void cancelDrag();

    TSpeedBar& bar_;
    QPointer<TSpeedItem> dragItem_;
    QPoint dragStart_;
    QPoint hotSpot_; // where the pointer holds the button, from its top-left
    bool dragFromBar_ = false;
    bool dragging_ = false;
    bool closed_ = false;
};
