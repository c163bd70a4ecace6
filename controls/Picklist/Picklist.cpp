#include "controls/Picklist/Picklist.h"

#include "platform/ansi/AnsiQt.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/widgets/Contrast.h"

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace {

bool lessText(const std::string& a, const std::string& b) {
    return ansi::compareText(a, b) < 0;
}

// The check mark drawn before the selected line: W white, B black, G grey.
// clang-format off
constexpr const char* kCheckMarkRows[12] = {
    "WWWWWWWWWWWB",
    "WWWWWWWWWWBB",
    "WWWWWWWWWBBB",
    "WWWWWWWWBBBG",
    "WWWWWWWBBBGG",
    "WWWWWWBBBGGW",
    "BWWWWBBBGGWW",
    "BBWWBBBGGWWW",
    "BBBWBBGGWWWW",
    "WBBBBGGWWWWW",
    "WBBBBGWWWWWW",
    "WWBBGWWWWWWW",
};
// clang-format on

QImage makeCheckMark() {
    QImage image(12, 12, QImage::Format_RGB32);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const char c = kCheckMarkRows[y][x];
            image.setPixel(x, y,
                           c == 'B'   ? qRgb(0, 0, 0)
                           : c == 'G' ? qRgb(128, 128, 128)
                                      : qRgb(255, 255, 255));
        }
    return image;
}

// A screen reader reads the columns of a line, not its tab characters.
QString spokenText(const std::string& line) {
    QString out;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        const std::string_view column =
            std::string_view(line).substr(start, tab == std::string::npos ? tab : tab - start);
        if (!column.empty()) {
            if (!out.isEmpty())
                out += QStringLiteral(", ");
            out += ansi::toQString(column);
        }
        if (tab == std::string::npos)
            return out;
        start = tab + 1;
    }
}

} // namespace

// The lines of the list. A list of 32,767 contacts is filled in one go and
// redrawn a screenful at a time, so the model hands out text only for the
// rows asked for and tells the view of a whole refill with a single reset.
class PickListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const std::vector<std::string>& lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const std::string& line = lines_[static_cast<size_t>(index.row())];
        if (role == Qt::DisplayRole)
            return ansi::toQString(line);
        if (role == Qt::AccessibleTextRole)
            return spokenText(line);
        return {};
    }

    // Between beginBatch and endBatch lines are appended without telling the
    // view line by line; endBatch sorts them when asked and resets the view.
    void beginBatch() {
        beginResetModel();
        batch_ = true;
    }
    void endBatch(bool sort) {
        if (sort)
            std::sort(lines_.begin(), lines_.end(), lessText);
        batch_ = false;
        endResetModel();
    }

    void clear() {
        if (batch_) {
            lines_.clear();
            return;
        }
        beginResetModel();
        lines_.clear();
        endResetModel();
    }

    void append(const std::string& line) { insertAt(lines_.size(), line); }

    void insertSorted(const std::string& line) {
        const auto at = std::upper_bound(lines_.begin(), lines_.end(), line, lessText);
        insertAt(static_cast<size_t>(at - lines_.begin()), line);
    }

    void sortAll() {
        beginResetModel();
        std::sort(lines_.begin(), lines_.end(), lessText);
        endResetModel();
    }

private:
    void insertAt(size_t at, const std::string& line) {
        if (batch_) {
            lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
            return;
        }
        const int row = static_cast<int>(at);
        beginInsertRows(QModelIndex(), row, row);
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
        endInsertRows();
    }

    std::vector<std::string> lines_;
    bool batch_ = false;
};

// Paints each visible line through the list's own drawing on a canvas over
// the view's painter.
class PickListDelegate : public QAbstractItemDelegate {
public:
    explicit PickListDelegate(TPickList* list) : QAbstractItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setClipRect(option.rect, Qt::IntersectClip);
        QPainterCanvas canvas(*painter);
        list_->drawItem(canvas, index.row(), option.rect,
                        option.state.testFlag(QStyle::State_Selected),
                        option.state.testFlag(QStyle::State_HasFocus));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(1, list_->selectedStyle() == TPickList::psStandard
                            ? list_->fontMetrics().height()
                            : list_->itemHeight());
    }

    void changed() { emit sizeHintChanged(QModelIndex()); }

private:
    TPickList* list_;
};

