/*
 * Lets the user put a bar's items on or off it by dragging, or with Insert and Delete. An event
 * filter on the whole application sees the mouse events: a press on an item or a list entry
 * records a possible drag, a move far enough starts it, and the release drops or hides the item
 * through the bar's own methods. Closing ends any drag, removes the filter, and clears the bar's
 * pointer to this window before telling the bar's listeners.
 */
#include "platform/widgets/SpeedBarCustomize.h"

#include "platform/widgets/SpeedBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace {

QListWidget* list(QWidget* parent, const char* name, const QString& heading, QGridLayout* grid,
                  int column) {
    auto* label = new QLabel(heading, parent);
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    // "&Categories:" becomes the accessible name "Categories"; the label keeps the ampersand,
    // which its buddy needs for the short cut.
    l->setAccessibleName(QString(heading).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    label->setBuddy(l);
    grid->addWidget(label, 0, column);
    grid->addWidget(l, 1, column);
    return l;
}

} // namespace

TSpeedbarCustomize::TSpeedbarCustomize(TSpeedBar& bar)
    : QWidget(bar.window(), Qt::Tool), bar_(bar) {
    setObjectName(QStringLiteral("SpeedbarCustomize"));
    setWindowTitle(QCoreApplication::translate("widgets", "Customize Speedbar"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* grid = new QGridLayout(this);
    lstCategories = list(this, "lstCategories",
                         QCoreApplication::translate("widgets", "&Categories:"), grid, 0);
    lstButtons = list(this, "lstButtons",
                      QCoreApplication::translate("widgets", "&Available buttons:"), grid, 1);
    lstButtons->setIconSize(QSize(16, 16));
    lstButtons->setAccessibleDescription(QCoreApplication::translate(
        "widgets", "Insert: put the button on the tool bar; Delete: take it off"));
    lblHint = new QLabel(QCoreApplication::translate(
                             "widgets", "To add command buttons, drag and drop buttons onto the "
                                        "SpeedBar. To remove command buttons, drag them off of "
                                        "the SpeedBar."),
                         this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setWordWrap(true);
    lblHint->setAccessibleName(lblHint->text());
    grid->addWidget(lblHint, 2, 0, 1, 2);
    btnClose = new QPushButton(QCoreApplication::translate("widgets", "Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAccessibleName(QCoreApplication::translate("widgets", "Close"));
    btnClose->setDefault(true);
    grid->addWidget(btnClose, 3, 1, Qt::AlignRight);
    resize(420, 300);

    for (int s = 0; s < bar.sectionCount(); ++s)
        lstCategories->addItem(bar.sectionCaption(s));
    connect(lstCategories, &QListWidget::currentRowChanged, this,
            [this](int row) { showSection(row); });
    // Only items already on the bar's list are connected, so one added while the window is open
    // does not refresh it when it changes.
    for (TSpeedItem* item : bar.items())
        connect(item, &TSpeedItem::changed, this,
                [this] { showSection(lstCategories->currentRow()); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // Comes after the connections, so that choosing the first category also fills the list of
    // buttons.
    lstCategories->setCurrentRow(0);

    // Presses on the list and on the bar's buttons, and the moves and release
    // that follow them wherever the pointer goes.
    qApp->installEventFilter(this);
}

// Also covers a window deleted without being closed, as the bar's destructor does. After a close,
// dragging_ is already false, so the cursor is not restored twice.
TSpeedbarCustomize::~TSpeedbarCustomize() {
    qApp->removeEventFilter(this);
    if (dragging_)
        QApplication::restoreOverrideCursor();
}

void TSpeedbarCustomize::showSection(int section) {
    lstButtons->clear();
    for (TSpeedItem* item : bar_.items()) {
        if (item->section() != section)
            continue;
        auto* entry = new QListWidgetItem(item->picture(), item->caption(), lstButtons);
        // The name is stored rather than a pointer, and is looked up again when the entry is used.
        // Captions may repeat, so they would not do as a key.
        entry->setData(Qt::UserRole, item->name());
    }
}

void TSpeedbarCustomize::beginDrag(TSpeedItem* item, QPoint globalPos, QPoint hotSpot,
                                   bool fromBar) {
    // Override cursors are stacked in Qt, so a drag left unfinished must restore its own before
    // another can set one.
    cancelDrag();
    dragItem_ = item;
    dragStart_ = globalPos;
    hotSpot_ = hotSpot;
    dragFromBar_ = fromBar;
}

void TSpeedbarCustomize::cancelDrag() {
    if (dragging_)
        QApplication::restoreOverrideCursor();
    dragging_ = false;
    dragItem_ = nullptr;
}

void TSpeedbarCustomize::endDrag(QPoint globalPos) {
    // Taken before cancelDrag(), which clears both the item and the dragging state. The pointer is
    // null if the item was deleted during the drag, and then nothing is dropped; nor is it after a
    // press that did not move far enough.
    TSpeedItem* item = dragItem_;
    const bool dropped = dragging_ && item;
    cancelDrag();
    if (!dropped)
        return;
    const QPoint local = bar_.mapFromGlobal(globalPos);
    if (bar_.isVisible() && bar_.rect().contains(local)) {
        // The whole button stays on the bar.
        const QPoint at = local - hotSpot_;
        // Limits only the right and bottom sides. On a bar of 200 by 29 with default buttons, a
        // top-left corner at (190, 20) becomes (177, 7).
        bar_.dropItemAt(item, QPoint(std::min(at.x(), bar_.width() - bar_.btnWidth()),
                                     std::min(at.y(), bar_.height() - bar_.btnHeight())));
    } else if (dragFromBar_) {
        // A list entry released away from the bar changes nothing; only a button that came from
        // the bar is taken off.
        bar_.hideItem(item);
    }
}

bool TSpeedbarCustomize::eventFilter(QObject* watched, QEvent* event) {
    // Only events delivered to widgets: the window system's window objects see
    // the same mouse events first, and the widgets must still get them.
    if (closed_ || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* me = static_cast<QMouseEvent*>(event);
    const QPoint global = me->globalPosition().toPoint();
    auto* barItem = qobject_cast<TSpeedItem*>(watched);
    // Items of another bar are treated as ordinary widgets and keep working.
    if (barItem && &barItem->bar() != &bar_)
        barItem = nullptr;

    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (barItem) {
            // No command runs from the bar while it is being customised.
            if (me->button() == Qt::LeftButton)
                beginDrag(barItem, global, me->position().toPoint(), true);
            return true;
        }
        // An item view gets its mouse events on its viewport, and itemAt() expects viewport
        // coordinates. The press is passed on afterwards, so the list still selects the entry. The
        // hot spot is the middle of a button, as the entry itself has another size.
        if (watched == lstButtons->viewport() && me->button() == Qt::LeftButton) {
            if (QListWidgetItem* entry = lstButtons->itemAt(me->position().toPoint()))
                if (TSpeedItem* item = bar_.item(entry->data(Qt::UserRole).toString()))
                    beginDrag(item, global, QPoint(bar_.btnWidth() / 2, bar_.btnHeight() / 2),
                              false);
        }
        break;
    case QEvent::MouseMove:
        // Compared in global coordinates, since the moves may be delivered to a different widget
        // from the one pressed.
        if (dragItem_ && (me->buttons() & Qt::LeftButton)) {
            if (!dragging_ &&
                (global - dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
                dragging_ = true;
                QApplication::setOverrideCursor(Qt::DragMoveCursor);
            }
            // Once a drag is under way the moves are withheld, so the list does not change its
            // selection as the pointer crosses it.
            if (dragging_)
                return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (dragItem_ && me->button() == Qt::LeftButton) {
            const bool fromBar = dragFromBar_;
            endDrag(global);
            // The button never saw the press, so its release is withheld too. A drag from the list
            // passes the release on, because the list did get the press.
            if (fromBar)
                return true;
        }
        if (barItem)
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TSpeedbarCustomize::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Without a mouse to drag with: Insert puts the chosen button back on the
    // bar at its place, Delete takes it off.
    if ((key == Qt::Key_Insert || key == Qt::Key_Delete) && event->modifiers() == Qt::NoModifier &&
        lstButtons->hasFocus() && lstButtons->currentItem()) {
        // The name may no longer match an item; the key then does nothing but still counts as
        // handled.
        if (TSpeedItem* item =
                bar_.item(lstButtons->currentItem()->data(Qt::UserRole).toString())) {
            if (key == Qt::Key_Insert)
                bar_.showItemAt(item, item->place());
            else
                bar_.hideItem(item);
        }
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) &&
        event->modifiers() == Qt::NoModifier) {
        btnClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TSpeedbarCustomize::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (closed_)
        return;
    // Set before anything else, so that a second close event does not emit customizeClosed again.
    closed_ = true;
    qApp->removeEventFilter(this);
    cancelDrag();
    // Cleared before the signal, so that a handler calling customize() gets a new window instead
    // of raising this one, which is about to be deleted.
    bar_.customizeWindow_ = nullptr;
    if (QWidget* w = bar_.window(); w && w->isVisible())
        w->activateWindow();
    emit bar_.customizeClosed();
}
