/*
 * Searches contacts as the user types and hands the chosen one to a callback. Text from the edit
 * goes to controller_, which keeps the matches; the table model holds no copy and asks for them
 * cell by cell. The model cannot notice a new result by itself, so every search or reload must be
 * followed by showMatches(), which resets the model, selects the first row and updates the status.
 * Choosing a match leaves the window open.
 */
#include "forms/Fmfind/Fmfind.h"

#include "forms/chrome/Chrome.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/i18n/Translate.h"
#include "platform/widgets/MaskEdit.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

int FindMatchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(controller_.count());
}

int FindMatchModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant FindMatchModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // The row is passed on unchecked, so it must lie below controller_.count(). That holds as long
    // as the view is reset after each change of the matches.
    const find::Match m = controller_.match(static_cast<size_t>(index.row()));
    switch (index.column()) {
    case 0:
        return ansi::toQString(m.name);
    case 1:
        return ansi::toQString(m.company);
    default:
        return QString::fromStdString(find::listingText(m));
    }
}

QVariant FindMatchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // QT_TR_NOOP only marks the titles for translation; tr() looks them up at each call. The
    // section indexes the array directly, so the titles must stay in step with the 3 of
    // columnCount().
    static const char* const kTitles[] = {QT_TR_NOOP("Name"), QT_TR_NOOP("Company"),
                                          QT_TR_NOOP("Listing")};
    return tr(kTitles[section]);
}

// The controller has already changed when this runs, so nothing stands between the two calls. The
// reset makes the view read the row count again and drops its current index, which is why
// showMatches() sets one afterwards.
void FindMatchModel::refresh() {
    beginResetModel();
    endResetModel();
}

TfrmFind::TfrmFind(QWidget* parent, Chosen chosen) : QDialog(parent), chosen_(std::move(chosen)) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(tr("Find"));
    setAccessibleName(tr("Find"));
    chrome::styleWindow(*this);
    resize(460, 320);

    auto* caption = new QLabel(tr("&Find:"), this);
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtFind->setAccessibleName(tr("Find"));
    edtFind->setAccessibleDescription(tr("Name, company, city, e-mail address or phone number"));
    // Only what the data file can hold can be found.
    edtFind->setValidator(new AnsiValidator(edtFind));
    caption->setBuddy(edtFind);

    model_ = new FindMatchModel(controller_, this);
    lstMatches = new QTreeView(this);
    lstMatches->setObjectName(QStringLiteral("lstMatches"));
    lstMatches->setAccessibleName(tr("Matches"));
    lstMatches->setModel(model_);
    lstMatches->setRootIsDecorated(false);
    lstMatches->setUniformRowHeights(true); // a full file lists 32,767 lines
    lstMatches->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstMatches->setSelectionMode(QAbstractItemView::SingleSelection);
    lstMatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMatches->setAllColumnsShowFocus(true);
    lstMatches->header()->setStretchLastSection(false);
    lstMatches->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstMatches->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Measuring every line for the column's width would cost far more than
    // the search: the widest text the column can hold is known.
    lstMatches->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    lstMatches->header()->resizeSection(2, fontMetrics().horizontalAdvance(QString::fromStdString(
                                               i18n::translate("find", "White and Yellow Pages"))) +
                                               16);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(edtFind, 1);
    layout->addLayout(row);
    layout->addWidget(lstMatches, 1);
    layout->addWidget(lblStatus);

    connect(edtFind, &QLineEdit::textChanged, this, [this] { edtFindChange(); });
    connect(lstMatches, &QAbstractItemView::doubleClicked, this, [this] { lstMatchesChoose(); });
    // Both widgets share one filter: Enter must choose from either, while the arrow and page keys
    // need redirecting only from the edit.
    edtFind->installEventFilter(this);
    lstMatches->installEventFilter(this);
    showMatches();
}

// Members are destroyed before the QWidget base deletes its children, so without the explicit
// delete the list would outlive controller_, to which its model holds a reference.
TfrmFind::~TfrmFind() {
    // The list reads the controller while it is taken down; it goes first.
    delete lstMatches;
}

void TfrmFind::reload(find::FindIndex index) {
    // Taken before the reload, because showMatches() moves the selection to the first row.
    const int row = lstMatches->currentIndex().row();
    controller_.reload(std::move(index));
    showMatches();
    // Row 0 is selected already, and -1 means nothing was current. The position is kept, not the
    // contact: row 4 stays row 4 if at least five matches remain, otherwise the first row stays
    // selected.
    if (row > 0 && static_cast<size_t>(row) < controller_.count())
        lstMatches->setCurrentIndex(model_->index(row, 0));
}

void TfrmFind::focusFind() {
    edtFind->setFocus();
    edtFind->selectAll();
}

void TfrmFind::edtFindChange() {
    controller_.search(ansi::fromQString(edtFind->text()));
    showMatches();
}

void TfrmFind::showMatches() {
    model_->refresh();
    // Without matches the current index stays invalid after the reset, and lstMatchesChoose()
    // relies on that to do nothing.
    if (controller_.count() > 0)
        lstMatches->setCurrentIndex(model_->index(0, 0));
    lblStatus->setText(QString::fromStdString(controller_.status()));
}

void TfrmFind::lstMatchesChoose() {
    const QModelIndex current = lstMatches->currentIndex();
    // Calling an empty std::function would throw, so a window built without a callback ignores the
    // choice.
    if (!current.isValid() || chosen_ == nullptr)
        return;
    chosen_(controller_.match(static_cast<size_t>(current.row())));
}

bool TfrmFind::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        lstMatchesChoose();
        // The key is consumed even when there was nothing to choose, so it never reaches the
        // dialog's own handling of Enter. Escape is not caught here and still closes the window.
        return true;
    }
    // The arrows and page keys move through the matches while typing.
    if (watched == edtFind && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                               key == Qt::Key_PageDown)) {
        QKeyEvent copy(QEvent::KeyPress, key, static_cast<QKeyEvent*>(event)->modifiers());
        // The list receives the key while the focus stays in the edit. The copy passes through
        // this filter again, but with the list as the watched object, so it is not redirected a
        // second time. sendEvent returns after delivery, so a local event is enough.
        QCoreApplication::sendEvent(lstMatches, &copy);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
