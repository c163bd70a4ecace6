/*
 * Builds a fixed-size preferences dialog whose values live in an OptionsController: the controls
 * pass changes to it, and showValues() copies its state back into them. showing_ marks that copy,
 * so that the handlers that test it do not take it for the user's input. Stored settings are read
 * back at the first showing, which can already report a port or country to the owner.
 * btnExitClick() saves the controller, the stored properties and the sync page in turn and then
 * lets the dialog close. The controls have to exist before the stored properties are declared and
 * the values shown.
 */
#include "forms/Fmoption/Fmoption.h"

#include "forms/Fmoption/Preferences.h"
#include "forms/Fmoption/SyncPage.h"

#include "forms/chrome/Chrome.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/SpeedBar.h"
#include "platform/widgets/WindowFrame.h"
#include "settings/FormStorage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <algorithm>

namespace {

constexpr int kFormWidth = 358;
constexpr int kFormHeight = 202;
constexpr int kBarHeight = 29;

using chrome::arial;
using chrome::guarded;

// A text of the window's own (English, named with QT_TR_NOOP or
// I18N_NOOP("TfrmOptions", ...)) as shown.
QString shown(const char* english) {
    // The context must be the one under which the texts were marked for translation. For a text
    // not found there Qt gives back the English.
    return QCoreApplication::translate("TfrmOptions", english);
}

QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// A radio group: a framed caption over its items, laid out in columns from
// top to bottom (each column as wide as the group's text needs: "United
// Kingdom" needs more than "Canada"), the item's position as its id.
QButtonGroup* radioGroup(QGroupBox* box, const char* const* items, int count,
                         std::initializer_list<int> columnWidths, int rowHeight) {
    // The box owns the group and the buttons, so they go with it and the caller keeps only a
    // pointer.
    auto* group = new QButtonGroup(box);
    const int columns = static_cast<int>(columnWidths.size());
    // Rounds up, so that a remainder gets a row: 12 countries in 3 columns give (12 + 2) / 3 = 4
    // rows, 4 ports in 1 column give 4.
    const int rows = (count + columns - 1) / columns;
    int x = 10;
    for (int c = 0; c < columns; ++c) {
        const int width = columnWidths.begin()[c];
        // Column c takes the items from c * rows on: with 4 rows the second column has items 4 to
        // 7. The min() ends a last column that is not full.
        for (int i = c * rows; i < std::min(count, (c + 1) * rows); ++i) {
            auto* button = new QRadioButton(shown(items[i]), box);
            button->setAccessibleName(shown(items[i]));
            // i % rows is the item's row within its column: item 5 of the countries is in row 1,
            // at y = 20 + 25 = 45. With widths 96, 112 and 126 the columns begin at x = 10, 106
            // and 218.
            button->setGeometry(x, 20 + (i % rows) * rowHeight, width - 4, 20);
            group->addButton(button, i);
        }
        x += width;
    }
    return group;
}

void select(QButtonGroup* group, int index) {
    // An index without a button, such as -1, gives null here and leads to the clearing below.
    if (QAbstractButton* b = group->button(index)) {
        b->setChecked(true);
        return;
    }
    // No selection: no item checked.
    group->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off for
    // this loop and set again right after it.
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

} // namespace

TfrmOptions::TfrmOptions(QWidget* owner, OptionsResults& results)
    : QDialog(owner), controller_(results) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Preferences"));
    // A dialog border without border icons: no system menu, no close box; the
    // tool bar's button is the one way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kFormWidth, kFormHeight);
    move(392, 235);
    chrome::styleWindow(*this);

    createToolBar();
    nbkOptions = new QTabWidget(this);
    nbkOptions->setObjectName(QStringLiteral("nbkOptions"));
    nbkOptions->setAccessibleName(tr("Preference pages"));
    // The notebook gets what the tool bar leaves of the height: 202 - 29 = 173 pixels.
    nbkOptions->setGeometry(0, kBarHeight, kFormWidth, kFormHeight - kBarHeight);
    pgSync = new SyncPage(passwords_);
    for (const char* caption : OptionsController::kPages) {
        // This compares pointers, not text: caption was taken from kPages itself, so the fourth
        // entry matches and gets the sync page. The other three start as empty widgets that the
        // create functions below fill by index.
        QWidget* page = caption == OptionsController::kPages[3] ? pgSync : new QWidget;
        page->setAccessibleName(shown(caption));
        nbkOptions->addTab(page, shown(caption));
    }
    createModemPage(nbkOptions->widget(0));
    createCountryPage(nbkOptions->widget(1));
    createPhoneAppPage(nbkOptions->widget(2));
    // Connected only after the tabs are in, because adding the first tab already emits
    // currentChanged and would select a page in the controller. An index of -1 means that no page
    // is current.
    connect(nbkOptions, &QTabWidget::currentChanged, this, [this](int index) {
        if (!showing_ && index >= 0)
            controller_.selectPage(OptionsController::kPages[index]);
    });
    // Has to follow the create functions: it copies the control pointers into its table, and they
    // are null until then.
    declareStoredProperties();
    showValues();
}

