#pragma once
// TPickList: a single-column list of Windows-1252 text lines that marks the
// selected line (bold and a check mark, or a crossed box) and lays the text out
// in columns at tab stops counted in average character widths from the list's
// left edge. Lines are kept sorted in the program's list collation when Sorted.

#include <QListView>
#include <QColor>
#include <QString>
#include <string>
#include <vector>

class PickListModel;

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

    TSelectedStyle selectedStyle() const { return style_; }
    void setSelectedStyle(TSelectedStyle style);
    bool useTabStops() const { return useTabStops_; }
    void setUseTabStops(bool use);
    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

signals:
    // The user highlighted a line (mouse or keyboard).
    void OnClick();
    // ... and it is another line than at the last OnChange.
    void OnChange();
    void OnDblClick();

private:
    PickListModel* model_;
    bool sorted_ = false;
    bool updating_ = false;
    TSelectedStyle style_ = psCheckbox;
    bool useTabStops_ = true;
    int itemHeight_ = 16;
    QColor color_;
    std::vector<std::string> tabStops_;
    int lastNotified_ = -1;
};
