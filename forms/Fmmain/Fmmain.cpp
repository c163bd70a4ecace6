#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Pictures/Pictures.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Files.h"
#include "platform/widgets/MenuItems.h"
#include "platform/widgets/RxSpeedButton.h"
#include "platform/widgets/SpeedBar.h"
#include "settings/FormStorage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>

namespace {

constexpr int kClientWidth = 512;
constexpr int kClientHeight = 403;

QFont arial(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QLabel* label(QWidget* parent, const QString& text, int x, const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->move(x, 0);
    l->setAccessibleName(text);
    return l;
}

} // namespace

using menuitems::hintOf;
using menuitems::setHint;
using menuitems::undoAutoCheck;

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent, Qt::Window) {
    FormCreate();
}

TfrmMain::~TfrmMain() {
    // Destroying the children moves the focus; this window is half gone by then.
    disconnect(focusConnection_);
    qApp->removeEventFilter(this);
}

void TfrmMain::FormCreate() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Orvandy"));
    setWindowIcon(pictures::programIcon());
    // Single fixed border, system menu and minimise box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    move(293, 164);
    setFont(arial(13));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    createMenus();
    createToolBar();
    createPanels();
    setSelectionCommands(false);
    layoutControls();

    // The hint display: the status panel follows the control under the mouse
    // pointer and the highlighted menu item.
    qApp->installEventFilter(this);
    declareStoredProperties();
}

// ---------------------------------------------------------------------------
// Menus

QAction* TfrmMain::menuItem(QMenu* menu, const char* name, const QString& caption,
                            const QString& hint, void (TfrmMain::*handler)(),
                            const QKeySequence& shortcut) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    setHint(a, hint);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // so the shortcut works wherever the focus is in the window
    }
    if (handler)
        connect(a, &QAction::triggered, this, [this, a, handler] {
            undoAutoCheck(a);
            (this->*handler)();
        });
    menu->addAction(a);
    return a;
}