TfrmOptions::~TfrmOptions() = default;

void TfrmOptions::createToolBar() {
    barOptions = chrome::addToolBar(*this, "barOptions");
    barOptions->setGeometry(0, 0, kFormWidth, kBarHeight);
    barOptions->setFont(arial(11));
    barOptions->setOptions(TSpeedBar::sbFlatBtns);
    const int section = barOptions->addSection(tr("Preferences"));
    chrome::addToolItems(*this, *barOptions,
                         {{&btnExit, "btnExit", QT_TR_NOOP("Close/Save Preferences"),
                           QT_TR_NOOP("Save and close preferences"), "btnSave", 3, section,
                           [this] { btnExitClick(); }}},
                         Qt::TabFocus); // the dialog's one way out, so the keyboard reaches it
}

void TfrmOptions::createModemPage(QWidget* page) {
    rgpComPort = new QGroupBox(tr("Comm Port"), page);
    rgpComPort->setObjectName(QStringLiteral("rgpComPort"));
    rgpComPort->setAccessibleName(tr("Comm Port"));
    rgpComPort->setGeometry(8, 6, 92, 124);
    comPorts_ =
        radioGroup(rgpComPort, OptionsController::kPortItems, OptionsController::kPorts, {80}, 25);
    // The signal comes twice for one choice, for the item left and for the item taken; on lets
    // only the second through.
    connect(comPorts_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !showing_)
            guarded([this, id] { rgpComPortClick(id); });
    });

    // Describes one check box with its edit. The pointers to the members let one loop create the
    // controls and store them in the dialog's fields.
    struct Row {
        QCheckBox** check;
        const char* checkName;
        const char* caption;
        QLineEdit** edit;
        const char* editName;
        const char* editLabel;
        void (TfrmOptions::*handler)();
    };
    const Row rows[] = {
        {&chkDialOutsideLine, "chkDialOutsideLine", QT_TR_NOOP("Dial Outside Line"),
         &edtDialOutsideLine, "edtDialOutsideLine", QT_TR_NOOP("Outside line prefix"),
         &TfrmOptions::chkDialOutsideLineClick},
        {&chkLongDistance, "chkLongDistance", QT_TR_NOOP("Long Distance Prefix"), &edtLongDistance,
         "edtLongDistance", QT_TR_NOOP("Long distance prefix"), &TfrmOptions::chkLongDistanceClick},
        {&chkAreaCode, "chkAreaCode", QT_TR_NOOP("Local Area Code"), &edtAreaCode, "edtAreaCode",
         QT_TR_NOOP("Local area code"), &TfrmOptions::chkAreaCodeClick},
        {&chkModemDial, "chkModemDial", QT_TR_NOOP("Modem Dial Prefix"), &edtModemDial,
         "edtModemDial", QT_TR_NOOP("Modem dial prefix"), &TfrmOptions::chkModemDialClick},
    };
    int y = 12;
    for (const Row& r : rows) {
        auto* check = new QCheckBox(shown(r.caption), page);
        check->setObjectName(text(r.checkName));
        check->setAccessibleName(shown(r.caption));
        check->setGeometry(110, y, 148, 20);
        // clicked is emitted for the user's click and not for setChecked(), so setting the box
        // from the controller does not start its handler. The handler is copied into the lambda,
        // since rows is gone when the click comes.
        connect(check, &QCheckBox::clicked, this, [this, h = r.handler] {
            if (!showing_)
                guarded([this, h] { (this->*h)(); });
        });
        auto* edit = new QLineEdit(page);
        edit->setObjectName(text(r.editName));
        edit->setAccessibleName(shown(r.editLabel));
        edit->setGeometry(260, y - 1, 88, 21);
        *r.check = check;
        *r.edit = edit;
        // The four rows stand at y = 12, 42, 72 and 102.
        y += 30;
    }
    // Every change of an edit reaches the controller at once.
    const std::pair<QLineEdit*, std::string*> texts[] = {
        {edtDialOutsideLine, &controller_.dialing.OutsideLine},
        {edtLongDistance, &controller_.dialing.LongDistance},
        {edtAreaCode, &controller_.dialing.LocalCode},
    };
    // The lambda copies the pointer and not the table entry, which ends with this function. The
    // string pointed to is part of controller_ and lives as long as the dialog.
    for (const auto& [edit, field] : texts)
        connect(edit, &QLineEdit::textChanged, this, [this, field = field](const QString& text) {
            if (!showing_)
                *field = ansi::fromQString(text);
        });
    // Letters typed into the modem prefix turn to capitals.
    connect(edtModemDial, &QLineEdit::textChanged, this, [this](const QString& typed) {
        if (showing_)
            return;
        controller_.setModemPrefix(ansi::fromQString(typed));
        const QString shown = ansi::toQString(controller_.dialing.ModemPrefix);
        // setText() emits textChanged again, so this handler runs once more inside itself. That
        // inner run sees the controller's own text, finds it equal and stops: "a" becomes "A", and
        // "A" stays. It relies on setModemPrefix() leaving its own result unchanged.
        if (shown != typed) {
            // setText() moves the cursor to the end, so its place is kept for someone typing in
            // the middle of the prefix.
            const int cursor = edtModemDial->cursorPosition();
            edtModemDial->setText(shown);
            edtModemDial->setCursorPosition(cursor);
        }
    });
}

