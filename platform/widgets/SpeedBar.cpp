/*
 * Lays picture buttons out along one edge of a window, wrapping them into further rows or columns
 * when the bar is short. Each item keeps a place on an unwrapped bar; wrap() works out the rows
 * for a given length and relayout() moves the widgets, leaving the places alone. Changes of place,
 * visibility, edge, button size, offsets or bar size therefore all end in relayout(). Dragging the
 * bar itself picks the nearest edge of its parent, and customize() opens at most one window at a
 * time for rearranging items.
 */
#include "platform/widgets/SpeedBar.h"

#include "platform/widgets/SpeedBarCustomize.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

namespace {

bool isVertical(TSpeedBar::Position p) {
    return p == TSpeedBar::alLeft || p == TSpeedBar::alRight;
}

} // namespace

// ---------------------------------------------------------------------------
// TSpeedItem

TSpeedItem::TSpeedItem(TSpeedBar& bar, int section, const QString& name, const QString& caption,
                       const QString& hint, const QIcon& picture)
    : QToolButton(&bar), bar_(bar), name_(name), section_(section) {
    setObjectName(name);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Speed buttons never take the focus from the window's controls.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(bar.options().testFlag(TSpeedBar::sbFlatBtns));
    setFixedSize(bar.btnWidth(), bar.btnHeight());
    setIconSize(QSize(16, 16));
    setCaption(caption);
    setHint(hint);
    setPicture(picture);
}

void TSpeedItem::setCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    emit changed();
}

// A hint of "Backup|Copies the data" gives the tool tip "Backup"; a hint with no separator is
// shown whole.
void TSpeedItem::setHint(const QString& hint) {
    hint_ = hint;
    setToolTip(hint.section(QLatin1Char('|'), 0, 0));
}

void TSpeedItem::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void TSpeedItem::setPicture(const QIcon& picture) {
    picture_ = picture;
    setIcon(picture);
    emit changed();
}

// ---------------------------------------------------------------------------
// TSpeedBar

const QStringList& TSpeedBar::optionNames() {
    static const QStringList names{QStringLiteral("sbAllowDrag"), QStringLiteral("sbAllowResize"),
                                   QStringLiteral("sbFlatBtns"), QStringLiteral("sbGrayedBtns"),
                                   QStringLiteral("sbTransparentBtns")};
    return names;
}

TSpeedBar::TSpeedBar(QWidget* parent) : QWidget(parent) {}

TSpeedBar::~TSpeedBar() {
    // The window is a child of the bar's window, which may outlive the bar.
    delete customizeWindow_.data();
}

// The index returned is the section number to pass to addItem. Sections are only appended, so it
// stays valid.
int TSpeedBar::addSection(const QString& caption) {
    sections_.push_back(caption);
    return static_cast<int>(sections_.size()) - 1;
}

int TSpeedBar::sectionCount() const {
    return static_cast<int>(sections_.size());
}

QString TSpeedBar::sectionCaption(int section) const {
    return section >= 0 && section < sectionCount() ? sections_[static_cast<size_t>(section)]
                                                    : QString();
}

TSpeedItem* TSpeedBar::addItem(int section, const QString& name, const QString& caption,
                               const QString& hint, const QIcon& picture, QPoint pos) {
    auto* item = new TSpeedItem(*this, section, name, caption, hint, picture);
    items_.push_back(item);
    // The place must be known and the item shown before relayout(), which skips hidden items and
    // positions the rest from their places.
    item->place_ = pos;
    item->show();
    relayout();
    return item;
}

// Ignores case and returns the first match in the order the items were added, or nullptr. addItem
// does not refuse a name already in use.
TSpeedItem* TSpeedBar::item(const QString& name) const {
    for (TSpeedItem* it : items_)
        if (it->name().compare(name, Qt::CaseInsensitive) == 0)
            return it;
    return nullptr;
}

void TSpeedBar::showItemAt(TSpeedItem* item, QPoint pos) {
    item->place_ = QPoint(std::max(pos.x(), offsetHorz_), std::max(pos.y(), offsetVert_));
    item->show();
    item->raise();
    relayout();
}

