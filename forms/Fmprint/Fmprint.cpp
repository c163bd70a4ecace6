/*
 * Runs the print form as a view over controller_. A control's event goes through chrome::guarded
 * to a handler, the handler changes the controller, and showList() then copies the controller's
 * state back to the category box and the list. Loading waits for the first show, when the saved
 * placement is restored too; done() saves the placement again. Printing and preview share printer_
 * and let the controller draw the report, with an hourglass cursor kept up around the print jobs.
 */
#include "forms/Fmprint/Fmprint.h"
#include "forms/Fmprint/PrintForm.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Fmprint/PrintPreview.h"
#include "forms/chrome/Chrome.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/printer/QtPrinter.h"
#include "platform/widgets/SpeedBar.h"
#include "settings/FormStorage.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyledItemDelegate>

namespace {

constexpr int kFormWidth = 348;
constexpr int kFormHeight = 259;
constexpr int kBarHeight = 29;
constexpr int kTopHeight = 124;
const QPoint kDesignedPlace(424, 280);

// The category box keeps its drop-down as wide as itself, clipping the items'
// texts: the blanks in front of each category's number push the number out of
// sight, as the items are made for.
class CategoryBox : public QComboBox {
public:
    explicit CategoryBox(QWidget* parent) : QComboBox(parent) {
        // A plain delegate clips where the menu-like one would elide.
        setItemDelegate(new QStyledItemDelegate(this));
        view()->setTextElideMode(Qt::ElideNone);
    }
    // The base class sizes the drop-down while opening it, so the width is set afterwards. The
    // test against window() keeps the form itself from being resized should the view not stand in
    // a window of its own.
    void showPopup() override {
        QComboBox::showPopup();
        if (QWidget* popup = view()->window(); popup != window())
            popup->resize(width(), popup->height());
    }
};

} // namespace

TfrmPrint::TfrmPrint(QWidget* owner, store::ContactFile& file,
                     const std::array<std::string, 10>& categoryNames)
    : QDialog(owner), controller_(file), categoryNames_(categoryNames) {
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(tr("Print Contact Information"));
    // A single-line border with the system menu and the minimise box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kFormWidth, kFormHeight);
    setFont(chrome::arial(11));
    createControls();
    // No declared properties: the store keeps the form's placement only.
    strPrint = std::make_unique<TFormStorage>(*this, QStringLiteral("Print Form"));
}

// Defined here because the header only declares TFormStorage, and the unique_ptr needs the
// complete type to delete it.
TfrmPrint::~TfrmPrint() = default;