void TfrmMain::createMenus() {
    pumFile = new QMenu(this);
    pumContacts = new QMenu(this);
    pumCategories = new QMenu(this);
    pumDial = new QMenu(this);
    pumOptions = new QMenu(this);
    pumToolBar = new QMenu(this);
    pumHelp = new QMenu(this);

    mniBackup = menuItem(pumFile, "mniBackup", QStringLiteral("&Backup..."),
                         QStringLiteral("Backup Orvandy database..."), &TfrmMain::mniBackupClick);
    mniRestore =
        menuItem(pumFile, "mniRestore", QStringLiteral("&Restore..."),
                 QStringLiteral("Restore Orvandy database..."), &TfrmMain::mniRestoreClick);
    pumFile->addSeparator()->setObjectName(QStringLiteral("mniBar9"));
    mniCustomize = menuItem(pumFile, "mniCustomize", QStringLiteral("Customize Tool Bar..."),
                            QStringLiteral("Customize tool bar..."), &TfrmMain::mniCustomizeClick);
    pumFile->addSeparator()->setObjectName(QStringLiteral("mniBar10"));
    mniExit = menuItem(pumFile, "mniExit", QStringLiteral("E&xit..."),
                       QStringLiteral("Exit Orvandy"), &TfrmMain::btnExitClick);

    mniNew = menuItem(pumContacts, "mniNew", QStringLiteral("&New..."),
                      QStringLiteral("Add new contact..."), &TfrmMain::btnNewClick,
                      QKeySequence(Qt::CTRL | Qt::Key_N));
    mniEdit = menuItem(pumContacts, "mniEdit", QStringLiteral("&Edit..."),
                       QStringLiteral("Edit highlighted contact..."), &TfrmMain::btnEditClick,
                       QKeySequence(Qt::CTRL | Qt::Key_E));
    mniDelete = menuItem(pumContacts, "mniDelete", QStringLiteral("&Delete"),
                         QStringLiteral("Delete highlighted contact"), &TfrmMain::btnDeleteClick);
    mniNotes =
        menuItem(pumContacts, "mniNotes", QStringLiteral("&Notes..."),
                 QStringLiteral("Display highlighted contact notes..."), &TfrmMain::btnNotesClick);
    mniBar7 = pumContacts->addSeparator();
    mniBar7->setObjectName(QStringLiteral("mniBar7"));
    mniBar7->setVisible(false);
    mniPrint = menuItem(pumContacts, "mniPrint", QStringLiteral("&Print..."),
                        QStringLiteral("Print contact information..."), nullptr,
                        QKeySequence(Qt::CTRL | Qt::Key_P));
    pumContacts->addSeparator()->setObjectName(QStringLiteral("mniBar8"));
    mniPages = menuItem(pumContacts, "mniPages", QStringLiteral("Yellow Pages"),
                        QStringLiteral("Yellow Pages"), &TfrmMain::btnPagesClick);
    mniChange = menuItem(pumContacts, "mniChange", QStringLiteral("Move To Yellow"),
                         QStringLiteral("Move Contact to Yellow"), &TfrmMain::btnChangeClick);

    mniAllCategories =
        menuItem(pumCategories, "mniAllCategories", QStringLiteral("&All Categories"),
                 QStringLiteral("Display all categories"), &TfrmMain::mniAllCategoriesClick);
    mniAllCategories->setCheckable(true);
    mniBar6 = pumCategories->addSeparator();
    mniBar6->setObjectName(QStringLiteral("mniBar6"));
    for (int k = 1; k <= 10; ++k) {
        const QByteArray name = (k < 10 ? "mniCat0" : "mniCat") + QByteArray::number(k);
        QAction* a = menuItem(pumCategories, name.constData(), QStringLiteral("User Defined"),
                              QStringLiteral("Display user defined category %1").arg(k), nullptr);
        a->setCheckable(true);
        a->setData(k); // the item's tag
        connect(a, &QAction::triggered, this, [this, a, k] {
            undoAutoCheck(a);
            mniCatClick(k);
        });
        mniCat[k - 1] = a;
    }

    mniHomePhone = menuItem(pumDial, "mniHomePhone", QStringLiteral("&Home Phone..."),
                            QStringLiteral("Dial home phone number..."), nullptr);
    mniBusinessPhone = menuItem(pumDial, "mniBusinessPhone", QStringLiteral("&Business Phone..."),
                                QStringLiteral("Dial business phone number..."), nullptr);

    mniButtonHints = menuItem(pumOptions, "mniButtonHints", QStringLiteral("Button Hints"),
                              QString(), &TfrmMain::mniButtonHintsClick);
    mniButtonHints->setCheckable(true);
    mniButtonHints->setChecked(true);
    mniLocalLongDistance =
        menuItem(pumOptions, "mniLocalLongDistance", QStringLiteral("Local Long Distance"),
                 QString(), &TfrmMain::mniLocalLongDistanceClick);
    mniLocalLongDistance->setCheckable(true);
    pumOptions->addSeparator()->setObjectName(QStringLiteral("mniBar4"));
    mniPreferences = menuItem(pumOptions, "mniPreferences", QStringLiteral("Preferences..."),
                              QStringLiteral("Set Orvandy preferences..."), nullptr);

    mniHelpContents = menuItem(pumHelp, "mniHelpContents", QStringLiteral("&Help Contents..."),
                               QStringLiteral("Help contents..."), &TfrmMain::mniHelpContentsClick,
                               QKeySequence(Qt::Key_F1));
    mniSearchForHelpOn =
        menuItem(pumHelp, "mniSearchForHelpOn", QStringLiteral("&Search For Help On..."),
                 QStringLiteral("Search for help on..."), &TfrmMain::mniSearchForHelpOnClick);
    mniHowtoUseHelp =
        menuItem(pumHelp, "mniHowtoUseHelp", QStringLiteral("&How to Use Help..."),
                 QStringLiteral("How to use help..."), &TfrmMain::mniHowtoUseHelpClick);
    pumHelp->addSeparator()->setObjectName(QStringLiteral("mniBar3"));
    mniAbout = menuItem(pumHelp, "mniAbout", QStringLiteral("About Orvandy..."),
                        QStringLiteral("About Orvandy..."), &TfrmMain::sysAboutClick);

    mniExplore =
        menuItem(pumToolBar, "mniExplore", QStringLiteral("I&Explorer Style"),
                 QStringLiteral("Display tool bar with flat buttons"), &TfrmMain::mniExploreClick);
    mniExplore->setCheckable(true);
    mniExplore->setChecked(true);
    mniStandard = menuItem(pumToolBar, "mniStandard", QStringLiteral("&Standard Style"),
                           QStringLiteral("Display tool bar with raised buttons"),
                           &TfrmMain::mniStandardClick);
    mniStandard->setCheckable(true);

    // The commands that later parts of the program provide are not offered yet.
    for (QAction* a : {mniPrint, mniHomePhone, mniBusinessPhone, mniPreferences})
        a->setEnabled(false);

    for (QMenu* m :
         {pumFile, pumContacts, pumCategories, pumDial, pumOptions, pumToolBar, pumHelp}) {
        connect(m, &QMenu::hovered, this, [this](QAction* a) { showStatusHint(hintOf(a)); });
        connect(m, &QMenu::aboutToHide, this, [this] { showStatusHint(QString()); });
    }

    pnlMenu = new QFrame(this);
    pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    pnlMenu->setAccessibleName(QStringLiteral("Menu bar"));
    struct MenuButton {
        TRxSpeedButton** button;
        const char* name;
        const char* caption;
        const char* hint;
        QMenu* menu;
        int x;
    };
    const MenuButton buttons[] = {
        {&btnFile, "btnFile", "File", "File Menu", pumFile, 4},
        {&btnContacts, "btnContacts", "Contacts", "Contacts Menu", pumContacts, 52},
        {&btnCategories, "btnCategories", "Categories", "Categories Menu", pumCategories, 125},
        {&btnDial, "btnDial", "Dial", "Dial Menu", pumDial, 205},
        {&btnOptions, "btnOptions", "Options", "Options Menu", pumOptions, 250},
        {&btnToolBar, "btnToolBar", "Tool Bar", "Tool Bar Menu", pumToolBar, 315},
        {&btnHelpMenu, "btnHelpMenu", "Help", "Help Menu", pumHelp, 380},
    };
    for (const MenuButton& b : buttons) {
        auto* button = new TRxSpeedButton(QString::fromLatin1(b.caption),
                                          QString::fromLatin1(b.hint), b.menu, pnlMenu);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFont(arial(13));
        button->adjustSize();
        button->setGeometry(b.x, 4, button->sizeHint().width(), 21);
        *b.button = button;
    }
    connect(btnCategories, &TRxSpeedButton::mouseDown, this,
            [this](Qt::MouseButton button) { btnCategoriesMouseDown(button); });
}