// Turns a position on the wrapped bar back into a place on the unwrapped one. Suppose a top bar
// has default sizes and its second row is shifted by 46: a drop at (10, 30) falls in row (30 - 3)
// / 25 = 1, so the place becomes (10 + 46, 30 - 25) = (56, 5). Positions above the first row or
// below the last are counted to that row.
void TSpeedBar::dropItemAt(TSpeedItem* item, QPoint pos) {
    const bool vertical = isVertical(position_);
    int along = vertical ? pos.y() : pos.x();
    int across = vertical ? pos.x() : pos.y();
    const Wrap w = wrap(vertical ? height() : width());
    if (!w.shift.empty()) {
        const int start = vertical ? offsetHorz_ : offsetVert_;
        const int row =
            std::clamp((across - start) / lineStep(), 0, static_cast<int>(w.shift.size()) - 1);
        along += w.shift[static_cast<size_t>(row)];
        across -= row * lineStep();
    }
    showItemAt(item, vertical ? QPoint(across, along) : QPoint(along, across));
}

// The place is kept, so the item can later be shown again where it stood; the items after it do
// not close up, though they may wrap differently.
void TSpeedBar::hideItem(TSpeedItem* item) {
    item->hide();
    relayout();
}

int TSpeedBar::lineStep() const {
    return isVertical(position_) ? btnWidth_ + offsetHorz_ : btnHeight_ + offsetVert_;
}

// Works on places alone and moves nothing, so it can also be asked about a length the bar does not
// have. With default sizes, items at 3, 26, 49 and 72 and a length of 60, the third would end at
// 72, so it starts row 1 with shift 49 - 3 = 46; the fourth then stands at 26 and fits.
TSpeedBar::Wrap TSpeedBar::wrap(int length) const {
    const bool vertical = isVertical(position_);
    const auto along = [vertical](const TSpeedItem* it) {
        return vertical ? it->place_.y() : it->place_.x();
    };
    const int size = vertical ? btnHeight_ : btnWidth_;
    const int start = vertical ? offsetVert_ : offsetHorz_;
    std::vector<TSpeedItem*> shown;
    // isHidden() rather than isVisible(): items on a bar whose window is not yet on screen must
    // still be counted.
    for (TSpeedItem* it : items_)
        if (!it->isHidden())
            shown.push_back(it);
    // The wrapping below needs ascending places, while items_ is in order of adding. Items at
    // equal places keep that order.
    std::stable_sort(shown.begin(), shown.end(),
                     [&](const TSpeedItem* a, const TSpeedItem* b) { return along(a) < along(b); });
    Wrap w;
    w.shift.push_back(0);
    for (TSpeedItem* it : shown) {
        // An item that would run past the end starts the next row, and the
        // items after it keep their distances from it there.
        if (length > 0 && along(it) - w.shift.back() + size > length &&
            along(it) - w.shift.back() > start)
            w.shift.push_back(along(it) - start);
        w.lineOf.emplace_back(it, static_cast<int>(w.shift.size()) - 1);
    }
    return w;
}

// Two rows on a horizontal bar with default sizes need 29 + 1 * 25 = 54 pixels.
int TSpeedBar::thicknessFor(int length) const {
    return thickness_ + (static_cast<int>(wrap(length).shift.size()) - 1) * lineStep();
}

void TSpeedBar::relayout() {
    const bool vertical = isVertical(position_);
    const Wrap w = wrap(vertical ? height() : width());
    for (const auto& [it, row] : w.lineOf) {
        const int shift = w.shift[static_cast<size_t>(row)];
        const int across = row * lineStep();
        it->move(vertical ? it->place_ + QPoint(across, -shift)
                          : it->place_ + QPoint(-shift, across));
    }
}

void TSpeedBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

// Only the flat style is applied to the items here; sbAllowDrag is read when the mouse is pressed
// and released.
void TSpeedBar::setOptions(Options options) {
    options_ = options;
    for (TSpeedItem* it : items_)
        it->setAutoRaise(options.testFlag(sbFlatBtns));
}