void TfrmOptions::createCountryPage(QWidget* page) {
    rgpCountry = new QGroupBox(tr("Country"), page);
    rgpCountry->setObjectName(QStringLiteral("rgpCountry"));
    rgpCountry->setAccessibleName(tr("Country"));
    rgpCountry->setGeometry(6, 6, 342, 124);
    countries_ = radioGroup(rgpCountry, OptionsController::kCountryItems,
                            OptionsController::kCountries, {96, 112, 126}, 25);
    connect(countries_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !showing_)
            guarded([this, id] { rgpCountryClick(id); });
    });
}

void TfrmOptions::createPhoneAppPage(QWidget* page) {
    // The caption, too long for one line of the page, on two.
    chkPhoneApp =
        new QCheckBox(tr("Dial through the desktop's phone app\ninstead of the modem"), page);
    chkPhoneApp->setObjectName(QStringLiteral("chkPhoneApp"));
    chkPhoneApp->setAccessibleName(tr("Dial through the desktop's phone app instead of the modem"));
    chkPhoneApp->setGeometry(8, 8, 342, 36);
    auto* about =
        new QLabel(tr("The dial commands then hand the number, in international form, to the "
                      "program your desktop has for telephone links (tel:): a softphone, or the "
                      "app of a phone paired with this computer."),
                   page);
    about->setObjectName(QStringLiteral("lblPhoneApp"));
    about->setAccessibleName(about->text());
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    about->setGeometry(28, 50, 318, 80);
    // This handler does not test showing_. When showValues() sets the box, it only writes back the
    // value that was just read.
    connect(chkPhoneApp, &QCheckBox::toggled, this,
            [this](bool on) { controller_.dialing.PhoneApp = on; });
}

void TfrmOptions::declareStoredProperties() {
    strOptions = std::make_unique<TFormStorage>(*this, QStringLiteral("Preferences"));
    // The control that holds each property, so the store drops what is gone.
    const std::array<QObject*, 10> holders{
        rgpComPort,         edtAreaCode,        edtDialOutsideLine, edtLongDistance, edtModemDial,
        chkDialOutsideLine, edtDialOutsideLine, rgpCountry,         nbkOptions,      chkPhoneApp};
    std::vector<StoredProperty> table;
    auto properties = controller_.storedProperties();
    // Entry i of holders belongs to property i, so both lists must keep the same order and length.
    // The outside line's edit stands there twice, once for its text and once for whether it is
    // enabled.
    for (size_t i = 0; i < properties.size(); ++i) {
        auto& p = properties[i];
        const QString name = text(p.name);
        // The store sets a value, the controller runs what follows from it,
        // and the controls show the outcome.
        auto set = [this, set = p.set](OptionsController::Value v) {
            set(v);
            showValues();
        };
        // The type that the getter returns now decides the kind of entry. It has to return the
        // same type later too, or std::get throws.
        if (std::holds_alternative<int>(p.get()))
            table.push_back(stored::integer(
                name, [get = p.get] { return std::get<int>(get()); }, [set](int v) { set(v); },
                holders[i]));
        else if (std::holds_alternative<bool>(p.get()))
            table.push_back(stored::boolean(
                name, [get = p.get] { return std::get<bool>(get()); }, [set](bool v) { set(v); },
                holders[i]));
        else
            table.push_back(stored::string(
                name, [get = p.get] { return ansi::toQString(std::get<std::string>(get())); },
                [set](const QString& v) { set(ansi::fromQString(v)); }, holders[i]));
    }
    strOptions->declare(std::move(table));
}

