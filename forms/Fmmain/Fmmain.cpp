/*
 * Builds the main window of a contact manager, lays out its controls, and runs its start,
 * activation, closing and status hints. Creation goes from menus to tool bar to panels, because
 * later steps use the widgets and actions of earlier ones. Menu items, tool buttons and list
 * events all lead to the same handlers of the window, and the contacts themselves come from the
 * controller. start() must follow construction: it restores the settings, shows the window,
 * activates it and only then lets a sync begin. An event filter on the whole application supplies
 * the hints and the list's keys.
 */
#include "forms/Fmmain/Fmmain.h"

#include "forms/chrome/Chrome.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Pictures/Pictures.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Files.h"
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
#include <QThread>

namespace {

// The window never changes size, so layoutControls() works from these two numbers and not from the
// widget's current size.
constexpr int kClientWidth = 512;
constexpr int kClientHeight = 403;

using chrome::arial;

// Makes a label owned by its parent and named to screen readers by its text. It is placed at the
// top edge, and callers set the final height and position. Labels for values are created empty and
// get their description from valueOf().
QLabel* label(QWidget* parent, const QString& text, int x, const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->move(x, 0);
    l->setAccessibleName(text);
    return l;
}

// A label showing a value: screen readers read the value itself (its text is
// its name), with its caption label as the label it belongs to, and what the
// value is as its description (heard also while it is empty).
void valueOf(QLabel* caption, QLabel* value, const QString& what) {
    value->setAccessibleName(QString());
    value->setAccessibleDescription(what);
    caption->setBuddy(value);
}

} // namespace

// Construction only builds the window. Restoring settings, showing it and activating the
// controller wait for start().
TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent, Qt::Window) {
    FormCreate();
}

TfrmMain::~TfrmMain() {
    // A sync still running (the window destroyed without its close) is let
    // finish: it holds the contact files.
    if (syncThread_)
        syncThread_->wait();
    // Destroying the children moves the focus; this window is half gone by then.
    disconnect(focusConnection_);
    // Taken off here so that events sent while the children are destroyed are not filtered through
    // a window that is already going.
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
    chrome::styleWindow(*this);

    // The order matters: showSelection() and showUndo() set the state of commands made just
    // before, and layoutControls() places the menu bar, tool bar, list and both panels, so all of
    // them must exist by then.
    createMenus();
    createToolBar();
    createPanels();
    showSelection();
    showUndo();
    // A first layout with the tool bar in its initial place. start() repeats it once the restored
    // settings may have moved the bar.
    layoutControls();

    // The hint display: the status panel follows the control under the mouse
    // pointer and the highlighted menu item.
    qApp->installEventFilter(this);
    declareStoredProperties();
}

// ---------------------------------------------------------------------------
// Menus

std::function<void()> TfrmMain::command(void (TfrmMain::*handler)()) {
    // Binds a handler to this window so that the tables below can name plain methods. The callable
    // works on this window and must not be called after it is gone.
    return chrome::command(this, handler);
}