// ---------------------------------------------------------------------------
// Tool bar

void TfrmMain::createToolBar() {
    barMain = new TSpeedBar(this);
    barMain->setObjectName(QStringLiteral("barMain"));
    barMain->setAccessibleName(QStringLiteral("Tool bar"));
    barMain->setBtnSize(23, 22);
    barMain->setBtnOffsets(3, 3);
    const int file = barMain->addSection(QStringLiteral("File Menu"));
    const int contacts = barMain->addSection(QStringLiteral("Contacts Menu"));
    const int dial = barMain->addSection(QStringLiteral("Dial Menu"));
    const int options = barMain->addSection(QStringLiteral("Options Menu"));
    const int help = barMain->addSection(QStringLiteral("Help Menu"));

    btnWhitePagesPicture = pictures::picture("btnWhitePages");
    btnYellowPagesPicture = pictures::picture("btnYellowPages");

    struct Item {
        TSpeedItem** item;
        int x;
        const char* name;
        const char* caption;
        const char* hint;
        void (TfrmMain::*handler)();
        int section;
        const char* picture;
    };
    const Item items[] = {
        {&btnBackup, 2, "btnBackup", "Backup Orvandy...", "Backup Orvandy database...",
         &TfrmMain::mniBackupClick, file, "btnBackup"},
        {&btnRestore, 25, "btnRestore", "Restore Orvandy...", "Restore Orvandy database...",
         &TfrmMain::mniRestoreClick, file, "btnRestore"},
        {&btnCustom, 48, "btnCustom", "Customize Tool Bar", "Customize tool bar...",
         &TfrmMain::mniCustomizeClick, file, "btnCustom"},
        {&btnNew, 78, "btnNew", "Enter New Contact", "Enter new contact...", &TfrmMain::btnNewClick,
         contacts, "btnNew"},
        {&btnEdit, 102, "btnEdit", "Edit Highlighted Contact", "Edit highlighted contact...",
         &TfrmMain::btnEditClick, contacts, "btnEdit"},
        {&btnDelete, 125, "btnDelete", "Delete Highlighted Contact", "Delete highlighted contact",
         &TfrmMain::btnDeleteClick, contacts, "btnDelete"},
        {&btnNotes, 148, "btnNotes", "Display Contact Notes",
         "Display highlighted contact notes...", &TfrmMain::btnNotesClick, contacts, "btnNotes"},
        {&btnPrint, 178, "btnPrint", "Print Contact Info", "Print contact information...", nullptr,
         contacts, "btnPrint"},
        {&btnPages, 206, "btnPages", "To Yellow Pages", "To Yellow Pages|",
         &TfrmMain::btnPagesClick, contacts, "btnYellowPages"},
        {&btnChange, 229, "btnChange", "Move Contact to Yellow", "Move Contact to Yellow|",
         &TfrmMain::btnChangeClick, contacts, "btnChange"},
        {&btnBusPhone, 257, "btnBusPhone", "Dial Business Phone", "Dial business phone number...",
         nullptr, dial, "btnBusPhone"},
        {&btnHomePhone, 280, "btnHomePhone", "Dial Home Phone", "Dial home phone number...",
         nullptr, dial, "btnHomePhone"},
        {&btnPreferences, 308, "btnPreferences", "Set Preferences", "Set Orvandy preferences...",
         nullptr, options, "btnPreferences"},
        {&btnHelp, 336, "btnHelp", "Help Contents", "Help contents...",
         &TfrmMain::mniHelpContentsClick, help, "btnHelp"},
        {&btnSearchHelp, 359, "btnSearchHelp", "Search For Help On", "Search for help on...",
         &TfrmMain::mniSearchForHelpOnClick, help, "btnSearchHelp"},
        {&btnHowHelp, 382, "btnHowHelp", "How to Use Help", "How to use help...",
         &TfrmMain::mniHowtoUseHelpClick, help, "btnHowHelp"},
        {&btnAbout, 405, "btnAbout", "About Orvandy", "About Orvandy...", &TfrmMain::sysAboutClick,
         help, "btnAbout"},
        {&btnExit, 433, "btnExit", "Exit Orvandy", "Exit Orvandy", &TfrmMain::btnExitClick, file,
         "btnExit"},
    };
    for (const Item& it : items) {
        TSpeedItem* item = barMain->addItem(
            it.section, QString::fromLatin1(it.name), QString::fromLatin1(it.caption),
            QString::fromLatin1(it.hint), pictures::picture(it.picture), QPoint(it.x, 3));
        if (it.handler)
            connect(item, &QToolButton::clicked, this, [this, h = it.handler] { (this->*h)(); });
        *it.item = item;
    }
    for (TSpeedItem* item : {btnPrint, btnBusPhone, btnHomePhone, btnPreferences})
        item->setEnabled(false);

    connect(barMain, &TSpeedBar::positionChanged, this, [this] { layoutControls(); });
    // Back from the customisation window: the activation steps run again.
    connect(barMain, &TSpeedBar::customizeClosed, this, [this] { activateGuarded(); });
    // ... and so does coming back to this window while it stays open.
    focusConnection_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            QWidget* customize = barMain->customizeWindow();
            if (customize && old && now && old->window() == customize && now->window() == this)
                activateGuarded();
        });
}

