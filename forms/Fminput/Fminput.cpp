#include "forms/Fminput/Fminput.h"

#include "forms/Fminput/CountryMasks.h"
#include "forms/Fminput/EditorEdits.h"
#include "forms/Pictures/Pictures.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MenuItems.h"
#include "platform/widgets/RxSpeedButton.h"
#include "platform/widgets/SpeedBar.h"
#include "settings/FormStorage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace {

constexpr int kFormWidth = 437;
constexpr int kFormHeight = 412;
constexpr int kMenuHeight = 29;
constexpr int kBarHeight = 29;

// The North American mask the phone inputs are designed with.
const char* const kDesignedPhoneMask = "!\\(999\\) 000-0000;1;_";

QFont arial(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QString withoutColon(const QString& caption) {
    return caption.endsWith(QLatin1Char(':')) ? caption.chopped(1) : caption;
}

} // namespace

TfrmInput::TfrmInput(EditorHost& host) : QDialog(host.hostWindow()), host_(host) {
    setObjectName(QStringLiteral("frmInput"));
    // No system menu and no border icons: the form is left through Save or
    // Cancel, and any other close (Escape) is a Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kFormWidth, kFormHeight);
    setFont(arial(13));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    createMenus();
    createToolBar();
    createPages();
    declareStoredProperties();
    FormCreate();
}

TfrmInput::~TfrmInput() = default;

// ---------------------------------------------------------------------------
// Menus and tool bar

QAction* TfrmInput::menuItem(QMenu* menu, const char* name, const QString& caption,
                             const QString& hint, void (TfrmInput::*handler)()) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    menuitems::setHint(a, hint);
    a->setStatusTip(hint);
    if (handler)
        connect(a, &QAction::triggered, this, [this, a, handler] {
            menuitems::undoAutoCheck(a);
            guarded(handler);
        });
    menu->addAction(a);
    return a;
}

void TfrmInput::createMenus() {
    pumFile = new QMenu(this);
    pumOptions = new QMenu(this);
    pumToolBar = new QMenu(this);

    mniPersonal = menuItem(pumFile, "mniPersonal", QStringLiteral("&Personal"),
                           QStringLiteral("Personal"), &TfrmInput::mniPersonalClick);
    mniBusiness = menuItem(pumFile, "mniBusiness", QStringLiteral("&Business"),
                           QStringLiteral("Business"), &TfrmInput::mniBusinessClick);
    mniNotes = menuItem(pumFile, "mniNotes", QStringLiteral("&Notes"), QStringLiteral("Notes"),
                        &TfrmInput::mniNotesClick);
    mniCategories = menuItem(pumFile, "mniCategories", QStringLiteral("&Categories"),
                             QStringLiteral("Categories"), &TfrmInput::mniCategoriesClick);
    for (QAction* a : {mniPersonal, mniBusiness, mniNotes, mniCategories})
        a->setCheckable(true);
    mniN1 = pumFile->addSeparator();
    mniN1->setObjectName(QStringLiteral("mniN1"));
    mniCancel = menuItem(pumFile, "mniCancel", QStringLiteral("Cancel"),
                         QStringLiteral("Cancel changes and return to Orvandy"),
                         &TfrmInput::btnCancelClick);
    mniSave =
        menuItem(pumFile, "mniSave", QStringLiteral("&Save"),
                 QStringLiteral("Save changes and return to Orvandy"), &TfrmInput::btnExitClick);

    // The contact information sheet comes with the printing forms; until then
    // the command is shown and not offered.
    mniPrint = menuItem(pumOptions, "mniPrint", QStringLiteral("&Print Contact Info..."),
                        QStringLiteral("Print contact info..."), nullptr);
    mniPrint->setEnabled(false);
    mniDateTime =
        menuItem(pumOptions, "mniDateTime", QStringLiteral("&Date && Time"),
                 QStringLiteral("Date - time stamp contact notes"), &TfrmInput::btnDateTimeClick);

    mniExplore =
        menuItem(pumToolBar, "mniExplore", QStringLiteral("I&Explorer Style"),
                 QStringLiteral("Display tool bar with flat buttons"), &TfrmInput::mniExploreClick);
    mniExplore->setCheckable(true);
    mniExplore->setChecked(true);
    mniStandard = menuItem(pumToolBar, "mniStandard", QStringLiteral("&Standard Style"),
                           QStringLiteral("Display tool bar with raised buttons"),
                           &TfrmInput::mniStandardClick);
    mniStandard->setCheckable(true);

    pnlMenu = new QFrame(this);
    pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    pnlMenu->setAccessibleName(QStringLiteral("Menu bar"));
    pnlMenu->setGeometry(0, 0, kFormWidth, kMenuHeight);
    struct MenuButton {
        TRxSpeedButton** button;
        const char* name;
        const char* caption;
        QMenu* menu;
        int x;
    };
    const MenuButton buttons[] = {
        {&btnFile, "btnFile", "File", pumFile, 4},
        {&btnOptions, "btnOptions", "Options", pumOptions, 44},
        {&btnToolBar, "btnToolBar", "Tool Bar", pumToolBar, 106},
    };
    for (const MenuButton& b : buttons) {
        auto* button =
            new TRxSpeedButton(QString::fromLatin1(b.caption), QString(), b.menu, pnlMenu);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAccessibleName(QString::fromLatin1(b.caption));
        button->setFont(arial(13));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(b.x, 4, button->sizeHint().width(), 21);
        *b.button = button;
    }
}