// Each table row gives the member that receives the action, its object name, text, hint and
// handler, then a shortcut where there is one. QT_TR_NOOP only marks a text for translation. The
// drop-down menus are made first, because the menu bar at the end takes their pointers by value.
void TfrmMain::createMenus() {
    using chrome::separator;
    pumFile = chrome::addMenu(
        *this, "pumFile",
        {
            {&mniBackup, "mniBackup", QT_TR_NOOP("&Backup..."),
             QT_TR_NOOP("Backup Orvandy database..."), command(&TfrmMain::mniBackupClick)},
            {&mniRestore, "mniRestore", QT_TR_NOOP("&Restore..."),
             QT_TR_NOOP("Restore Orvandy database..."), command(&TfrmMain::mniRestoreClick)},
            {&mniImportContacts, "mniImportContacts", QT_TR_NOOP("&Import Contacts..."),
             QT_TR_NOOP("Import contacts from a vCard or CSV file..."),
             command(&TfrmMain::mniImportContactsClick), QKeySequence(Qt::CTRL | Qt::Key_I)},
            {&mniExportContacts, "mniExportContacts", QT_TR_NOOP("Ex&port Contacts..."),
             QT_TR_NOOP("Export contacts to a vCard or CSV file..."),
             command(&TfrmMain::mniExportContactsClick),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
            {&mniSyncNow, "mniSyncNow", QT_TR_NOOP("&Sync Now"),
             QT_TR_NOOP("Sync the contacts with the account's CardDAV server now"),
             command(&TfrmMain::mniSyncNowClick), QKeySequence(Qt::Key_F5)},
            separator("mniBar9"),
            {&mniCustomize, "mniCustomize", QT_TR_NOOP("Customize Tool Bar..."),
             QT_TR_NOOP("Customize tool bar..."), command(&TfrmMain::mniCustomizeClick)},
            separator("mniBar10"),
            {&mniExit, "mniExit", QT_TR_NOOP("E&xit..."), QT_TR_NOOP("Exit Orvandy"),
             command(&TfrmMain::btnExitClick)},
        });
    // This menu serves twice: under its menu bar button and as the context menu of the contact
    // list.
    pumContacts = chrome::addMenu(
        *this, "pumContacts",
        {
            {&mniNew, "mniNew", QT_TR_NOOP("&New..."), QT_TR_NOOP("Add new contact..."),
             command(&TfrmMain::btnNewClick), QKeySequence(Qt::CTRL | Qt::Key_N)},
            {&mniEdit, "mniEdit", QT_TR_NOOP("&Edit..."), QT_TR_NOOP("Edit highlighted contact..."),
             command(&TfrmMain::btnEditClick), QKeySequence(Qt::CTRL | Qt::Key_E)},
            {&mniDelete, "mniDelete", QT_TR_NOOP("&Delete"),
             QT_TR_NOOP("Delete highlighted contact"), command(&TfrmMain::btnDeleteClick)},
            {&mniNotes, "mniNotes", QT_TR_NOOP("&Notes..."),
             QT_TR_NOOP("Display highlighted contact notes..."), command(&TfrmMain::btnNotesClick)},
            separator("mniBar7", &mniBar7),
            {&mniPrint, "mniPrint", QT_TR_NOOP("&Print..."),
             QT_TR_NOOP("Print contact information..."), command(&TfrmMain::mniPrintClick),
             QKeySequence(Qt::CTRL | Qt::Key_P)},
            separator("mniBar8"),
            {&mniPages, "mniPages", QT_TR_NOOP("Yellow Pages"), QT_TR_NOOP("Yellow Pages"),
             command(&TfrmMain::btnPagesClick)},
            {&mniChange, "mniChange", QT_TR_NOOP("Move To Yellow"),
             QT_TR_NOOP("Move Contact to Yellow"), command(&TfrmMain::btnChangeClick)},
            separator("mniBar11"),
            {&mniFind, "mniFind", QT_TR_NOOP("&Find..."),
             QT_TR_NOOP("Find a contact by name, company, city, e-mail address or phone..."),
             command(&TfrmMain::mniFindClick), QKeySequence(Qt::CTRL | Qt::Key_F)},
            {&mniUndoDelete, "mniUndoDelete", QT_TR_NOOP("&Undo Delete"),
             QT_TR_NOOP("Bring back the contact deleted last"),
             command(&TfrmMain::mniUndoDeleteClick), QKeySequence(Qt::CTRL | Qt::Key_Z)},
        });
    // The separator between Notes and Print starts hidden, so the two items stand together.
    mniBar7->setVisible(false);
    pumCategories = chrome::addMenu(*this, "pumCategories",
                                    {
                                        {&mniAllCategories,
                                         "mniAllCategories",
                                         QT_TR_NOOP("&All Categories"),
                                         QT_TR_NOOP("Display all categories"),
                                         command(&TfrmMain::mniAllCategoriesClick),
                                         {},
                                         true},
                                        separator("mniBar6", &mniBar6),
                                    });
    // Ten user categories, numbered from 1 but stored from 0. For k = 2 the item is mniCat02 in
    // mniCat[1]; for k = 10 the leading zero is dropped and mniCat10 goes into mniCat[9].
    for (int k = 1; k <= 10; ++k) {
        const std::string name = (k < 10 ? "mniCat0" : "mniCat") + std::to_string(k);
        // Translated here and not just marked, because the number has to be put into the finished
        // text.
        const std::string hint =
            tr("Display user defined category %1").arg(k).toUtf8().toStdString();
        // The handler captures k by value, so each item keeps its own category number after the
        // loop has moved on.
        QAction* a = chrome::addItem(*this, *pumCategories,
                                     {&mniCat[static_cast<size_t>(k - 1)],
                                      name.c_str(),
                                      "User Defined",
                                      hint.c_str(),
                                      [this, k] { mniCatClick(k); },
                                      {},
                                      true});
        a->setData(k); // the item's tag
    }
    // The mobile phone is dialled from this menu or by its shortcut; the tool bar has buttons for
    // the home and business numbers only.
    pumDial = chrome::addMenu(
        *this, "pumDial",
        {
            {&mniHomePhone, "mniHomePhone", QT_TR_NOOP("&Home Phone..."),
             QT_TR_NOOP("Dial home phone number..."), command(&TfrmMain::btnHomePhoneClick)},
            {&mniBusinessPhone, "mniBusinessPhone", QT_TR_NOOP("&Business Phone..."),
             QT_TR_NOOP("Dial business phone number..."), command(&TfrmMain::btnBusPhoneClick)},
            {&mniMobilePhone, "mniMobilePhone", QT_TR_NOOP("Dial &Mobile Phone..."),
             QT_TR_NOOP("Dial mobile phone number..."), command(&TfrmMain::mniMobilePhoneClick),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
        });
    // The two options start with empty hints. That of Local Long Distance depends on its state and
    // is set by mniLocalLongDistanceClick().
    pumOptions = chrome::addMenu(
        *this, "pumOptions",
        {
            {&mniButtonHints,
             "mniButtonHints",
             QT_TR_NOOP("Button Hints"),
             "",
             command(&TfrmMain::mniButtonHintsClick),
             {},
             true},
            {&mniLocalLongDistance,
             "mniLocalLongDistance",
             QT_TR_NOOP("Local Long Distance"),
             "",
             command(&TfrmMain::mniLocalLongDistanceClick),
             {},
             true},
            separator("mniBar4"),
            {&mniPreferences, "mniPreferences", QT_TR_NOOP("Preferences..."),
             QT_TR_NOOP("Set Orvandy preferences..."), command(&TfrmMain::mniPreferencesClick)},
        });
    // Hints are on until something changes the item. FormActivate() reads this check mark to
    // decide whether pop-up hints appear.
    mniButtonHints->setChecked(true);
    pumToolBar = chrome::addBarStyleMenu(*this, &mniExplore, &mniStandard,
                                         command(&TfrmMain::mniExploreClick),
                                         command(&TfrmMain::mniStandardClick));
    pumHelp = chrome::addMenu(
        *this, "pumHelp",
        {
            {&mniHelpContents, "mniHelpContents", QT_TR_NOOP("&Help Contents..."),
             QT_TR_NOOP("Help contents..."), command(&TfrmMain::mniHelpContentsClick),
             QKeySequence(Qt::Key_F1)},
            {&mniSearchForHelpOn, "mniSearchForHelpOn", QT_TR_NOOP("&Search For Help On..."),
             QT_TR_NOOP("Search for help on..."), command(&TfrmMain::mniSearchForHelpOnClick)},
            {&mniHowtoUseHelp, "mniHowtoUseHelp", QT_TR_NOOP("&How to Use Help..."),
             QT_TR_NOOP("How to use help..."), command(&TfrmMain::mniHowtoUseHelpClick)},
            separator("mniBar3"),
            {&mniAbout, "mniAbout", QT_TR_NOOP("About Orvandy..."), QT_TR_NOOP("About Orvandy..."),
             command(&TfrmMain::sysAboutClick)},
        });

    // Runs after all seven menus exist, since the list copies their pointers. Moving over an item
    // puts its hint into the status panel.
    for (QMenu* m :
         {pumFile, pumContacts, pumCategories, pumDial, pumOptions, pumToolBar, pumHelp}) {
        connect(m, &QMenu::hovered, this,
                [this](QAction* a) { showStatusHint(chrome::hintOf(a)); });
        // Without this the hint of the last item would stay in the status panel after the menu has
        // closed.
        connect(m, &QMenu::aboutToHide, this, [this] { showStatusHint(QString()); });
    }

    pnlMenu = chrome::addMenuBar(
        *this, kClientWidth,
        {
            {&btnFile, "btnFile", QT_TR_NOOP("File"), QT_TR_NOOP("File Menu"), pumFile, 4},
            {&btnContacts, "btnContacts", QT_TR_NOOP("Contacts"), QT_TR_NOOP("Contacts Menu"),
             pumContacts, 52},
            {&btnCategories, "btnCategories", QT_TR_NOOP("Categories"),
             QT_TR_NOOP("Categories Menu"), pumCategories, 125},
            {&btnDial, "btnDial", QT_TR_NOOP("Dial"), QT_TR_NOOP("Dial Menu"), pumDial, 205},
            {&btnOptions, "btnOptions", QT_TR_NOOP("Options"), QT_TR_NOOP("Options Menu"),
             pumOptions, 250},
            {&btnToolBar, "btnToolBar", QT_TR_NOOP("Tool Bar"), QT_TR_NOOP("Tool Bar Menu"),
             pumToolBar, 315},
            {&btnHelpMenu, "btnHelpMenu", QT_TR_NOOP("Help"), QT_TR_NOOP("Help Menu"), pumHelp,
             380},
        });
    // Categories has a handler for the mouse press as well as its menu. It is guarded because an
    // exception must not pass out through a Qt signal.
    connect(btnCategories, &TRxSpeedButton::mouseDown, this, [this](Qt::MouseButton button) {
        chrome::guarded([this, button] { btnCategoriesMouseDown(button); });
    });
}

// ---------------------------------------------------------------------------
// Tool bar

void TfrmMain::createToolBar() {
    // The sections come first: each tool item below is filed under one of the numbers addSection()
    // returns.
    barMain = chrome::addToolBar(*this, "barMain");
    // The section is independent of the place on the bar: Exit stands last but belongs to the File
    // section with Backup and Restore.
    const int file = barMain->addSection(tr("File Menu"));
    const int contacts = barMain->addSection(tr("Contacts Menu"));
    const int dial = barMain->addSection(tr("Dial Menu"));
    const int options = barMain->addSection(tr("Options Menu"));
    const int help = barMain->addSection(tr("Help Menu"));

    // Both pictures are loaded once and kept, and FormActivate() puts one or the other on
    // btnPages. The button starts with the Yellow Pages picture, which fits the White Pages
    // listing.
    btnWhitePagesPicture = pictures::picture("btnWhitePages");
    btnYellowPagesPicture = pictures::picture("btnYellowPages");

    chrome::addToolItems(
        *this, *barMain,
        {
            {&btnBackup, "btnBackup", QT_TR_NOOP("Backup Orvandy..."),
             QT_TR_NOOP("Backup Orvandy database..."), "btnBackup", 2, file,
             command(&TfrmMain::mniBackupClick)},
            {&btnRestore, "btnRestore", QT_TR_NOOP("Restore Orvandy..."),
             QT_TR_NOOP("Restore Orvandy database..."), "btnRestore", 25, file,
             command(&TfrmMain::mniRestoreClick)},
            {&btnCustom, "btnCustom", QT_TR_NOOP("Customize Tool Bar"),
             QT_TR_NOOP("Customize tool bar..."), "btnCustom", 48, file,
             command(&TfrmMain::mniCustomizeClick)},
            {&btnNew, "btnNew", QT_TR_NOOP("Enter New Contact"), QT_TR_NOOP("Enter new contact..."),
             "btnNew", 78, contacts, command(&TfrmMain::btnNewClick)},
            {&btnEdit, "btnEdit", QT_TR_NOOP("Edit Highlighted Contact"),
             QT_TR_NOOP("Edit highlighted contact..."), "btnEdit", 102, contacts,
             command(&TfrmMain::btnEditClick)},
            {&btnDelete, "btnDelete", QT_TR_NOOP("Delete Highlighted Contact"),
             QT_TR_NOOP("Delete highlighted contact"), "btnDelete", 125, contacts,
             command(&TfrmMain::btnDeleteClick)},
            {&btnNotes, "btnNotes", QT_TR_NOOP("Display Contact Notes"),
             QT_TR_NOOP("Display highlighted contact notes..."), "btnNotes", 148, contacts,
             command(&TfrmMain::btnNotesClick)},
            {&btnPrint, "btnPrint", QT_TR_NOOP("Print Contact Info"),
             QT_TR_NOOP("Print contact information..."), "btnPrint", 178, contacts,
             command(&TfrmMain::mniPrintClick)},
            {&btnPages, "btnPages", QT_TR_NOOP("To Yellow Pages"), QT_TR_NOOP("To Yellow Pages|"),
             "btnYellowPages", 206, contacts, command(&TfrmMain::btnPagesClick)},
            {&btnChange, "btnChange", QT_TR_NOOP("Move Contact to Yellow"),
             QT_TR_NOOP("Move Contact to Yellow|"), "btnChange", 229, contacts,
             command(&TfrmMain::btnChangeClick)},
            {&btnBusPhone, "btnBusPhone", QT_TR_NOOP("Dial Business Phone"),
             QT_TR_NOOP("Dial business phone number..."), "btnBusPhone", 257, dial,
             command(&TfrmMain::btnBusPhoneClick)},
            {&btnHomePhone, "btnHomePhone", QT_TR_NOOP("Dial Home Phone"),
             QT_TR_NOOP("Dial home phone number..."), "btnHomePhone", 280, dial,
             command(&TfrmMain::btnHomePhoneClick)},
            {&btnPreferences, "btnPreferences", QT_TR_NOOP("Set Preferences"),
             QT_TR_NOOP("Set Orvandy preferences..."), "btnPreferences", 308, options,
             command(&TfrmMain::mniPreferencesClick)},
            {&btnHelp, "btnHelp", QT_TR_NOOP("Help Contents"), QT_TR_NOOP("Help contents..."),
             "btnHelp", 336, help, command(&TfrmMain::mniHelpContentsClick)},
            {&btnSearchHelp, "btnSearchHelp", QT_TR_NOOP("Search For Help On"),
             QT_TR_NOOP("Search for help on..."), "btnSearchHelp", 359, help,
             command(&TfrmMain::mniSearchForHelpOnClick)},
            {&btnHowHelp, "btnHowHelp", QT_TR_NOOP("How to Use Help"),
             QT_TR_NOOP("How to use help..."), "btnHowHelp", 382, help,
             command(&TfrmMain::mniHowtoUseHelpClick)},
            {&btnAbout, "btnAbout", QT_TR_NOOP("About Orvandy"), QT_TR_NOOP("About Orvandy..."),
             "btnAbout", 405, help, command(&TfrmMain::sysAboutClick)},
            {&btnExit, "btnExit", QT_TR_NOOP("Exit Orvandy"), QT_TR_NOOP("Exit Orvandy"), "btnExit",
             433, file, command(&TfrmMain::btnExitClick)},
        },
        Qt::NoFocus); // every command of the bar is in a menu too

    // Moving the bar to another edge changes the room left for the list, so everything is placed
    // again.
    connect(barMain, &TSpeedBar::positionChanged, this, [this] { layoutControls(); });
    // Back from the customisation window: the activation steps run again.
    connect(barMain, &TSpeedBar::customizeClosed, this, [this] { activateGuarded(); });
    // ... and so does coming back to this window while it stays open.
    focusConnection_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // Acts only when the focus passes straight from the customisation window to this one.
            // Qt reports a null widget when the focus comes from or goes to another program, and
            // such changes are left out, as are moves within either window.
            QWidget* customize = barMain->customizeWindow();
            if (customize && old && now && old->window() == customize && now->window() == this)
                activateGuarded();
        });
}

