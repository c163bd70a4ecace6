#pragma once
// TfrmFind: the Find window. One edit and the list of the contacts matching
// what is typed there, narrowed with each key; Enter or a double-click hands
// the chosen contact to the main window, Escape closes the window. It stays
// beside the main window, which gives it a fresh index whenever its list is
// built anew.

#include "find/FindController.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QTreeView;

// The matches as the list shows them: name, company, listing.
class FindMatchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FindMatchModel(const find::FindController& controller, QObject* parent)
        : QAbstractTableModel(parent), controller_(controller) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void refresh();

private:
    const find::FindController& controller_;
};

class TfrmFind : public QDialog {
    Q_OBJECT
public:
    using Chosen = std::function<void(const find::Match&)>;
    TfrmFind(QWidget* parent, Chosen chosen);
    ~TfrmFind() override;

    // Lists the matches of what is typed in a fresh index.
    void reload(find::FindIndex index);
    const find::FindController& controller() const { return controller_; }
    // The focus in the edit, its text selected, ready for a new search.
    void focusFind();

    QLineEdit* edtFind = nullptr;
    QTreeView* lstMatches = nullptr;
    QLabel* lblStatus = nullptr;

    // edtFind's OnChange: the list narrowed to what is typed.
    void edtFindChange();
    // Enter in the edit or the list, or a double-click on a line.
    void lstMatchesChoose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMatches();

    find::FindController controller_;
    FindMatchModel* model_ = nullptr;
    Chosen chosen_;
};