void TfrmInput::createToolBar() {
    barInput = new TSpeedBar(this);
    barInput->setObjectName(QStringLiteral("barInput"));
    barInput->setAccessibleName(QStringLiteral("Tool bar"));
    barInput->setGeometry(0, kMenuHeight, kFormWidth, kBarHeight);
    barInput->setFont(arial(11));
    barInput->setBtnSize(23, 22);
    barInput->setBtnOffsets(3, 3);
    barInput->setOptions(TSpeedBar::sbFlatBtns);

    lblCaption = new QLabel(QStringLiteral("Contact:"), barInput);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setAccessibleName(QStringLiteral("Contact:"));
    lblCaption->setFont(arial(12, true));
    lblCaption->setGeometry(4, 4, 52, 21);
    edtCaption = new TEdit(0, false, barInput);
    edtCaption->setObjectName(QStringLiteral("edtCaption"));
    edtCaption->setAccessibleName(QStringLiteral("Contact"));
    edtCaption->setFont(arial(12));
    edtCaption->setGeometry(58, 4, 250, 21);
    lblCaption->setBuddy(edtCaption);

    const int section = barInput->addSection(QStringLiteral("Input Menu"));
    struct Item {
        TSpeedItem** item;
        const char* name;
        const char* caption;
        const char* hint;
        const char* picture;
        int x;
    };
    const Item items[] = {
        {&btnExit, "btnExit", "Exit/Save Changes", "Save changes and return to Orvandy", "btnSave",
         320},
        {&btnCancel, "btnCancel", "Exit/Cancel Changes", "Cancel changes and return to Orvandy",
         "btnCancel", 343},
        {&btnDateTime, "btnDateTime", "Date - Time Stamp", "Date - time stamp contact notes",
         "btnDateTime", 372},
        {&btnPrint, "btnPrint", "Print Contact Info", "Print contact info...", "btnPrint", 401},
    };
    for (const Item& it : items) {
        TSpeedItem* item = barInput->addItem(
            section, QString::fromLatin1(it.name), QString::fromLatin1(it.caption),
            QString::fromLatin1(it.hint), pictures::picture(it.picture), QPoint(it.x, 3));
        item->setFocusPolicy(Qt::NoFocus);
        *it.item = item;
    }
    connect(btnExit, &QToolButton::clicked, this, [this] { guarded(&TfrmInput::btnExitClick); });
    connect(btnCancel, &QToolButton::clicked, this,
            [this] { guarded(&TfrmInput::btnCancelClick); });
    connect(btnDateTime, &QToolButton::clicked, this,
            [this] { guarded(&TfrmInput::btnDateTimeClick); });
    btnPrint->setEnabled(false);

    connect(edtCaption, &QLineEdit::textChanged, this,
            [this] { guarded(&TfrmInput::edtCaptionChange); });
}