// ---------------------------------------------------------------------------
// List and panels

void TfrmMain::createPanels() {
    // Only the labels inside the two panels get their places here. The list and the panels
    // themselves are placed by layoutControls().
    lstContacts = new TPickList(this);
    lstContacts->setObjectName(QStringLiteral("lstContacts"));
    lstContacts->setAccessibleName(tr("Contacts"));
    lstContacts->setAccessibleDescription(
        tr("Enter: edit the highlighted contact; Delete: delete it"));
    // A sorted list, whose lines the controller hands over in order: row by
    // row they are its lines, so a highlighted row names its record.
    lstContacts->setSelectedStyle(TPickList::psBoldText);
    lstContacts->setItemHeight(16);
    lstContacts->setTabStops(QStringLiteral("55"));
    lstContacts->setColor(palette().color(QPalette::Base));
    lstContacts->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the list's own coordinates, while a menu opens at screen
    // coordinates, hence the mapping.
    connect(lstContacts, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pumContacts->exec(lstContacts->mapToGlobal(pos)); });
    // A click makes the highlighted line the current contact; a double click edits it, as Enter
    // does in eventFilter(). Both are guarded, because these handlers run straight from a signal.
    connect(lstContacts, &TPickList::OnClick, this,
            [this] { chrome::guarded(command(&TfrmMain::lstContactsClick)); });
    connect(lstContacts, &TPickList::OnDblClick, this,
            [this] { chrome::guarded(command(&TfrmMain::btnEditClick)); });
    // The filter on the application sees the list's events as well, and Qt asks it first. A key it
    // consumes does not arrive here a second time.
    lstContacts->installEventFilter(this);

    // One bold font for the three captions, sized in pixels to match the fixed pixel positions
    // below.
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
    pnlPhone->setAccessibleName(tr("Phone numbers"));
    QLabel* homeCaption = label(pnlPhone, tr("Home:"), 8, comic);
    QLabel* businessCaption = label(pnlPhone, tr("Business:"), 160, comic);
    QLabel* extCaption = label(pnlPhone, tr("Ext:"), 328, comic);
    // The value labels start empty and are in no Qt layout, so they would not widen when a number
    // is set. The fixed widths reserve the room: the business number runs from 220 to 325, just
    // short of "Ext:" at 328.
    lblHomePhone = label(pnlPhone, QString(), 52, arial(13));
    lblHomePhone->setObjectName(QStringLiteral("lblHomePhone"));
    lblHomePhone->setFixedWidth(109);
    lblBusPhone = label(pnlPhone, QString(), 220, arial(13));
    lblBusPhone->setObjectName(QStringLiteral("lblBusPhone"));
    lblBusPhone->setFixedWidth(105);
    lblBusPhoneExt = label(pnlPhone, QString(), 360, arial(13));
    lblBusPhoneExt->setObjectName(QStringLiteral("lblBusPhoneExt"));
    lblBusPhoneExt->setFixedWidth(60);
    valueOf(homeCaption, lblHomePhone, tr("Home phone"));
    valueOf(businessCaption, lblBusPhone, tr("Business phone"));
    valueOf(extCaption, lblBusPhoneExt, tr("Extension"));
    // Done once all labels exist. Starting at 1 with a height of 27, each label leaves one pixel
    // above and below for the frame of the 29-pixel panel.
    for (QLabel* l : pnlPhone->findChildren<QLabel*>()) {
        l->setFixedHeight(27);
        l->move(l->x(), 1);
    }

    pnlStatus = new QFrame(this);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setFrameShape(QFrame::Panel);
    pnlStatus->setFrameShadow(QFrame::Raised);
    // The hints go into a label of their own, so that showStatusHint() can change them without
    // touching the contact count beside it.
    pnlStatusCaption = new QLabel(pnlStatus);
    pnlStatusCaption->setObjectName(QStringLiteral("pnlStatusCaption"));
    pnlStatusCaption->setAccessibleName(tr("Status"));
    pnlStatusCaption->setGeometry(2, 2, 326, 21);
    QLabel* contacts = label(pnlStatus, tr("Contacts:"), 332, arial(13, true));
    // The three parts of the status panel do not overlap: the hint ends at 328, the caption covers
    // 332 to 392, and the number follows from 392 to 469.
    contacts->setGeometry(332, 2, 60, 21);
    lblContactNumber = new QLabel(pnlStatus);
    lblContactNumber->setObjectName(QStringLiteral("lblContactNumber"));
    valueOf(contacts, lblContactNumber, tr("Number of contacts"));
    lblContactNumber->setAlignment(Qt::AlignCenter);
    lblContactNumber->setGeometry(392, 2, 77, 21);
}