void TSpeedBar::setPosition(Position position) {
    if (position == position_)
        return;
    // Places are swapped only when the direction turns: (49, 3) on a top bar becomes (3, 49) on a
    // left one, while top to bottom leaves them as they are.
    if (isVertical(position) != isVertical(position_))
        for (TSpeedItem* it : items_)
            it->place_ = it->place_.transposed();
    position_ = position;
    relayout();
    // Emitted last, so that handlers find the new edge and places already set.
    emit positionChanged();
}

void TSpeedBar::setBtnSize(int width, int height) {
    btnWidth_ = width;
    btnHeight_ = height;
    for (TSpeedItem* it : items_)
        it->setFixedSize(width, height);
    relayout();
}

void TSpeedBar::setBtnOffsets(int horz, int vert) {
    offsetHorz_ = horz;
    offsetVert_ = vert;
    relayout();
}

void TSpeedBar::customize() {
    if (customizeWindow_) {
        customizeWindow_->show();
        customizeWindow_->raise();
        customizeWindow_->activateWindow();
        return;
    }
    customizeWindow_ = new TSpeedbarCustomize(*this);
    // Beside the bar's window: to its right when that fits on its screen, else
    // to its left, else over it.
    const QRect frame = window()->frameGeometry();
    const QScreen* screen = window()->screen();
    const QRect avail = screen ? screen->availableGeometry() : QRect();
    const int w = customizeWindow_->width();
    int x = frame.right() + 1;
    // QRect::right() is the last pixel inside, hence the + 1. On a screen 1920 wide, a frame from
    // 800 to 1599 and a window 420 wide give 1600 + 420 = 2020, which is too far, so x becomes 800
    // - 420 = 380.
    if (!avail.isNull() && x + w > avail.right() + 1)
        x = frame.left() - w >= avail.left() ? frame.left() - w : frame.left();
    customizeWindow_->move(x, frame.top());
    customizeWindow_->show();
    customizeWindow_->raise();
    customizeWindow_->activateWindow();
}

QWidget* TSpeedBar::customizeWindow() const {
    return customizeWindow_.data();
}

// In a parent of 800 by 600, the point (790, 300) is 300 from top and bottom, 790 from the left
// and 10 from the right, so alRight wins. A point outside gives a negative distance, which favours
// the edge it passed. Ties go to the earlier entry.
TSpeedBar::Position TSpeedBar::edgeNearest(QPoint globalPos) const {
    const QWidget* host = parentWidget();
    if (!host)
        return position_;
    const QPoint p = host->mapFromGlobal(globalPos);
    const struct {
        Position edge;
        int distance;
    } edges[] = {{alTop, p.y()},
                 {alBottom, host->height() - p.y()},
                 {alLeft, p.x()},
                 {alRight, host->width() - p.x()}};
    Position best = alTop;
    int bestDistance = edges[0].distance;
    for (const auto& e : edges)
        if (e.distance < bestDistance) {
            best = e.edge;
            bestDistance = e.distance;
        }
    return best;
}

void TSpeedBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && options_.testFlag(sbAllowDrag)) {
        dragPressed_ = true;
        dragStart_ = event->globalPosition().toPoint();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TSpeedBar::mouseMoveEvent(QMouseEvent* event) {
    // Small movements during a click do not count as a drag; the bar itself stays put until the
    // release.
    if (dragPressed_ && !dragging_ &&
        (event->globalPosition().toPoint() - dragStart_).manhattanLength() >=
            QApplication::startDragDistance()) {
        dragging_ = true;
        setCursor(Qt::SizeAllCursor);
    }
    QWidget::mouseMoveEvent(event);
}

void TSpeedBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragPressed_) {
        // The state is cleared before setPosition(), whose signal runs other code. A press that
        // never became a drag leaves the edge unchanged.
        const bool moved = dragging_;
        dragPressed_ = dragging_ = false;
        unsetCursor();
        if (moved && options_.testFlag(sbAllowDrag))
            setPosition(edgeNearest(event->globalPosition().toPoint()));
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