void TfrmPrint::createControls() {
    barPrint = chrome::addToolBar(*this, "barPrint");
    barPrint->setGeometry(0, 0, kFormWidth, kBarHeight);
    barPrint->setOptions(TSpeedBar::sbFlatBtns);
    const int section = barPrint->addSection(tr("Print Menu"));
    // The preview is an item of our own, after those the Windows release had.
    chrome::addToolItems(
        *this, *barPrint,
        {
            {&btnExit, "btnExit", QT_TR_NOOP("Close Print Screen"),
             QT_TR_NOOP("Close print screen"), "btnExit", 3, section, [this] { btnExitClick(); }},
            {&btnPrint, "btnPrint", QT_TR_NOOP("Print Contact Info"),
             QT_TR_NOOP("Print contact info..."), "btnPrint", 32, section,
             [this] { btnPrintClick(); }},
            {&btnPreview, "btnPreview", QT_TR_NOOP("Print Preview"),
             QT_TR_NOOP("Preview the phone list..."), "btnPreview", 55, section,
             [this] { btnPreviewClick(); }},
        },
        Qt::TabFocus); // no menu offers these, so the keyboard reaches them here
    // The action belongs to the form and not to a button, so Ctrl+Shift+P works wherever the focus
    // is in this window.
    auto* preview = new QAction(this);
    preview->setObjectName(QStringLiteral("actPreview"));
    preview->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connect(preview, &QAction::triggered, this,
            [this] { chrome::guarded([this] { btnPreviewClick(); }); });
    addAction(preview);

    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setAccessibleName(tr("Choices"));
    pnlTop->setGeometry(0, kBarHeight, kFormWidth, kTopHeight);

    // Captions arrive marked with QT_TR_NOOP and are translated here, so one literal serves as
    // both title and accessible name. The place is relative to pnlTop, not to the form.
    auto group = [&](const char* name, const char* caption, const QRect& place) {
        auto* g = new QGroupBox(tr(caption), pnlTop);
        g->setObjectName(QString::fromLatin1(name));
        g->setAccessibleName(tr(caption));
        g->setFont(chrome::arial(12, true));
        g->setGeometry(place);
        return g;
    };
    // Connected to clicked, which setChecked() does not send: the buttons can be set from code, as
    // below and in FormShow(), without running a handler. The handler is captured by value because
    // the connection outlives this call.
    auto radio = [&](QGroupBox* g, const char* name, const char* caption, int y,
                     void (TfrmPrint::*handler)()) {
        auto* r = new QRadioButton(tr(caption), g);
        r->setObjectName(QString::fromLatin1(name));
        r->setAccessibleName(tr(caption));
        r->setFont(chrome::arial(11));
        r->setGeometry(10, y, g->width() - 20, 17);
        connect(r, &QRadioButton::clicked, this,
                [this, handler] { chrome::guarded([&] { (this->*handler)(); }); });
        return r;
    };
    grpContacts = group("grpContacts", QT_TR_NOOP("Contacts"), QRect(6, 6, 160, 112));
    radAllCategories = radio(grpContacts, "radAllCategories", QT_TR_NOOP("All Categories"), 24,
                             &TfrmPrint::radAllCategoriesClick);
    radWhitePages = radio(grpContacts, "radWhitePages", QT_TR_NOOP("White Pages"), 52,
                          &TfrmPrint::radWhitePagesClick);
    radYellowPages = radio(grpContacts, "radYellowPages", QT_TR_NOOP("Yellow Pages"), 80,
                           &TfrmPrint::radYellowPagesClick);
    radAllCategories->setChecked(true);

    // Radio buttons exclude one another within their parent, so the separate group box lets
    // radPhoneList stay checked beside a checked listing.
    grpPrint = group("grpPrint", QT_TR_NOOP("Print"), QRect(176, 4, 166, 86));
    radPhoneList = radio(grpPrint, "radPhoneList", QT_TR_NOOP("Phone List"), 20,
                         &TfrmPrint::radPhoneListClick);
    radPhoneList->setChecked(true);

    cbxCategories = new CategoryBox(pnlTop);
    cbxCategories->setObjectName(QStringLiteral("cbxCategories"));
    cbxCategories->setAccessibleName(tr("Category"));
    cbxCategories->setEditable(false);
    cbxCategories->setGeometry(176, 97, 166, 21);
    // activated comes from the user's choice alone. showList() sets the index from code, and with
    // currentIndexChanged that would call the handler again.
    connect(cbxCategories, &QComboBox::activated, this,
            [this] { chrome::guarded([this] { cbxCategoriesChange(); }); });

    lstContacts = new TPickList(this);
    lstContacts->setObjectName(QStringLiteral("lstContacts"));
    lstContacts->setAccessibleName(tr("Contacts to print"));
    lstContacts->setSorted(true);
    lstContacts->setItemHeight(16);
    lstContacts->setSelectedStyle(TPickList::psBoldText);
    lstContacts->setTabStops(QStringLiteral("55"));
    // The list takes what the bar and the panel leave: 259 - 29 - 124 = 106 pixels.
    lstContacts->setGeometry(0, kBarHeight + kTopHeight, kFormWidth,
                             kFormHeight - kBarHeight - kTopHeight);
}

void TfrmPrint::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised form is
    // brought back; they must not reload the list or move the form.
    if (event->spontaneous() || shown_)
        return;
    shown_ = true;
    // The designed place goes first so that a saved placement, restored next, wins over it.
    move(kDesignedPlace);
    chrome::guarded([this] { strPrint->restore(); });
    chrome::guarded([this] { FormShow(); });
    // The tool bar, made first, leads the Tab order; the form still opens with
    // the focus on its first choice, as when its buttons took no focus.
    for (QWidget* w = btnPreview->nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            // Reached by the first widget after the tool bar that takes Tab, is enabled and is
            // visible. The chain is a ring, so the loop also ends when it comes round to the form.
            w->setFocus(Qt::TabFocusReason);
            break;
        }
}

// Closing the window, by btnExit or by its title bar, ends here through QDialog's reject(). The
// placement is saved before the base class hides the form, and closed_ limits that to one save for
// the form's lifetime.
void TfrmPrint::done(int result) {
    if (!closed_) {
        closed_ = true;
        chrome::guarded([this] { strPrint->save(); });
    }
    QDialog::done(result);
}