TPickList::TPickList(QWidget* parent)
    : QListView(parent), model_(new PickListModel(this)), delegate_(new PickListDelegate(this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    // A list box clips its lines at its right edge; it does not scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setColor(palette().color(QPalette::Base));
}

TPickList::~TPickList() = default;

void TPickList::clear() {
    model_->clear();
}

int TPickList::count() const {
    return model_->rowCount();
}

const std::string& TPickList::item(int index) const {
    return model_->lines().at(static_cast<size_t>(index));
}

void TPickList::add(const std::string& line) {
    if (sorted_ && updateDepth_ == 0)
        model_->insertSorted(line);
    else
        model_->append(line);
}

void TPickList::beginUpdate() {
    if (updateDepth_++ == 0)
        model_->beginBatch();
}

void TPickList::endUpdate() {
    if (updateDepth_ > 0 && --updateDepth_ == 0)
        model_->endBatch(sorted_);
}

void TPickList::setSorted(bool sorted) {
    if (sorted == sorted_)
        return;
    sorted_ = sorted;
    if (sorted_ && updateDepth_ == 0)
        model_->sortAll();
}

int TPickList::itemIndex() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TPickList::setItemIndex(int index) {
    if (index < 0 || index >= count()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex at = model_->index(index);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at);
}

QString TPickList::tabStops() const {
    QString out;
    for (size_t i = 0; i < tabStops_.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(';');
        out += tabStops_[i];
    }
    return out;
}

void TPickList::setTabStops(const QString& text) {
    tabStops_.clear();
    tabStopWidths_.clear();
    if (text.isEmpty())
        return;
    auto addPart = [this](const QString& part) {
        const std::optional<int> value = rtl::tryStrToInt(ansi::fromQString(part));
        if (!value)
            throw rtl::Exception(
                QCoreApplication::translate("controls", "%1 is an invalid tab stop")
                    .arg(part)
                    .toStdString());
        tabStops_.push_back(part);
        tabStopWidths_.push_back(*value);
    };
    QString part;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(';') && i > 0) {
            addPart(part);
            part.clear();
        } else {
            part += text[i];
        }
    }
    addPart(part);
    viewport()->update();
}

// Windows, where Orvandy's Windows release ran, took a scalable font's average
// width from the font's own metrics table, where fonts of its day held the
// average of the lower-case letters and the blank weighted by how often each
// occurs in English text.
// Later fonts hold the average of every glyph there, which for the same widths
// comes out a third wider (1208/2048 em against 904/2048 em for the list's
// font), and that is what Qt reports. So the weighted average is measured here
// from the font's own unhinted advances.
int TPickList::averageCharWidth(const QFont& font) {
    struct Weight {
        char ch;
        int weight; // per thousand characters
    };
    static constexpr Weight kWeights[] = {
        {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20},  {'g', 14},
        {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},  {'l', 35},  {'m', 20},  {'n', 56},
        {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49}, {'s', 56},  {'t', 71},  {'u', 31},
        {'v', 10}, {'w', 18}, {'x', 3},  {'y', 18}, {'z', 2},   {' ', 166},
    };
    const QRawFont raw = QRawFont::fromFont(font);
    QString chars;
    for (const Weight& w : kWeights)
        chars += QLatin1Char(w.ch);
    const QList<quint32> glyphs =
        raw.isValid() ? raw.glyphIndexesForString(chars) : QList<quint32>();
    if (glyphs.size() != chars.size() || glyphs.contains(0u))
        return QFontMetrics(font).averageCharWidth();
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    double sum = 0;
    for (qsizetype i = 0; i < advances.size(); ++i)
        sum += advances[i].x() * kWeights[i].weight;
    return std::max(1, static_cast<int>(std::lround(sum / 1000)));
}

std::vector<int> TPickList::tabPositions() const {
    const int average = averageCharWidth(font());
    std::vector<int> positions;
    positions.reserve(tabStopWidths_.size());
    for (int n : tabStopWidths_)
        positions.push_back(n * average);
    return positions;
}

void TPickList::setSelectedStyle(TSelectedStyle style) {
    if (style == style_)
        return;
    style_ = style;
    if (style_ == psBoldText && !checkMark_)
        checkMark_ = std::make_unique<QImage>(makeCheckMark());
    relayout();
}

void TPickList::setUseTabStops(bool use) {
    if (use == useTabStops_)
        return;
    useTabStops_ = use;
    viewport()->update();
}

void TPickList::setItemHeight(int height) {
    if (height == itemHeight_)
        return;
    itemHeight_ = height;
    relayout();
}