// Works inwards from the edges. The menu bar takes the top 29 pixels, the phone and status panels
// the bottom 54, which leaves 29 to 349 for the tool bar and the list. The bar cuts its strip from
// one side and the list gets the rest.
void TfrmMain::layoutControls() {
    const int w = kClientWidth;
    int top = 29;
    int bottom = kClientHeight - 25 - 29;
    int left = 0;
    int right = w;
    pnlMenu->setGeometry(0, 0, w, 29);
    switch (barMain->position()) {
    // At the bottom the bar lies just above the phone panel, from 320 to 349, and the list ends at
    // 320.
    case TSpeedBar::alBottom:
        barMain->setGeometry(0, bottom - 29, w, 29);
        bottom -= 29;
        break;
    case TSpeedBar::alLeft:
        // A vertical bar's thickness depends on the height it may use, so the bar is asked with
        // the 320 pixels between the menu bar and the phone panel.
        left = barMain->thicknessFor(bottom - top);
        barMain->setGeometry(0, top, left, bottom - top);
        break;
    case TSpeedBar::alRight:
        // The left edge is found from the thickness, so the bar ends exactly at the window's right
        // edge.
        right = w - barMain->thicknessFor(bottom - top);
        barMain->setGeometry(right, top, w - right, bottom - top);
        break;
    // Any other position counts as the top. The list then starts at 58 and is 291 high, the same
    // height as with the bar at the bottom.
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
    // Settings are restored on the first start only; a later call just shows and activates the
    // window again. The flag is set before the attempt, so a restore that fails is not repeated.
    if (!settingsRestored_) {
        settingsRestored_ = true;
        chrome::guarded([this] { strMain->restore(); });
        // The restore may have changed the bar's position, so the layout is redone before the
        // window is shown.
        layoutControls();
    }
    show();
    activateWindow();
    // The list is where a keyboard user starts.
    lstContacts->setFocus(Qt::ActiveWindowFocusReason);
    // Comes after the restore, so that activation works with the restored settings, and before the
    // queued sync, so that the list is filled first.
    activateGuarded();
    applySyncSettings();
    // The list is shown first, then the sync as the window opens.
    if (controller_.syncRules().takeSyncAtStart())
        QMetaObject::invokeMethod(
            this, [this] { requestSync(SyncRules::Trigger::AtStart); }, Qt::QueuedConnection);
}

// Saves in the middle of a run. Closing uses save() instead, and only after a restore.
void TfrmMain::saveSettings() {
    chrome::guarded([this] { strMain->saveCheckpoint(); });
}

// The one way into FormActivate(), used by start() and by both returns from the customisation
// window. These callers have nobody to pass an exception to, so it is caught here.
void TfrmMain::activateGuarded() {
    chrome::guarded(command(&TfrmMain::FormActivate));
}

void TfrmMain::FormActivate() {
    // The check mark of the menu item is the source; the window's own hint setting is brought into
    // line at every activation.
    setShowHint(mniButtonHints->isChecked());
    // The button shows where it leads, not where the user is: in the Yellow Pages it carries the
    // White Pages picture.
    btnPages->setPicture(controller_.listing() == Listing::YellowPages ? btnWhitePagesPicture
                                                                       : btnYellowPagesPicture);
    controller_.activate(rtl::programDir());
    // Follows the activation, so that the title names the category the controller then has.
    ShowCategoryTitle();
}

void TfrmMain::btnExitClick() {
    // Leaves through closeEvent(), so Exit saves the settings and waits for a running sync just as
    // the window's close button does.
    close();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // A sync is let finish (every step of it is whole, but a step cut off
    // would be done again by the next sync): the window closes as it ends.
    if (controller_.syncRules().holdClose()) {
        // The close is refused before anything is taken down, so the window stays fully usable
        // while the sync runs.
        showStatusHint(tr("Orvandy closes as soon as the sync has finished..."));
        event->ignore();
        return;
    }
    helpQuit();
    // Closing the customisation window with the program is no return to the
    // main window: no activation steps then.
    disconnect(barMain, &TSpeedBar::customizeClosed, this, nullptr);
    // Closed only after its signal has been cut off above; otherwise closing it would start an
    // activation in the middle of shutting down.
    if (QWidget* w = barMain->customizeWindow())
        w->close();
    // A window that never restored its settings holds only initial values, and saving those would
    // overwrite the user's stored ones. A failed save is caught here, so the program still closes.
    chrome::guarded([this] {
        if (strMain->restored())
            strMain->save();
    });
    event->accept();
}

// ---------------------------------------------------------------------------
// Hints

QString TfrmMain::longHint(const QString& hint) {
    // A hint may hold a short and a long form: "Short|Long" gives "Long", a text without a bar is
    // returned whole, and one that ends in a bar gives an empty string.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void TfrmMain::showStatusHint(const QString& hint) {
    // The leading space keeps the text off the panel's edge. An empty hint clears the panel.
    pnlStatusCaption->setText(QLatin1Char(' ') + hint);
}

QString TfrmMain::hintAt(QWidget* w) const {
    // Climbs from the widget under the pointer towards the window, so a child inside a button
    // still finds the button's hint. Empty hints are passed over, and a null widget or one without
    // a hinted button above it gives an empty string.
    for (; w && w != this; w = w->parentWidget()) {
        if (auto* item = qobject_cast<TSpeedItem*>(w); item && !item->hint().isEmpty())
            return longHint(item->hint());
        if (auto* button = qobject_cast<TRxSpeedButton*>(w); button && !button->hint().isEmpty())
            return longHint(button->hint());
    }
    return QString();
}

// Sees every event of the application's widgets, so it must return quickly and pass on whatever it
// does not handle. Returning true stops an event from reaching its receiver.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstContacts && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            chrome::guarded(command(&TfrmMain::btnEditClick));
            // The list must not see Enter as well, or it could act on the key a second time.
            return true;
        }
        // Delete is Delete Highlighted Contact, offered as its button is.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            // A disabled button means that deleting is not on offer. The key is swallowed all the
            // same, so the list does nothing with it either.
            if (btnDelete->isEnabled())
                chrome::guarded(command(&TfrmMain::btnDeleteClick));
            return true;
        }
    }
    // A dialog over the window closed: a sync put off for it runs now.
    if (watched == this && event->type() == QEvent::WindowUnblocked)
        QMetaObject::invokeMethod(
            this, [this] { syncDeferredNow(); }, Qt::QueuedConnection);
    // Null for receivers that are not widgets, such as actions and the application itself, and
    // these skip the hint handling.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Dialogs, menus and the customisation window are windows of their own, so moving over them
    // leaves this status panel alone.
    if (widget && widget->window() == this) {
        // A menu bar button reached by keyboard shows its hint as the mouse does.
        if (event->type() == QEvent::Enter ||
            (event->type() == QEvent::FocusIn && qobject_cast<TRxSpeedButton*>(widget)))
            showStatusHint(hintAt(widget));
        else if (event->type() == QEvent::Leave && widget == this)
            showStatusHint(QString());
        else if (event->type() == QEvent::ToolTip && !showHint_)
            return true; // pop-up hints are off; the status panel still shows them
    }
    // Everything else goes on unchanged, including the events that only updated the status panel.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Options

void TfrmMain::mniLocalLongDistanceClick() {
    mniLocalLongDistance->setChecked(!mniLocalLongDistance->isChecked());
    // Read after the check mark has been set, so that the hint describes the new state.
    const QString hint =
        QString::fromLatin1(dial::localLongDistanceHint(mniLocalLongDistance->isChecked()));
    // The kept English text and the shown hint are both taken from the same string, so they cannot
    // drift apart.
    chrome::keepEnglish(*mniLocalLongDistance, "hint", hint);
    chrome::setHint(mniLocalLongDistance, shownKept(hint));
}