// ---------------------------------------------------------------------------
// Pages

namespace {

// Places the label and control of one cell of a page's table.
struct PageBuilder {
    QWidget* page;
    QLabel* label(const char* name, const char* caption, int x, int y, int width) const {
        auto* l = new QLabel(QString::fromLatin1(caption), page);
        l->setObjectName(QString::fromLatin1(name));
        l->setAccessibleName(QString::fromLatin1(caption));
        l->setFont(arial(13, true));
        l->setGeometry(x, y, width, 21);
        return l;
    }
    TEdit* edit(const char* name, QLabel* caption, int limit, bool capitals, int x, int y,
                int width) const {
        auto* e = new TEdit(limit, capitals, page);
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(withoutColon(caption->text()));
        e->setGeometry(x, y, width, 21);
        caption->setBuddy(e);
        return e;
    }
    QComboBox* country(const char* name, QLabel* caption, int x, int y) const {
        auto* c = new QComboBox(page);
        c->setObjectName(QString::fromLatin1(name));
        c->setAccessibleName(withoutColon(caption->text()));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        for (const char* n : kCountryNames)
            c->addItem(QString::fromLatin1(n));
        c->setCurrentIndex(-1);
        c->lineEdit()->setValidator(new AnsiValidator(c->lineEdit()));
        c->setGeometry(x, y, 160, 21);
        caption->setBuddy(c);
        return c;
    }
    TMaskEdit* phone(const char* name, QLabel* caption, int x, int y) const {
        auto* m = new TMaskEdit(page);
        m->setObjectName(QString::fromLatin1(name));
        m->setAccessibleName(withoutColon(caption->text()));
        m->setEditMask(QString::fromLatin1(kDesignedPhoneMask));
        m->setGeometry(x, y, 112, 21);
        caption->setBuddy(m);
        return m;
    }
    TDateEdit* date(const char* name, QLabel* caption, int x, int y) const {
        auto* d = new TDateEdit(page);
        d->setObjectName(QString::fromLatin1(name));
        d->setAccessibleName(withoutColon(caption->text()));
        d->lineEdit()->setAccessibleName(withoutColon(caption->text()));
        d->setGeometry(x, y, 112, 21);
        caption->setBuddy(d->lineEdit());
        return d;
    }
};

constexpr int kRow = 33;
constexpr int kTop = 10;
constexpr int kLabelX = 8;
constexpr int kFieldX = 88;

int rowY(int row) {
    return kTop + (row - 1) * kRow;
}

} // namespace

void TfrmInput::createPages() {
    nbkInput = new QTabWidget(this);
    nbkInput->setObjectName(QStringLiteral("nbkInput"));
    nbkInput->setAccessibleName(QStringLiteral("Contact pages"));
    nbkInput->setGeometry(0, kMenuHeight + kBarHeight, kFormWidth,
                          kFormHeight - kMenuHeight - kBarHeight);
    nbkInput->setUsesScrollButtons(false);
    nbkInput->tabBar()->setFocusPolicy(Qt::TabFocus);
    nbkInput->tabBar()->setAccessibleName(QStringLiteral("Page tabs"));
    const char* const captions[] = {"&Personal", "&Business", "&Notes", "&Categories"};
    std::array<QWidget*, 4> pages{};
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i] = new QWidget;
        pages[i]->setAccessibleName(QString::fromLatin1(captions[i]).remove(QLatin1Char('&')));
        nbkInput->addTab(pages[i], QString::fromLatin1(captions[i]));
    }
    createPersonalPage(pages[0]);
    createBusinessPage(pages[1]);
    createNotesPage(pages[2]);
    createCategoriesPage(pages[3]);
    connect(nbkInput, &QTabWidget::currentChanged, this, [this](int index) {
        try {
            nbkInputChange(index);
        } catch (const std::exception& e) {
            dialogs::reportException(e);
        }
    });

    // Enter moves on like Tab in every control but the memo; the exit rules run
    // as fields are left.
    std::vector<QObject*> watched;
    for (QWidget* w : components())
        if (w != mmoNotes)
            watched.push_back(w);
    for (TDateEdit* d : {edtBirthday, edtLastContactDate})
        watched.push_back(d->lineEdit());
    for (QComboBox* c : {cbxHomeCountry, cbxBusCountry})
        watched.push_back(c->lineEdit());
    for (QObject* o : watched)
        o->installEventFilter(this);
}

