/*
 * Builds and runs the contact editor's window: a modal dialog of fixed size with a menu row, a
 * tool bar and a notebook of five pages. The constructor makes the controls and then fills them
 * through FormCreate; the first showEvent restores the stored settings and runs FormShow. Most
 * controls come from the table editor::kControls, whose index also serves controls_ and
 * fields::kFields, so creation, tab order and exit rules walk the same table. User actions arrive
 * as commands, signals and filtered events and are run through guarded, while the contact's data
 * stays with controller_.
 */
#include "forms/Fminput/Fminput.h"

#include "forms/Fminput/ContactEditor.h"

#include "forms/Fminput/EditorEdits.h"
#include "forms/Fminput/MorePage.h"
#include "forms/Pictures/Pictures.h"
#include "forms/chrome/Chrome.h"
#include "platform/access/TabbedNotebook.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RxSpeedButton.h"
#include "platform/widgets/SpeedBar.h"
#include "platform/widgets/WindowFrame.h"
#include "settings/FormStorage.h"
#include "store/Countries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace {

// The notebook gets what the two rows leave: 412 - 29 - 29 = 354 high.
constexpr int kFormWidth = 437;
constexpr int kFormHeight = 412;
constexpr int kMenuHeight = 29;
constexpr int kBarHeight = 29;

// The North American mask the phone inputs start with, as in the Windows release.
const char* const kDesignedPhoneMask = "!\\(999\\) 000-0000;1;_";

using chrome::arial;

using editor::kControls;
using fields::kCaption;
using fields::kCategories;
using fields::kCompanyName;
using fields::kFirstName;
using fields::kNotesFile;

// "Phone :" becomes "Phone", as the blank before the colon goes too; a caption without a colon
// comes back unchanged.
QString withoutColon(const QString& caption) {
    return caption.endsWith(QLatin1Char(':')) ? caption.chopped(1).trimmed() : caption;
}

} // namespace

TfrmInput::TfrmInput(QWidget* owner, EditorInput input, EditorResults& results)
    : QDialog(owner), controller_(std::move(input), results) {
    setObjectName(QStringLiteral("frmInput"));
    // No system menu and no border icons: the form is left through Save or
    // Cancel, and a close by the window manager is a Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kFormWidth, kFormHeight);
    chrome::styleWindow(*this);

    // The order matters: createPages lists every control made so far, the tool bar's name field
    // included; the stored properties refer to the bar and its menu items; and FormCreate writes
    // to controls and commands that must all exist.
    createMenus();
    createToolBar();
    createPages();
    createLinkCommands();
    declareStoredProperties();
    FormCreate();
    const char* const startPages[] = {QT_TR_NOOP("&Personal"), QT_TR_NOOP("&Business"),
                                      QT_TR_NOOP("&Notes")};
    const int start = controller_.startPage();
    // selectPage compares captions, so these texts must be the same as the tabs' in createPages.
    // Any other start number leaves the first page in front.
    if (start >= 0 && start <= 2)
        selectPage(tr(startPages[start]));
    if (controller_.isNew())
        prepareNewContact();
}