// ---------------------------------------------------------------------------
// List and panels

void TfrmMain::createPanels() {
    lstContacts = new TPickList(this);
    lstContacts->setObjectName(QStringLiteral("lstContacts"));
    lstContacts->setAccessibleName(QStringLiteral("Contacts"));
    lstContacts->setSorted(true);
    lstContacts->setSelectedStyle(TPickList::psBoldText);
    lstContacts->setItemHeight(16);
    lstContacts->setTabStops(QStringLiteral("55"));
    lstContacts->setColor(palette().color(QPalette::Base));
    lstContacts->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstContacts, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pumContacts->exec(lstContacts->mapToGlobal(pos)); });
    connect(lstContacts, &TPickList::OnClick, this, [this] { lstContactsClick(); });
    connect(lstContacts, &TPickList::OnDblClick, this, [this] { btnEditClick(); });
    lstContacts->installEventFilter(this);

    const QFont comic = [] {
        QFont f(QStringLiteral("Comic Sans MS"));
        f.setPixelSize(13);
        f.setBold(true);
        return f;
    }();
    pnlPhone = new QFrame(this);
    pnlPhone->setObjectName(QStringLiteral("pnlPhone"));
    pnlPhone->setFrameShape(QFrame::Panel);
    pnlPhone->setFrameShadow(QFrame::Raised);
    pnlPhone->setAccessibleName(QStringLiteral("Phone numbers"));
    label(pnlPhone, QStringLiteral("Home:"), 8, comic);
    label(pnlPhone, QStringLiteral("Business:"), 160, comic);
    label(pnlPhone, QStringLiteral("Ext:"), 328, comic);
    lblHomePhone = label(pnlPhone, QString(), 52, arial(13));
    lblHomePhone->setFixedWidth(109);
    lblHomePhone->setAccessibleName(QStringLiteral("Home phone"));
    lblBusPhone = label(pnlPhone, QString(), 220, arial(13));
    lblBusPhone->setAccessibleName(QStringLiteral("Business phone"));
    lblBusPhone->setFixedWidth(105);
    lblBusPhoneExt = label(pnlPhone, QString(), 360, arial(13));
    lblBusPhoneExt->setAccessibleName(QStringLiteral("Extension"));
    lblBusPhoneExt->setFixedWidth(60);
    for (QLabel* l : pnlPhone->findChildren<QLabel*>()) {
        l->setFixedHeight(27);
        l->move(l->x(), 1);
    }

    pnlStatus = new QFrame(this);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setFrameShape(QFrame::Panel);
    pnlStatus->setFrameShadow(QFrame::Raised);
    pnlStatusCaption = new QLabel(pnlStatus);
    pnlStatusCaption->setObjectName(QStringLiteral("pnlStatusCaption"));
    pnlStatusCaption->setAccessibleName(QStringLiteral("Status"));
    pnlStatusCaption->setGeometry(2, 2, 326, 21);
    QLabel* contacts = label(pnlStatus, QStringLiteral("Contacts:"), 332, arial(13, true));
    contacts->setGeometry(332, 2, 60, 21);
    lblContactNumber = new QLabel(pnlStatus);
    lblContactNumber->setObjectName(QStringLiteral("lblContactNumber"));
    lblContactNumber->setAccessibleName(QStringLiteral("Number of contacts"));
    lblContactNumber->setAlignment(Qt::AlignCenter);
    lblContactNumber->setGeometry(392, 2, 77, 21);
}