void TfrmInput::createPersonalPage(QWidget* page) {
    const PageBuilder b{page};
    lblFirstName = b.label("lblFirstName", "First Name:", kLabelX, rowY(1), 78);
    edtFirstName = b.edit("edtFirstName", lblFirstName, 25, false, kFieldX, rowY(1), 190);
    lblLastName = b.label("lblLastName", "Last Name:", kLabelX, rowY(2), 78);
    edtLastName = b.edit("edtLastName", lblLastName, 30, false, kFieldX, rowY(2), 220);
    lblHomeAddress = b.label("lblHomeAddress", "Address:", kLabelX, rowY(3), 78);
    edtHomeAddress = b.edit("edtHomeAddress", lblHomeAddress, 30, false, kFieldX, rowY(3), 220);
    lblApt = b.label("lblApt", "Apt:", 318, rowY(3), 30);
    edtApt = b.edit("edtApt", lblApt, 5, false, 350, rowY(3), 60);
    lblHomeCity = b.label("lblHomeCity", "City:", kLabelX, rowY(4), 78);
    edtHomeCity = b.edit("edtHomeCity", lblHomeCity, 25, false, kFieldX, rowY(4), 150);
    lblHomeState = b.label("lblHomeState", "State:", 246, rowY(4), 40);
    edtHomeState = b.edit("edtHomeState", lblHomeState, 3, true, 288, rowY(4), 34);
    lblHomeZip = b.label("lblHomeZip", "Zip:", 330, rowY(4), 28);
    edtHomeZip = b.edit("edtHomeZip", lblHomeZip, 10, true, 360, rowY(4), 66);
    lblHomeCountry = b.label("lblHomeCountry", "Country:", kLabelX, rowY(5), 78);
    cbxHomeCountry = b.country("cbxHomeCountry", lblHomeCountry, kFieldX, rowY(5));
    lblHomePhone = b.label("lblHomePhone", "Phone:", kLabelX, rowY(6), 78);
    edtHomePhone = b.phone("edtHomePhone", lblHomePhone, kFieldX, rowY(6));
    lblHomeEmail = b.label("lblHomeEmail", "Email:", 210, rowY(6), 42);
    edtHomeEmail = b.edit("edtHomeEmail", lblHomeEmail, 40, false, 254, rowY(6), 172);
    lblRelation = b.label("lblRelation", "Relation:", kLabelX, rowY(7), 78);
    edtRelation = b.edit("edtRelation", lblRelation, 60, false, kFieldX, rowY(7), 338);
    lblBirthday = b.label("lblBirthday", "Birthday:", kLabelX, rowY(8), 78);
    edtBirthday = b.date("edtBirthday", lblBirthday, kFieldX, rowY(8));

    connect(cbxHomeCountry, &QComboBox::currentIndexChanged, this,
            [this] { guarded(&TfrmInput::cbxHomeCountryChange); });
    connect(cbxHomeCountry, &QComboBox::editTextChanged, this,
            [this] { guarded(&TfrmInput::cbxHomeCountryChange); });
}

