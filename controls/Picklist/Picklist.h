#pragma once
// TPickList: a single-column list of Windows-1252 text lines that marks the
// selected line (bold and a check mark, or a crossed box) and lays the text out
// in columns at tab stops counted in average character widths from the list's
// left edge. Lines are kept sorted in the program's list collation when Sorted.

#include "platform/printer/Canvas.h"

#include <QColor>
#include <QImage>
#include <QListView>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class PickListModel;
class PickListDelegate;

class TPickList : public QListView {
    Q_OBJECT
public:
    enum TSelectedStyle { psStandard = 0, psCheckbox = 1, psBoldText = 2, psOwnerDraw = 3 };

    explicit TPickList(QWidget* parent = nullptr);
    ~TPickList() override;

    // Items.
    void clear();
    int count() const;
    const std::string& item(int index) const;
    // Adds a line: at its sorted place when sorted(), else at the end. Between
    // beginUpdate and endUpdate lines are gathered and put in order once, at
    // endUpdate (which must follow, also after a failure).
    void add(const std::string& line);
    void beginUpdate();
    void endUpdate();
    bool sorted() const { return sorted_; }
    // Switching it on puts the present lines in order.
    void setSorted(bool sorted);

    // The highlighted line, -1 when none. Setting it from code raises neither
    // OnClick nor OnChange.
    int itemIndex() const;
    void setItemIndex(int index);

    // Tab stops as decimal numbers separated by ";" (average character widths).
    QString tabStops() const;
    // Throws rtl::Exception "<part> is an invalid tab stop" on a bad part,
    // leaving the parts before it.
    void setTabStops(const QString& text);
    // The stops in pixels from the list's left edge, in the list's font.
    std::vector<int> tabPositions() const;
    // The average character width that tab stops count, in pixels: the font's
    // lower-case letters and blank weighted by their frequency in English.
    static int averageCharWidth(const QFont& font);

    TSelectedStyle selectedStyle() const { return style_; }
    void setSelectedStyle(TSelectedStyle style);
    bool useTabStops() const { return useTabStops_; }
    void setUseTabStops(bool use);
    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height);
    // The background of the list and of every line.
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    // The 12 by 12 check mark of the selected line; null until SelectedStyle
    // first becomes psBoldText.
    const QImage* checkMark() const { return checkMark_.get(); }

    // Draws line index into rect on the canvas in the list's font; focused
    // adds the focus frame. The view paints every visible line through this.
    void drawItem(TCanvas& canvas, int index, const QRect& rect, bool selected, bool focused);

signals:
    // The user highlighted a line (mouse or keyboard).
    void OnClick();
    // ... and it is another line than at the last OnChange.
    void OnChange();
    void OnDblClick();
    // psOwnerDraw: the owner draws the whole line. The canvas holds the list's
    // font, and its brush and font colours are the highlight colours when the
    // line is selected. Without a receiver the line is filled and its text
    // drawn plain.
    void OnDrawItem(TCanvas& canvas, int index, const QRect& rect, bool selected);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void userSelected();
    void relayout();
    void drawText(TCanvas& canvas, int x, int y, const std::string& line);

    PickListModel* model_;
    PickListDelegate* delegate_;
    bool sorted_ = false;
    int updateDepth_ = 0;
    TSelectedStyle style_ = psCheckbox;
    bool useTabStops_ = true;
    int itemHeight_ = 16;
    QColor color_;
    std::vector<QString> tabStops_;  // as written
    std::vector<int> tabStopWidths_; // their values
    std::unique_ptr<QImage> checkMark_;
    int lastNotified_ = -1;
};
