#include "platform/widgets/SpeedBar.h"

#include "platform/widgets/SpeedBarCustomize.h"

#include <QApplication>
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
                       const QString& hint, const QPixmap& picture)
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

void TSpeedItem::setHint(const QString& hint) {
    hint_ = hint;
    setToolTip(hint.section(QLatin1Char('|'), 0, 0));
}

void TSpeedItem::setPicture(const QPixmap& picture) {
    picture_ = picture;
    setIcon(QIcon(picture));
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
                               const QString& hint, const QPixmap& picture, QPoint pos) {
    auto* item = new TSpeedItem(*this, section, name, caption, hint, picture);
    items_.push_back(item);
    item->move(pos);
    item->show();
    return item;
}

TSpeedItem* TSpeedBar::item(const QString& name) const {
    for (TSpeedItem* it : items_)
        if (it->name().compare(name, Qt::CaseInsensitive) == 0)
            return it;
    return nullptr;
}

void TSpeedBar::showItemAt(TSpeedItem* item, QPoint pos) {
    item->move(std::max(pos.x(), offsetHorz_), std::max(pos.y(), offsetVert_));
    item->show();
    item->raise();
}

void TSpeedBar::setOptions(Options options) {
    options_ = options;
    for (TSpeedItem* it : items_)
        it->setAutoRaise(options.testFlag(sbFlatBtns));
}

void TSpeedBar::setPosition(Position position) {
    if (position == position_)
        return;
    if (isVertical(position) != isVertical(position_))
        for (TSpeedItem* it : items_)
            it->move(it->y(), it->x());
    position_ = position;
    emit positionChanged();
}

void TSpeedBar::setBtnSize(int width, int height) {
    btnWidth_ = width;
    btnHeight_ = height;
    for (TSpeedItem* it : items_)
        it->setFixedSize(width, height);
}

void TSpeedBar::setBtnOffsets(int horz, int vert) {
    offsetHorz_ = horz;
    offsetVert_ = vert;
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