void TfrmInput::createBusinessPage(QWidget* page) {
    const PageBuilder b{page};
    lblCompany = b.label("lblCompany", "Company:", kLabelX, rowY(1), 78);
    edtCompanyName = b.edit("edtCompanyName", lblCompany, 60, false, kFieldX, rowY(1), 338);
    lblBusAddress = b.label("lblBusAddress", "Address:", kLabelX, rowY(2), 78);
    edtBusAddress = b.edit("edtBusAddress", lblBusAddress, 30, false, kFieldX, rowY(2), 220);
    lblBusSuite = b.label("lblBusSuite", "Suite:", 314, rowY(2), 36);
    edtBusSuite = b.edit("edtBusSuite", lblBusSuite, 5, false, 352, rowY(2), 60);
    lblBusCity = b.label("lblBusCity", "City:", kLabelX, rowY(3), 78);
    edtBusCity = b.edit("edtBusCity", lblBusCity, 25, false, kFieldX, rowY(3), 150);
    lblBusState = b.label("lblBusState", "State:", 246, rowY(3), 40);
    edtBusState = b.edit("edtBusState", lblBusState, 3, true, 288, rowY(3), 34);
    lblBusZip = b.label("lblBusZip", "Zip:", 330, rowY(3), 28);
    edtBusZip = b.edit("edtBusZip", lblBusZip, 10, true, 360, rowY(3), 66);
    lblCountry = b.label("lblCountry", "Country:", kLabelX, rowY(4), 78);
    cbxBusCountry = b.country("cbxBusCountry", lblCountry, kFieldX, rowY(4));
    lblBusPhone = b.label("lblBusPhone", "Phone:", kLabelX, rowY(5), 78);
    edtBusPhone = b.phone("edtBusPhone", lblBusPhone, kFieldX, rowY(5));
    lblBusPhoneExt = b.label("lblBusPhoneExt", "Ext:", 210, rowY(5), 30);
    edtBusPhoneExt = b.edit("edtBusPhoneExt", lblBusPhoneExt, 5, false, 242, rowY(5), 60);
    lblBusFax = b.label("lblBusFax", "Fax:", kLabelX, rowY(6), 78);
    edtBusFax = b.phone("edtBusFax", lblBusFax, kFieldX, rowY(6));
    lblBusEmail = b.label("lblBusEmail", "Email:", kLabelX, rowY(7), 78);
    edtBusEmail = b.edit("edtBusEmail", lblBusEmail, 40, false, kFieldX, rowY(7), 280);
    lblBusWebSite = b.label("lblBusWebSite", "Web Site:", kLabelX, rowY(8), 78);
    edtBusWebSite = b.edit("edtBusWebSite", lblBusWebSite, 60, false, kFieldX, rowY(8), 338);
    lblLastContact = b.label("lblLastContact", "Last Date:", kLabelX, rowY(9), 78);
    edtLastContactDate = b.date("edtLastContactDate", lblLastContact, kFieldX, rowY(9));

    connect(cbxBusCountry, &QComboBox::currentIndexChanged, this,
            [this] { guarded(&TfrmInput::cbxBusCountryChange); });
    connect(cbxBusCountry, &QComboBox::editTextChanged, this,
            [this] { guarded(&TfrmInput::cbxBusCountryChange); });
}

void TfrmInput::createNotesPage(QWidget* page) {
    // Placed by hand, not by a layout: its width must be known even while the
    // page has never been shown, since Save writes the lines as they wrap.
    mmoNotes = new TNotesMemo(page);
    mmoNotes->setObjectName(QStringLiteral("mmoNotes"));
    mmoNotes->setAccessibleName(QStringLiteral("Notes"));
    mmoNotes->setFont(arial(13));
    mmoNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoNotes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmoNotes->setTabChangesFocus(false);
}

void TfrmInput::createCategoriesPage(QWidget* page) {
    for (int k = 1; k <= 10; ++k) {
        auto* c = new QCheckBox(QStringLiteral("Category %1").arg(k), page);
        c->setObjectName(QStringLiteral("chkCategories%1").arg(k, 2, 10, QLatin1Char('0')));
        c->setProperty("tag", k);
        c->setToolTip(QStringLiteral("Right click to change category..."));
        const int column = (k - 1) / 5;
        const int row = (k - 1) % 5;
        c->setGeometry(16 + column * 200, 12 + row * 30, 190, 21);
        c->installEventFilter(this);
        chkCategories[static_cast<size_t>(k - 1)] = c;
    }
    bvlCatLine = new QFrame(page);
    bvlCatLine->setObjectName(QStringLiteral("bvlCatLine"));
    bvlCatLine->setFrameShape(QFrame::HLine);
    bvlCatLine->setFrameShadow(QFrame::Sunken);
    bvlCatLine->setGeometry(8, 170, kFormWidth - 24, 4);
    chkWhitePages = new QCheckBox(QStringLiteral("White Pages"), page);
    chkWhitePages->setObjectName(QStringLiteral("chkWhitePages"));
    chkWhitePages->setToolTip(QStringLiteral("White Pages"));
    chkWhitePages->setGeometry(16, 184, 190, 21);
    chkYellowPages = new QCheckBox(QStringLiteral("Yellow Pages"), page);
    chkYellowPages->setObjectName(QStringLiteral("chkYellowPages"));
    chkYellowPages->setToolTip(QStringLiteral("Yellow Pages"));
    chkYellowPages->setGeometry(216, 184, 190, 21);
}