void TfrmMain::layoutControls() {
    const int w = kClientWidth;
    int top = 29;
    int bottom = kClientHeight - 25 - 29;
    int left = 0;
    int right = w;
    pnlMenu->setGeometry(0, 0, w, 29);
    switch (barMain->position()) {
    case TSpeedBar::alBottom:
        barMain->setGeometry(0, bottom - 29, w, 29);
        bottom -= 29;
        break;
    case TSpeedBar::alLeft:
        left = barMain->thicknessFor(bottom - top);
        barMain->setGeometry(0, top, left, bottom - top);
        break;
    case TSpeedBar::alRight:
        right = w - barMain->thicknessFor(bottom - top);
        barMain->setGeometry(right, top, w - right, bottom - top);
        break;
    default:
        barMain->setGeometry(0, top, w, 29);
        top += 29;
        break;
    }
    lstContacts->setGeometry(left, top, right - left, bottom - top);
    pnlPhone->setGeometry(0, kClientHeight - 25 - 29, w, 29);
    pnlStatus->setGeometry(0, kClientHeight - 25, w, 25);
}

// ---------------------------------------------------------------------------
// Life cycle

void TfrmMain::start() {
    if (!settingsRestored_) {
        settingsRestored_ = true;
        try {
            strMain->restore();
        } catch (const std::exception& e) {
            dialogs::reportException(e);
        }
        layoutControls();
    }
    show();
    activateWindow();
    activateGuarded();
}