// Puts the controller's category box and list on the screen.
void TfrmPrint::showList() {
    // The items are rebuilt only when their number differs, which covers the first load; a mere
    // change of listing or category leaves the box's items alone.
    if (cbxCategories->count() != static_cast<int>(controller_.categoryItems().size())) {
        cbxCategories->clear();
        // The box is empty just for the first item, which is the program's own caption and gets
        // translated; the later ones are shown as the controller made them.
        for (const std::string& item : controller_.categoryItems())
            cbxCategories->addItem(cbxCategories->count() == 0 ? tr(printing::kAllCategories)
                                                               : ansi::toQString(item));
    }
    // Puts the box back where the controller stands. If the user picks the separator at index 1
    // while all categories are listed, the controller stays at 0 and the box returns to 0.
    cbxCategories->setCurrentIndex(controller_.categoryIndex());
    lstContacts->clear();
    lstContacts->beginUpdate();
    for (const std::string& line : controller_.lines())
        lstContacts->add(line);
    lstContacts->endUpdate();
    lstContacts->setTabStops(QString::fromStdString(controller_.tabStops()));
}

void TfrmPrint::FormShow() {
    radAllCategories->setChecked(true);
    // The list is shown even when opening fails, so that the screen agrees with the controller;
    // the exception then goes on to the caller.
    try {
        controller_.open(categoryNames_);
    } catch (...) {
        showList();
        throw;
    }
    showList();
}

// Reads the index the user just chose. On failure the box and list are redrawn from the controller
// before the exception is passed on, as in FormShow().
void TfrmPrint::cbxCategoriesChange() {
    try {
        controller_.chooseCategoryItem(cbxCategories->currentIndex());
    } catch (...) {
        showList();
        throw;
    }
    showList();
}

void TfrmPrint::radAllCategoriesClick() {
    controller_.setListing(printing::Listing::AllContacts);
    showList();
}

void TfrmPrint::radWhitePagesClick() {
    controller_.setListing(printing::Listing::WhitePages);
    showList();
}

// The chosen category survives a change of listing: with Golf chosen, this lists the yellow-pages
// contacts in Golf, and showList() leaves the box on Golf.
void TfrmPrint::radYellowPagesClick() {
    controller_.setListing(printing::Listing::YellowPages);
    showList();
}

// The phone list is the only printout: nothing to reload.
void TfrmPrint::radPhoneListClick() {}

void TfrmPrint::btnExitClick() {
    close();
}

namespace {

// Qt stacks override cursors, so one restore would uncover an earlier one. The loop empties the
// stack and does nothing when it is already empty.
void restoreCursor() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// The print dialog, and the hourglass from its OK until the job is made.
class BusyPrintDialog : public printer::QtPrintDialog {
public:
    using QtPrintDialog::QtPrintDialog;
    // The hourglass is set after the dialog has closed and only on OK; a cancelled dialog leaves
    // the cursor as it was.
    bool Execute() override {
        const bool accepted = QtPrintDialog::Execute();
        if (accepted)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        return accepted;
    }
};

} // namespace

void TfrmPrint::btnPrintClick() {
    BusyPrintDialog dlgPrint(printer_, this);
    // Dialog and printer adapter share printer_, so what the user sets in the dialog applies to
    // the job, and is still there at the next print or preview.
    printer::QtPrinter p(printer_);
    struct CursorBack {
        ~CursorBack() { restoreCursor(); }
    } cursorBack; // also when printing fails
    // The message box needs the normal cursor, so the hourglass is lifted around it. With three
    // copies it is set once by the dialog and once after each message, and cursorBack removes the
    // last one.
    controller_.print(dlgPrint, p, [](const std::string& message) {
        restoreCursor();
        dialogs::dialogs().messageDlg(dialogs::programMessage(ansi::toQString(message)),
                                      dialogs::MsgType::Information, dialogs::mbOK);
        QApplication::setOverrideCursor(Qt::WaitCursor); // for the next copy
    });
}

void TfrmPrint::btnPreviewClick() {
    printing::showPrintPreview(this, printer_,
                               [this](printer::TPrinter& p) { controller_.printPreview(p); });
}

void showPrintForm(QWidget* owner, store::ContactFile& file,
                   const std::array<std::string, 10>& categoryNames) {
    // A new form for each call: shown_ and closed_ are not reset, so one form serves a single
    // opening.
    TfrmPrint frmPrint(owner, file, categoryNames);
    dialogs::dialogs().showModal(frmPrint);
}