std::vector<QWidget*> TfrmInput::components() const {
    std::vector<QWidget*> all{edtCaption,     edtFirstName,       edtLastName,   edtHomeAddress,
                              edtApt,         edtHomeCity,        edtHomeState,  edtHomeZip,
                              cbxHomeCountry, edtHomePhone,       edtHomeEmail,  edtRelation,
                              edtBirthday,    edtCompanyName,     edtBusAddress, edtBusSuite,
                              edtBusCity,     edtBusState,        edtBusZip,     cbxBusCountry,
                              edtBusPhone,    edtBusPhoneExt,     edtBusFax,     edtBusEmail,
                              edtBusWebSite,  edtLastContactDate, mmoNotes};
    for (QCheckBox* c : chkCategories)
        all.push_back(c);
    all.push_back(chkWhitePages);
    all.push_back(chkYellowPages);
    return all;
}

void TfrmInput::declareStoredProperties() {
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
    for (int k = 1; k <= 10; ++k)
        chkCategories[static_cast<size_t>(k - 1)]->setText(host_.categoryName(k));
    if (host_.session().NewContact)
        ApplyCountryMasks();
    else
        LoadContactControls();
    edtCaptionChange();
}

void TfrmInput::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || shown_)
        return;
    shown_ = true;
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    try {
        strInput->restore();
    } catch (const std::exception& e) {
        dialogs::reportException(e);
    }
    guarded(&TfrmInput::FormShow);
}

void TfrmInput::FormShow() {
    layoutNotesMemo();
    edtCaption->setFocus(Qt::OtherFocusReason);
    nbkInputChange(host_.session().EditorStartPage);
    if (host_.session().NewContact)
        ApplyCountryMasks();
}

void TfrmInput::selectPage(const QString& caption) {
    for (int i = 0; i < nbkInput->count(); ++i)
        if (nbkInput->tabText(i) == caption)
            nbkInput->setCurrentIndex(i);
}

// ---------------------------------------------------------------------------
// Title, pages, tool bar style

void TfrmInput::edtCaptionChange() {
    const QString prefix =
        host_.session().NewContact ? QStringLiteral("New - ") : QStringLiteral("Edit - ");
    setWindowTitle(prefix + edtCaption->text());
}

void TfrmInput::ResetPageCommands() {
    btnDateTime->setEnabled(false);
    mniDateTime->setEnabled(false);
    for (QAction* a : {mniPersonal, mniBusiness, mniNotes, mniCategories})
        a->setChecked(false);
}

void TfrmInput::nbkInputChange(int index) {
    if (index < 0 || index > 3)
        return;
    ResetPageCommands();
    const std::array<QAction*, 4> items{mniPersonal, mniBusiness, mniNotes, mniCategories};
    items[static_cast<size_t>(index)]->setChecked(true);
    if (index == 2) {
        btnDateTime->setEnabled(true);
        mniDateTime->setEnabled(true);
    }
}

void TfrmInput::mniPersonalClick() {
    nbkInputChange(0);
    selectPage(QStringLiteral("&Personal"));
    edtFirstName->setFocus(Qt::OtherFocusReason);
}

void TfrmInput::mniBusinessClick() {
    nbkInputChange(1);
    selectPage(QStringLiteral("&Business"));
    edtCompanyName->setFocus(Qt::OtherFocusReason);
}

void TfrmInput::mniNotesClick() {
    nbkInputChange(2);
    selectPage(QStringLiteral("&Notes"));
    mmoNotes->setFocus(Qt::OtherFocusReason);
}

void TfrmInput::mniCategoriesClick() {
    nbkInputChange(3);
    selectPage(QStringLiteral("&Categories"));
}