TfrmInput::~TfrmInput() {
    // QWidget destroys the controls after this part of the window is gone; a
    // signal they send meanwhile (a country box's text cleared) must not reach
    // a handler of it.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// ---------------------------------------------------------------------------
// Menus and tool bar

std::function<void()> TfrmInput::command(void (TfrmInput::*handler)()) {
    return chrome::command(this, handler);
}

void TfrmInput::createMenus() {
    // QT_TR_NOOP marks a text for translation and leaves it in English here. Cancel and Save run
    // the same handlers as the tool bar's buttons, so both ways out behave alike.
    pumFile = chrome::addMenu(
        *this, "pumFile",
        {
            {&mniPersonal,
             "mniPersonal",
             QT_TR_NOOP("&Personal"),
             QT_TR_NOOP("Personal"),
             command(&TfrmInput::mniPersonalClick),
             {},
             true},
            {&mniBusiness,
             "mniBusiness",
             QT_TR_NOOP("&Business"),
             QT_TR_NOOP("Business"),
             command(&TfrmInput::mniBusinessClick),
             {},
             true},
            {&mniNotes,
             "mniNotes",
             QT_TR_NOOP("&Notes"),
             QT_TR_NOOP("Notes"),
             command(&TfrmInput::mniNotesClick),
             {},
             true},
            {&mniCategories,
             "mniCategories",
             QT_TR_NOOP("&Categories"),
             QT_TR_NOOP("Categories"),
             command(&TfrmInput::mniCategoriesClick),
             {},
             true},
            chrome::separator("mniN1", &mniN1),
            {&mniCancel, "mniCancel", QT_TR_NOOP("Cancel"),
             QT_TR_NOOP("Cancel changes and return to Orvandy"),
             command(&TfrmInput::btnCancelClick)},
            {&mniSave, "mniSave", QT_TR_NOOP("&Save"),
             QT_TR_NOOP("Save changes and return to Orvandy"), command(&TfrmInput::btnExitClick)},
            // The page of our own, after the items the Windows release had.
            chrome::separator("mniN3"),
            {&mniMore,
             "mniMore",
             QT_TR_NOOP("&More"),
             QT_TR_NOOP("Mobile, other phones, e-mail addresses, web sites and photo"),
             command(&TfrmInput::mniMoreClick),
             {}, // the page's own key is its tab's, Alt+M
             true},
        });
    // The print preview is an item of our own, after those the Windows release had.
    pumOptions = chrome::addMenu(
        *this, "pumOptions",
        {
            {&mniPrint, "mniPrint", QT_TR_NOOP("&Print Contact Info..."),
             QT_TR_NOOP("Print contact info..."), command(&TfrmInput::mniPrintClick)},
            {&mniDateTime, "mniDateTime", QT_TR_NOOP("&Date && Time"),
             QT_TR_NOOP("Date - time stamp contact notes"), command(&TfrmInput::btnDateTimeClick)},
            {&mniPrintPreview, "mniPrintPreview", QT_TR_NOOP("Print Pre&view..."),
             QT_TR_NOOP("Preview the contact information sheet..."),
             command(&TfrmInput::mniPrintPreviewClick),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
            chrome::separator("mniN2"),
            {&mniHomeEmail, "mniHomeEmail", QT_TR_NOOP("Send &E-mail (Personal)"),
             QT_TR_NOOP("Write to the personal e-mail address"),
             command(&TfrmInput::mniHomeEmailClick), QKeySequence(Qt::CTRL | Qt::Key_M)},
            {&mniBusEmail, "mniBusEmail", QT_TR_NOOP("Send E-&mail (Business)"),
             QT_TR_NOOP("Write to the business e-mail address"),
             command(&TfrmInput::mniBusEmailClick), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
            {&mniWebSite, "mniWebSite", QT_TR_NOOP("Open &Web Site"),
             QT_TR_NOOP("Open the web site in the browser"), command(&TfrmInput::mniWebSiteClick),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)},
        });
    pumToolBar = chrome::addBarStyleMenu(*this, &mniExplore, &mniStandard,
                                         command(&TfrmInput::mniExploreClick),
                                         command(&TfrmInput::mniStandardClick));

    // Each button is given its menu's pointer, so the three menus above must have been created by
    // now.
    pnlMenu = chrome::addMenuBar(
        *this, kFormWidth,
        {
            {&btnFile, "btnFile", QT_TR_NOOP("File"), "", pumFile, 4},
            {&btnOptions, "btnOptions", QT_TR_NOOP("Options"), "", pumOptions, 44},
            {&btnToolBar, "btnToolBar", QT_TR_NOOP("Tool Bar"), "", pumToolBar, 106},
        });
}

void TfrmInput::createToolBar() {
    barInput = chrome::addToolBar(*this, "barInput");
    // The bar sits right below the menu row, and createPages starts the notebook below both, at
    // 58.
    barInput->setGeometry(0, kMenuHeight, kFormWidth, kBarHeight);
    barInput->setFont(arial(11));
    // The flat look is the starting state; the settings restored at the first showing may replace
    // it.
    barInput->setOptions(TSpeedBar::sbFlatBtns);

    createFields(barInput, editor::Page::Bar);
    // The label is found by the object name createFields gave it, so this must follow that call.
    lblCaption = barInput->findChild<QLabel*>(QString::fromLatin1(kControls[kCaption].labelName));

    const int section = barInput->addSection(tr("Input Menu"));
    // A button with Qt::NoFocus does not take the focus when clicked, so the click by itself is no
    // exit from the field being edited.
    chrome::addToolItems(*this, *barInput,
                         {
                             {&btnExit, "btnExit", QT_TR_NOOP("Exit/Save Changes"),
                              QT_TR_NOOP("Save changes and return to Orvandy"), "btnSave", 320,
                              section, command(&TfrmInput::btnExitClick)},
                             {&btnCancel, "btnCancel", QT_TR_NOOP("Exit/Cancel Changes"),
                              QT_TR_NOOP("Cancel changes and return to Orvandy"), "btnCancel", 343,
                              section, command(&TfrmInput::btnCancelClick)},
                             {&btnDateTime, "btnDateTime", QT_TR_NOOP("Date - Time Stamp"),
                              QT_TR_NOOP("Date - time stamp contact notes"), "btnDateTime", 372,
                              section, command(&TfrmInput::btnDateTimeClick)},
                             {&btnPrint, "btnPrint", QT_TR_NOOP("Print Contact Info"),
                              QT_TR_NOOP("Print contact info..."), "btnPrint", 401, section,
                              command(&TfrmInput::mniPrintClick)},
                         },
                         Qt::NoFocus);
    // Ctrl+S is Exit/Save Changes, beside the button and menu item the Windows release has.
    auto* save = new QAction(this);
    save->setObjectName(QStringLiteral("actSave"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, [this] { guarded(&TfrmInput::btnExitClick); });
    // The action stands in no menu, and a shortcut works only once its action belongs to a widget.
    addAction(save);
    btnExit->setAccessibleDescription(QStringLiteral("Ctrl+S"));

    // The title and the print commands follow the name as it is typed.
    connect(edit(kCaption), &QLineEdit::textChanged, this,
            [this] { guarded(&TfrmInput::edtCaptionChange); });
}

// ---------------------------------------------------------------------------
// Pages

namespace {

// Rows 33 apart leave 12 pixels between fields, rows 30 apart leave 9 between check boxes.
constexpr int kRowHeight = 21;

// The top of a row on a page: the tool bar's one row, the notebook's rows of
// fields, and on the categories page the boxes in rows of 30 with the
// listings below the line.
int rowY(editor::Page page, int row) {
    // Rows count from 1. On the categories page row 1 is at 12, row 5 at 132 and any later row at
    // 184; on a page of fields row 2 is at 43.
    switch (page) {
    case editor::Page::Bar:
        return 4;
    case editor::Page::Categories:
        return row > 5 ? 184 : 12 + (row - 1) * 30;
    default:
        return 10 + (row - 1) * 33;
    }
}

QString nameOf(std::string_view name) {
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// A label's caption (English, in the table) as shown.
QString captionOf(std::string_view label) {
    // translate needs a zero-terminated text, hence the copy. The context is the class name, the
    // one tr() uses in this form.
    return QCoreApplication::translate("TfrmInput", std::string(label).c_str());
}

// The page of each notebook tab, in tab order.
constexpr std::array kPages{editor::Page::Personal, editor::Page::Business, editor::Page::Notes,
                            editor::Page::Categories};

} // namespace

void TfrmInput::createPages() {
    nbkInput = new TTabbedNotebook(this);
    nbkInput->setObjectName(QStringLiteral("nbkInput"));
    nbkInput->setAccessibleName(tr("Contact pages"));
    nbkInput->setGeometry(0, kMenuHeight + kBarHeight, kFormWidth,
                          kFormHeight - kMenuHeight - kBarHeight);
    nbkInput->setUsesScrollButtons(false);
    // The Tab key reaches the tabs, but a click on one does not give them the focus.
    nbkInput->tabBar()->setFocusPolicy(Qt::TabFocus);
    nbkInput->tabBar()->setAccessibleName(tr("Page tabs"));
    // The loop pairs captions and kPages by index, so both must keep the same order.
    const char* const captions[] = {QT_TR_NOOP("&Personal"), QT_TR_NOOP("&Business"),
                                    QT_TR_NOOP("&Notes"), QT_TR_NOOP("&Categories")};
    for (size_t i = 0; i < kPages.size(); ++i) {
        auto* page = new QWidget;
        // A screen reader gets the caption without its key marker, "Notes" for "&Notes".
        page->setAccessibleName(tr(captions[i]).remove(QLatin1Char('&')));
        nbkInput->addTab(page, tr(captions[i]));
        createFields(page, kPages[i]);
        if (kPages[i] == editor::Page::Categories)
            createCheckBoxes(page);
    }
    // The fifth page, index 4, is not in kPages, so tabOrder and mniMoreClick treat it on their
    // own. It is made without a parent; addTab gives it one.
    morePage_ = new TMorePage(controller_, nullptr);
    nbkInput->addTab(morePage_, tr("&More"));
    // Connected after the tabs were added, so the change to index 0 that the first addTab causes
    // does not reach the handler; FormShow sets the first page's state.
    connect(nbkInput, &QTabWidget::currentChanged, this,
            [this](int index) { guarded([this, index] { nbkInputChange(index); }); });

    // Enter moves on like Tab in every control but the memo; the exit rules run
    // as fields are left.
    std::vector<QObject*> watched;
    // The memo is left out so that Enter starts a new line there.
    for (QWidget* w : components())
        if (w != memo())
            watched.push_back(w);
    for (QWidget* w : morePage_->tabOrder())
        watched.push_back(w);
    // These two are a control with a line edit inside, and a key press can land on either, so the
    // inner one is watched as well.
    for (size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].kind == editor::Control::DateEdit)
            watched.push_back(date(i)->lineEdit());
        else if (kControls[i].kind == editor::Control::Country)
            watched.push_back(country(i)->lineEdit());
    }
    // components() lists the More page's controls too, so an object can be in the list twice. Qt
    // moves a filter that is installed again, so each event still comes here once.
    for (QObject* o : watched)
        o->installEventFilter(this);
}

// Makes label and control for each table entry of one page and puts the control in controls_ under
// the entry's index, where edit(), phone(), date() and the others look it up. Check entries are
// left to createCheckBoxes.
void TfrmInput::createFields(QWidget* page, editor::Page which) {
    using editor::Control;
    const bool onBar = which == editor::Page::Bar;
    for (size_t i = 0; i < kControls.size(); ++i) {
        const editor::FieldControl& f = kControls[i];
        if (f.page != which || f.kind == Control::Check)
            continue;
        const int y = rowY(which, f.row);
        QLabel* label = nullptr;
        if (!f.labelName.empty()) {
            label = new QLabel(captionOf(f.label), page);
            label->setObjectName(nameOf(f.labelName));
            label->setAccessibleName(captionOf(f.label));
            label->setFont(onBar ? arial(12, true) : arial(13, true));
            label->setGeometry(f.cell.labelX, y, f.cell.labelWidth, kRowHeight);
        }
        QWidget* control = nullptr;
        QWidget* buddy = nullptr;
        switch (f.kind) {
        case Control::Edit:
            control = new TEdit(f.limit, f.capitals, page);
            break;
        case Control::Country: {
            auto* c = new QComboBox(page);
            // Any country may be typed: NoInsert keeps typed text out of the list, and without a
            // completer it is not finished into a listed name.
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setCompleter(nullptr);
            for (const char* n : store::kCountryNames)
                c->addItem(QString::fromLatin1(n));
            // Filling the list selects its first country, so the box is set back to blank. The
            // signals are connected below, after this, so neither step runs countryChange.
            c->setCurrentIndex(-1);
            c->lineEdit()->setValidator(new AnsiValidator(c->lineEdit()));
            // Picking from the list can change both index and text, so countryChange may run twice
            // for one choice and must bear being repeated.
            connect(c, &QComboBox::currentIndexChanged, this,
                    [this, i] { guarded([this, i] { countryChange(i); }); });
            connect(c, &QComboBox::editTextChanged, this,
                    [this, i] { guarded([this, i] { countryChange(i); }); });
            control = c;
            break;
        }
        case Control::Phone: {
            auto* m = new TMaskEdit(page);
            m->setEditMask(QString::fromLatin1(kDesignedPhoneMask));
            control = m;
            break;
        }
        case Control::DateEdit: {
            auto* d = new TDateEdit(page);
            d->lineEdit()->setAccessibleName(withoutColon(captionOf(f.label)));
            // The label's key must lead to the line edit inside, which is where the date is typed.
            buddy = d->lineEdit();
            control = d;
            break;
        }
        case Control::Memo: {
            // Placed by hand, not by a layout: its width must be known even while
            // the page has never been shown, since Save writes the lines as they wrap.
            auto* m = new TNotesMemo(page);
            m->setFont(arial(13));
            // With the bar there at all times the text width does not depend on how long the notes
            // are, so the lines wrap, and are saved, the same way.
            m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            // Tab stays a character in the notes instead of moving on as in the other controls.
            m->setTabChangesFocus(false);
            control = m;
            break;
        }
        case Control::Check:
        case Control::NoControl:
            break;
        }
        // The entry's slot in controls_ stays null, which components() and tabOrder() test for. A
        // label made above remains.
        if (!control)
            continue;
        control->setObjectName(nameOf(f.control));
        // A field's name read out is its label's caption without the colon.
        control->setAccessibleName(withoutColon(captionOf(f.label)));
        if (onBar)
            control->setFont(arial(12));
        if (f.kind != Control::Memo)
            control->setGeometry(f.cell.x, y, f.cell.width, kRowHeight);
        if (label)
            label->setBuddy(buddy ? buddy : control);
        controls_[i] = control;
    }
}

// Walks the whole table without looking at the entry's page, so every check box lands on the page
// passed in; createPages calls it once, for the categories.
void TfrmInput::createCheckBoxes(QWidget* page) {
    for (size_t i = 0; i < kControls.size(); ++i) {
        const editor::FieldControl& f = kControls[i];
        if (f.kind != editor::Control::Check)
            continue;
        const int boxes = fields::kFields[i].checks();
        const bool several = boxes > 1;
        for (int k = 1; k <= boxes; ++k) {
            // Several boxes of one field stand in two columns of five.
            const int column = (k - 1) / 5;
            const int row = f.row + (k - 1) % 5;
            auto* c = new QCheckBox(page);
            if (several) {
                c->setText(QStringLiteral("%1 %2").arg(captionOf(f.label)).arg(k));
                // The number has two digits, so the names end in 01 to 10.
                c->setObjectName(nameOf(f.control) +
                                 QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')));
                c->setProperty("tag", k);
                c->setToolTip(tr("Right click to change category..."));
                // The filter is what brings the right click to chkCategoriesMouseDown.
                c->installEventFilter(this);
            } else {
                c->setText(captionOf(f.label));
                c->setObjectName(nameOf(f.control));
                c->setToolTip(captionOf(f.label));
            }
            c->setGeometry(f.cell.x + column * 200, rowY(f.page, row), f.cell.width, kRowHeight);
            // All boxes share one flat array: box k of field i is at firstCheck(i) + k - 1.
            // category(), check() and the tab order count on this.
            checks_[fields::firstCheck(i) + static_cast<size_t>(k - 1)] = c;
        }
        if (i == kCategories) {
            // The line falls between the fifth row, which ends at 153, and the boxes at 184.
            auto* line = new QFrame(page);
            line->setObjectName(QStringLiteral("bvlCatLine"));
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setGeometry(8, 170, kFormWidth - 24, 4);
        }
    }
}

// Gives the table's controls and check boxes in table order, then the More page's. It needs
// morePage_ and all boxes to exist, which is why createPages calls it after its loop.
std::vector<QWidget*> TfrmInput::components() const {
    std::vector<QWidget*> all;
    for (size_t i = 0; i < kControls.size(); ++i) {
        if (controls_[i])
            all.push_back(controls_[i]);
        for (int k = 0; k < fields::kFields[i].checks(); ++k)
            all.push_back(checks_[fields::firstCheck(i) + static_cast<size_t>(k)]);
    }
    for (QWidget* w : morePage_->tabOrder())
        all.push_back(w);
    return all;
}

// This and the next four cast without a check, so the field passed must be of that kind in
// kControls; another index would make the pointer's use undefined.
TEdit* TfrmInput::edit(size_t field) const {
    return static_cast<TEdit*>(controls_[field]);
}
TMaskEdit* TfrmInput::phone(size_t field) const {
    return static_cast<TMaskEdit*>(controls_[field]);
}
TDateEdit* TfrmInput::date(size_t field) const {
    return static_cast<TDateEdit*>(controls_[field]);
}
QComboBox* TfrmInput::country(size_t field) const {
    return static_cast<QComboBox*>(controls_[field]);
}
TNotesMemo* TfrmInput::memo() const {
    return static_cast<TNotesMemo*>(controls_[kNotesFile]);
}
QCheckBox* TfrmInput::category(int k) const {
    // k runs from 1 to 10 as in the captions; 0 would reach the slot before the categories.
    return checks_[fields::firstCheck(kCategories) + static_cast<size_t>(k - 1)];
}
QCheckBox* TfrmInput::check(size_t field) const {
    return checks_[fields::firstCheck(field)];
}

void TfrmInput::declareStoredProperties() {
    // This just tells the storage how to read and write each setting; the values come in when
    // showEvent calls restore().
    strInput = std::make_unique<TFormStorage>(*this, QStringLiteral("Input Form"));
    strInput->declare({
        stored::set(
            QStringLiteral("barInput.Options"), TSpeedBar::optionNames(),
            [this] { return static_cast<unsigned>(barInput->options().toInt()); },
            [this](unsigned v) {
                barInput->setOptions(TSpeedBar::Options::fromInt(static_cast<int>(v)));
            },
            barInput),
        stored::boolean(
            QStringLiteral("mniExplore.Checked"), [this] { return mniExplore->isChecked(); },
            [this](bool on) { mniExplore->setChecked(on); }, mniExplore),
        stored::boolean(
            QStringLiteral("mniStandard.Checked"), [this] { return mniStandard->isChecked(); },
            [this](bool on) { mniStandard->setChecked(on); }, mniStandard),
    });
}

// ---------------------------------------------------------------------------
// Opening

void TfrmInput::FormCreate() {
    // Replaces the numbered captions createCheckBoxes gave the boxes with the real category names.
    for (int k = 1; k <= 10; ++k)
        category(k)->setText(ansi::toQString(controller_.categoryName(k)));
    if (controller_.isNew())
        ApplyCountryMasks();
    else
        LoadContactControls();
    // Called directly because a name field that stays empty sends no textChanged, and the print
    // commands would then stay enabled for a contact without a name.
    edtCaptionChange();
}

void TfrmInput::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    windowframe::applyFrameHints(*this);
    // A spontaneous event comes from the window system, for instance when the window is restored.
    // With shown_ the part below runs once in the window's life.
    if (event->spontaneous() || shown_)
        return;
    shown_ = true;
    // On a free area of 1920 by 1040 at the origin the center is 959, 519; less half the window,
    // 218 and 206, the corner goes to 741, 313.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    guarded([this] { strInput->restore(); });
    guarded(&TfrmInput::FormShow);
}

// Escape only does what the masked inputs give it (restoring the text they
// had on entry); it never closes the editor, which has no cancel button.
void TfrmInput::keyPressEvent(QKeyEvent* event) {
    // QDialog's own handler would reject the dialog on a plain Escape, so the key must not reach
    // it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmInput::FormShow() {
    layoutNotesMemo();
    edit(kCaption)->setFocus(Qt::OtherFocusReason);
    // currentChanged comes only when the page changes, so an editor that opens on page 0 would
    // have no menu item ticked without this call.
    nbkInputChange(controller_.startPage());
    if (controller_.isNew())
        ApplyCountryMasks();
}

// The captions are compared as translated and with their "&", so callers pass the same tr() text
// that made the tab. No match leaves the page as it is.
void TfrmInput::selectPage(const QString& caption) {
    for (int i = 0; i < nbkInput->count(); ++i)
        if (nbkInput->tabText(i) == caption)
            nbkInput->setCurrentIndex(i);
}

// ---------------------------------------------------------------------------
// Title, pages, tool bar style

void TfrmInput::edtCaptionChange() {
    setWindowTitle(ansi::toQString(controller_.title(ansi::fromQString(edit(kCaption)->text()))));
    // A contact without a name has no sheet to print.
    const bool named = !edit(kCaption)->text().isEmpty();
    // All three go together: a disabled action does not answer its shortcut either, so
    // Ctrl+Shift+P opens no preview for a nameless contact.
    btnPrint->setEnabled(named);
    mniPrint->setEnabled(named);
    mniPrintPreview->setEnabled(named);
}

// Switches everything off that depends on the page, so nbkInputChange has only to switch on what
// the new page needs.
void TfrmInput::ResetPageCommands() {
    btnDateTime->setEnabled(false);
    mniDateTime->setEnabled(false);
    for (QAction* a : {mniPersonal, mniBusiness, mniNotes, mniCategories, mniMore})
        a->setChecked(false);
}

void TfrmInput::nbkInputChange(int index) {
    // QTabWidget reports -1 when it has no page; that and any number past the fifth tab would
    // index outside the array below.
    if (index < 0 || index > 4)
        return;
    ResetPageCommands();
    // The items stand in tab order, since the tab's index picks one.
    const std::array<QAction*, 5> items{mniPersonal, mniBusiness, mniNotes, mniCategories, mniMore};
    items[static_cast<size_t>(index)]->setChecked(true);
    // Index 2 is the notes page, the one place where the date and time stamp applies.
    if (index == 2) {
        btnDateTime->setEnabled(true);
        mniDateTime->setEnabled(true);
    }
}

void TfrmInput::mniPersonalClick() {
    // Choosing a ticked menu item takes its tick away, and no currentChanged follows if the page
    // is in front already, so the state is set here directly. The page must come to the front
    // before its field is given the focus.
    nbkInputChange(0);
    selectPage(tr("&Personal"));
    edit(kFirstName)->setFocus(Qt::OtherFocusReason);
}

void TfrmInput::mniBusinessClick() {
    nbkInputChange(1);
    selectPage(tr("&Business"));
    edit(kCompanyName)->setFocus(Qt::OtherFocusReason);
}

// Once the state is set, the focus goes to the memo itself, ready for typing or a date and time
// stamp.
void TfrmInput::mniNotesClick() {
    nbkInputChange(2);
    selectPage(tr("&Notes"));
    memo()->setFocus(Qt::OtherFocusReason);
}

// Sets no focus, unlike its neighbours.
void TfrmInput::mniCategoriesClick() {
    nbkInputChange(3);
    selectPage(tr("&Categories"));
}

void TfrmInput::mniMoreClick() {
    nbkInputChange(4);
    // The page is at hand as a pointer, so no caption has to match here.
    nbkInput->setCurrentWidget(morePage_);
    morePage_->firstControl()->setFocus(Qt::OtherFocusReason);
}

// Explore gives the bar flat buttons, Standard clears all its options. The chosen item is passed
// first, the other second, so the order of the arguments matters.
void TfrmInput::mniExploreClick() {
    chrome::chooseBarStyle(mniExplore, mniStandard, *barInput, TSpeedBar::sbFlatBtns);
}

void TfrmInput::mniStandardClick() {
    chrome::chooseBarStyle(mniStandard, mniExplore, *barInput, {});
}

// ---------------------------------------------------------------------------
// Tab order, Enter, exit rules, category renaming

std::vector<QWidget*> TfrmInput::tabOrder() const {
    // The ring runs through the current page's controls in table order, then the name field on the
    // bar, then the tabs. The last two are added for any page, so the list is never empty and
    // focusNextPrevChild can divide by its size.
    std::vector<QWidget*> order;
    const int index = nbkInput->currentIndex();
    if (index >= 0 && index < static_cast<int>(kPages.size())) {
        const editor::Page page = kPages[static_cast<size_t>(index)];
        for (size_t i = 0; i < kControls.size(); ++i) {
            if (kControls[i].page != page)
                continue;
            if (kControls[i].kind == editor::Control::DateEdit)
                order.push_back(date(i)->lineEdit());
            else if (controls_[i])
                order.push_back(controls_[i]);
            for (int k = 0; k < fields::kFields[i].checks(); ++k)
                order.push_back(checks_[fields::firstCheck(i) + static_cast<size_t>(k)]);
        }
    } else if (nbkInput->currentWidget() == morePage_) {
        order = morePage_->tabOrder();
    }
    order.push_back(edit(kCaption));
    order.push_back(nbkInput->tabBar());
    return order;
}

bool TfrmInput::focusNextPrevChild(bool next) {
    const std::vector<QWidget*> order = tabOrder();
    QWidget* current = focusWidget();
    // The focus may be in a widget inside a listed control, so the search climbs through its
    // parents to the first one in the order and stops at the dialog.
    for (QWidget* w = current; w && w != this; w = w->parentWidget())
        if (std::find(order.begin(), order.end(), w) != order.end()) {
            current = w;
            break;
        }
    const auto found = std::find(order.begin(), order.end(), current);
    const int n = static_cast<int>(order.size());
    // A focus outside the order starts just off the end: forward, -1 + 1 gives 0, the first;
    // backward with n = 5, (5 + 4) % 5 gives 4, the last.
    int i = found == order.end() ? (next ? -1 : n) : static_cast<int>(found - order.begin());
    for (int step = 0; step < n; ++step) {
        // Going back adds n - 1 rather than taking 1 away, so the remainder never turns negative:
        // from 0 with n = 5 it reaches 4. After n steps every control has been tried once, the
        // current one last.
        i = (i + (next ? 1 : n - 1)) % n;
        QWidget* w = order[static_cast<size_t>(i)];
        if (w->isEnabled() && w->isVisible()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool TfrmInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        // edtFirstNameKeyPress: a carriage return moves on as Tab does.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Enter also moves forward, as it is not excluded. Returning true keeps the key from
        // the control and from the dialog's default button.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            focusNextPrevChild(true);
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        // A menu opening or another window becoming active is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The event still goes on to the control afterwards, so the rule runs before the control
        // itself handles the loss of focus.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            runExitRule(watched);
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The press is not swallowed, so a left click goes on to tick the box as usual.
        for (int k = 1; k <= 10; ++k)
            if (watched == category(k))
                guarded([this, k, mouse] { chkCategoriesMouseDown(k, mouse->button()); });
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmInput::runExitRule(QObject* control) {
    // Matches by pointer. Watched objects that are not in controls_, such as the check boxes or an
    // inner line edit, find no entry and run no rule; neither do entries marked Stays.
    for (size_t i = 0; i < kControls.size(); ++i)
        if (control == controls_[i] && kControls[i].exit != editor::Exit::Stays)
            guarded([this, i] { fieldExit(i); });
}

void TfrmInput::chkCategoriesMouseDown(int k, Qt::MouseButton button) {
    if (button != Qt::RightButton)
        return;
    QCheckBox* box = category(k);
    // Changes the box's caption and nothing else here. When the question is cancelled the old text
    // comes back, so it stays the same.
    box->setText(AskCategoryName(box->text()));
}

QString TfrmInput::AskCategoryName(const QString& current) {
    const std::optional<QString> name = dialogs::dialogs().inputBox(
        QStringLiteral("Orvandy"), tr("Enter a new category!"), current, 255);
    // No answer keeps the current name, while an answer that is empty is taken as the new name.
    return name ? *name : current;
}

// Lets member handlers be passed by name; the overload below takes lambdas, for handlers that need
// arguments.
void TfrmInput::guarded(void (TfrmInput::*handler)()) {
    chrome::guarded(command(handler));
}

void TfrmInput::guarded(const std::function<void()>& work) {
    chrome::guarded(work);
}

// ---------------------------------------------------------------------------
// Opening from another window

void showContactEditor(QWidget* owner, EditorInput input, EditorResults& results) {
    // The editor is destroyed when this function returns, so whatever the caller wants from it
    // must be in results by then. The editor works on that object by reference, so the caller has
    // to keep it alive until then.
    const auto editor = std::make_unique<TfrmInput>(owner, std::move(input), results);
    dialogs::dialogs().showModal(*editor);
}