void TfrmMain::activateGuarded() {
    try {
        FormActivate();
    } catch (const std::exception& e) {
        dialogs::reportException(e);
    }
}

void TfrmMain::FormActivate() {
    setShowHint(mniButtonHints->isChecked());
    btnPages->setPicture(settings.radYellow ? btnWhitePagesPicture : btnYellowPagesPicture);
    session_.DataFilePath = rtl::findFileNoCase(rtl::programDir(), store::kDataFileName);
    session_.BackupFilePath = rtl::findFileNoCase(rtl::programDir(), store::kBackupFileName);
    session_.ContactFile.assign(session_.DataFilePath);
    ImportOldFile();
    BuildContactList();
    ShowCategoryTitle();
}

void TfrmMain::btnExitClick() {
    close();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    helpQuit();
    // Closing the customisation window with the program is no return to the
    // main window: no activation steps then.
    disconnect(barMain, &TSpeedBar::customizeClosed, this, nullptr);
    if (QWidget* w = barMain->customizeWindow())
        w->close();
    try {
        if (strMain->restored())
            strMain->save();
    } catch (const std::exception& e) {
        dialogs::reportException(e);
    }
    event->accept();
}

// ---------------------------------------------------------------------------
// Hints

QString TfrmMain::longHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void TfrmMain::showStatusHint(const QString& hint) {
    pnlStatusCaption->setText(QLatin1Char(' ') + hint);
}

QString TfrmMain::hintAt(QWidget* w) const {
    for (; w && w != this; w = w->parentWidget()) {
        if (auto* item = qobject_cast<TSpeedItem*>(w); item && !item->hint().isEmpty())
            return longHint(item->hint());
        if (auto* button = qobject_cast<TRxSpeedButton*>(w); button && !button->hint().isEmpty())
            return longHint(button->hint());
    }
    return QString();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstContacts && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            btnEditClick();
            return true;
        }
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this) {
        if (event->type() == QEvent::Enter)
            showStatusHint(hintAt(widget));
        else if (event->type() == QEvent::Leave && widget == this)
            showStatusHint(QString());
        else if (event->type() == QEvent::ToolTip && !showHint_)
            return true; // pop-up hints are off; the status panel still shows them
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Options

void TfrmMain::mniLocalLongDistanceClick() {
    mniLocalLongDistance->setChecked(!mniLocalLongDistance->isChecked());
    setHint(mniLocalLongDistance, mniLocalLongDistance->isChecked()
                                      ? QStringLiteral("Turn local long distance off")
                                      : QStringLiteral("Turn local long distance on"));
}