void TPickList::setColor(const QColor& color) {
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
    viewport()->update();
}

void TPickList::relayout() {
    delegate_->changed();
    viewport()->update();
}

// ---------------------------------------------------------------------------
// Drawing

void TPickList::drawText(TCanvas& canvas, int x, int y, const std::string& line) {
    const QString text = ansi::toQString(line);
    // Tab origin 0: the columns line up from the list's left edge, whatever
    // the mark drawn before the text.
    if (useTabStops_)
        canvas.tabbedTextOut(x, y, text, tabPositions(), 0);
    else
        canvas.textOut(x, y, text);
}

void TPickList::drawItem(TCanvas& canvas, int index, const QRect& rect, bool selected,
                         bool focused) {
    const std::string& line = item(index);
    // The palette's text, unless the list's own colour (the white or yellow
    // pages under a dark theme) needs another to be read.
    const QColor textColor =
        contrast::readableOn(color_, {palette().color(QPalette::Text), Qt::black});
    const int left = rect.left();
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    canvas.setFont(font());

    switch (style_) {
    case psStandard:
    case psOwnerDraw:
        canvas.setBrushColor(selected ? palette().color(QPalette::Highlight) : color_);
        canvas.setFontColor(selected ? palette().color(QPalette::HighlightedText) : textColor);
        canvas.setPenColor(canvas.fontColor());
        if (style_ == psOwnerDraw &&
            isSignalConnected(QMetaMethod::fromSignal(&TPickList::OnDrawItem))) {
            emit OnDrawItem(canvas, index, rect, selected);
        } else {
            canvas.fillRect(rect);
            drawText(canvas, left + 2, top, line);
        }
        break;
    case psCheckbox:
    case psBoldText:
        // Selection shows only through the mark, never through highlight colours.
        canvas.setBrushColor(color_);
        canvas.fillRect(rect);
        canvas.setFontColor(textColor);
        canvas.setPenColor(textColor);
        if (style_ == psCheckbox) {
            const int h = itemHeight_;
            canvas.rectangle(left + 2, top + 1, left + h, top + h - 1);
            if (selected) {
                canvas.moveTo(left + 2, top + 1);
                canvas.lineTo(left + h, top + h - 1);
                canvas.moveTo(left + h - 1, top + 1);
                canvas.lineTo(left + 1, top + h - 1);
            }
            drawText(canvas, left + h + 4, top, line);
        } else {
            canvas.setFontBold(selected);
            if (selected)
                canvas.draw(left + 1, top + (bottom - top - 12) / 2, *checkMark_);
            drawText(canvas, left + 15, top, line);
        }
        break;
    }

    if (focused) {
        canvas.setPenColor(canvas.fontColor());
        canvas.drawFocusRect(rect);
    }
}

// ---------------------------------------------------------------------------
// Selection by the user

void TPickList::userSelected() {
    emit OnClick();
    const int index = itemIndex();
    if (index != lastNotified_) {
        lastNotified_ = index;
        emit OnChange();
    }
}

void TPickList::mousePressEvent(QMouseEvent* event) {
    // Only the left button selects; a right click leaves the selection to the
    // context menu as it is.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
    if (indexAt(event->position().toPoint()).isValid())
        userSelected();
}

void TPickList::mouseMoveEvent(QMouseEvent* event) {
    const int before = itemIndex();
    QListView::mouseMoveEvent(event);
    if (event->buttons().testFlag(Qt::LeftButton) && itemIndex() != before)
        userSelected();
}

void TPickList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
    emit OnDblClick();
}

void TPickList::keyPressEvent(QKeyEvent* event) {
    const int before = itemIndex();
    // With no line highlighted (after a list build) the first arrow key
    // highlights the line under the caret, the first one when there is none,
    // rather than moving on from a line the user never saw marked.
    if (before < 0 && count() > 0 && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        const QModelIndex caret = currentIndex();
        setItemIndex(caret.isValid() ? caret.row() : 0);
        userSelected();
        return;
    }
    QListView::keyPressEvent(event);
    if (itemIndex() != before)
        userSelected();
}

QItemSelectionModel::SelectionFlags TPickList::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
    // A single-selection list box keeps a line selected: Ctrl with a click or
    // the space bar selects instead of clearing.
    QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
    if (flags.testFlag(QItemSelectionModel::Deselect))
        flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}