void TfrmOptions::showValues() {
    // Set for the whole copy, because setText(), setChecked() and setCurrentIndex() emit signals
    // that would otherwise write half-copied values into the controller.
    showing_ = true;
    select(comPorts_, controller_.comPort());
    select(countries_, controller_.country());
    edtDialOutsideLine->setText(ansi::toQString(controller_.dialing.OutsideLine));
    edtDialOutsideLine->setEnabled(controller_.outsideLineEditable);
    chkDialOutsideLine->setChecked(controller_.dialing.OutLine);
    chkLongDistance->setChecked(controller_.longDistanceOn);
    edtLongDistance->setText(ansi::toQString(controller_.dialing.LongDistance));
    chkAreaCode->setChecked(controller_.areaCodeOn);
    edtAreaCode->setText(ansi::toQString(controller_.dialing.LocalCode));
    chkModemDial->setChecked(controller_.modemPrefixOn);
    edtModemDial->setText(ansi::toQString(controller_.dialing.ModemPrefix));
    chkPhoneApp->setChecked(controller_.dialing.PhoneApp);
    // The page is kept by name and looked up here; a name that matches no page leaves the current
    // tab as it is.
    for (int i = 0; i < nbkOptions->count(); ++i)
        if (controller_.page == OptionsController::kPages[i])
            nbkOptions->setCurrentIndex(i);
    showing_ = false;
}

void TfrmOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    windowframe::applyFrameHints(*this);
    // A spontaneous event comes from the window system, for example when the window is shown again
    // after being minimized. Together with shown_ this limits the restore to the first showing, so
    // that it does not overwrite what the user has changed since.
    if (event->spontaneous() || shown_)
        return;
    shown_ = true;
    // Restoring goes through the setters declared above, so the controller acts on the stored
    // values and the controls are refreshed.
    guarded([this] { strOptions->restore(); });
}

void TfrmOptions::closeEvent(QCloseEvent* event) {
    // Only Close/Save closes the dialog.
    if (!closing_)
        event->ignore();
}

// No showValues() is needed here, as the button group already shows the item chosen.
void TfrmOptions::rgpComPortClick(int index) {
    controller_.selectComPort(index);
}

void TfrmOptions::rgpCountryClick(int index) {
    controller_.selectCountry(index);
}

void TfrmOptions::chkDialOutsideLineClick() {
    controller_.setDialOutsideLine(chkDialOutsideLine->isChecked());
    showValues();
}

// The click has already flipped the box. The controller decides what holds, and showValues() sets
// the box to that, so a prefix box that must stay on is checked again at once.
void TfrmOptions::chkLongDistanceClick() {
    controller_.longDistanceClicked();
    showValues();
}

void TfrmOptions::chkAreaCodeClick() {
    controller_.areaCodeClicked();
    showValues();
}

void TfrmOptions::chkModemDialClick() {
    controller_.modemPrefixClicked();
    showValues();
}

void TfrmOptions::btnExitClick() {
    // The controller hands its settings over first, so a failure to write the stored properties
    // below does not keep them from the owner.
    controller_.save();
    // Saved at close; a failure is reported once and the dialog still closes,
    // since this is its one way out.
    guarded([this] { strOptions->save(); });
    pgSync->save();
    // Must be set before done(), which can itself send a close event that closeEvent() would
    // refuse.
    closing_ = true;
    done(QDialog::Accepted);
}

void showPreferences(QWidget* owner, OptionsResults& results) {
    // The dialog has an owner but is deleted here, once the modal run is over. Its destructor
    // takes it off the owner's list of children, so it is not deleted twice.
    const auto form = std::make_unique<TfrmOptions>(owner, results);
    dialogs::dialogs().showModal(*form);
}