void TfrmInput::mniExploreClick() {
    menuitems::chooseBarStyle(mniExplore, mniStandard, *barInput, TSpeedBar::sbFlatBtns);
}

void TfrmInput::mniStandardClick() {
    menuitems::chooseBarStyle(mniStandard, mniExplore, *barInput, {});
}

// ---------------------------------------------------------------------------
// Tab order, Enter, exit rules, category renaming

std::vector<QWidget*> TfrmInput::tabOrder() const {
    std::vector<QWidget*> order;
    switch (nbkInput->currentIndex()) {
    case 0:
        order = {edtFirstName, edtLastName,  edtHomeAddress, edtApt,
                 edtHomeCity,  edtHomeState, edtHomeZip,     cbxHomeCountry,
                 edtHomePhone, edtHomeEmail, edtRelation,    edtBirthday->lineEdit()};
        break;
    case 1:
        order = {edtCompanyName,
                 edtBusAddress,
                 edtBusSuite,
                 edtBusCity,
                 edtBusState,
                 edtBusZip,
                 cbxBusCountry,
                 edtBusPhone,
                 edtBusPhoneExt,
                 edtBusFax,
                 edtBusEmail,
                 edtBusWebSite,
                 edtLastContactDate->lineEdit()};
        break;
    case 2:
        order = {mmoNotes};
        break;
    case 3:
        order.assign(chkCategories.begin(), chkCategories.end());
        order.push_back(chkWhitePages);
        order.push_back(chkYellowPages);
        break;
    default:
        break;
    }
    order.push_back(edtCaption);
    order.push_back(nbkInput->tabBar());
    return order;
}

bool TfrmInput::focusNextPrevChild(bool next) {
    const std::vector<QWidget*> order = tabOrder();
    QWidget* current = focusWidget();
    for (QWidget* w = current; w && w != this; w = w->parentWidget())
        if (std::find(order.begin(), order.end(), w) != order.end()) {
            current = w;
            break;
        }
    const auto found = std::find(order.begin(), order.end(), current);
    const int n = static_cast<int>(order.size());
    int i = found == order.end() ? (next ? -1 : n) : static_cast<int>(found - order.begin());
    for (int step = 0; step < n; ++step) {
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
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            runExitRule(watched);
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (int k = 1; k <= 10; ++k)
            if (watched == chkCategories[static_cast<size_t>(k - 1)]) {
                try {
                    chkCategoriesMouseDown(k, mouse->button());
                } catch (const std::exception& e) {
                    dialogs::reportException(e);
                }
            }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmInput::runExitRule(QObject* control) {
    struct Rule {
        TEdit* edit;
        void (TfrmInput::*handler)();
    };
    const Rule rules[] = {
        {edtCaption, &TfrmInput::edtCaptionExit},
        {edtFirstName, &TfrmInput::edtFirstNameExit},
        {edtLastName, &TfrmInput::edtLastNameExit},
        {edtHomeAddress, &TfrmInput::edtHomeAddressExit},
        {edtHomeCity, &TfrmInput::edtHomeCityExit},
        {edtHomeEmail, &TfrmInput::edtHomeEmailExit},
        {edtRelation, &TfrmInput::edtRelationExit},
        {edtCompanyName, &TfrmInput::edtCompanyNameExit},
        {edtBusAddress, &TfrmInput::edtBusAddressExit},
        {edtBusCity, &TfrmInput::edtBusCityExit},
    };
    for (const Rule& r : rules)
        if (control == r.edit)
            guarded(r.handler);
}

void TfrmInput::chkCategoriesMouseDown(int k, Qt::MouseButton button) {
    if (button != Qt::RightButton)
        return;
    QCheckBox* box = chkCategories[static_cast<size_t>(k - 1)];
    box->setText(AskCategoryName(box->text()));
}

QString TfrmInput::AskCategoryName(const QString& current) {
    const std::optional<QString> name = dialogs::dialogs().inputBox(
        QStringLiteral("Orvandy"), QStringLiteral("Enter a new category!"), current, 255);
    return name ? *name : current;
}

void TfrmInput::guarded(void (TfrmInput::*handler)()) {
    try {
        (this->*handler)();
    } catch (const std::exception& e) {
        dialogs::reportException(e);
    }
}
