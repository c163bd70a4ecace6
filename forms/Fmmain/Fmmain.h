#pragma once
// TfrmMain: the main window. Its list of contacts, the commands on the
// highlighted contact, the category filter, the menus and tool bar, and the
// program's global settings.

#include "dial/Dialer.h"
#include "forms/Fmmain/MainController.h"
#include "store/Session.h"
#include "sync/SyncEngine.h"

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class TPickList;
class TSpeedBar;
class TSpeedItem;
class TRxSpeedButton;
class TFormStorage;
class QFrame;
class TfrmFind;
class QThread;
class QTimer;

class TfrmMain : public QWidget, private MainView {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Shows the window: settings restored, then the first activation.
    void start();
    // The window's settings written now, as its close writes them, for the
    // session manager's save request; the close still writes them again.
    void saveSettings();

    // The caption of category menu item k (1 to 10), and its renaming.
    QString categoryName(int k) const;
    void setCategoryName(int k, const QString& name);
    // The list rebuilt for the listing and category shown.
    void BuildContactList();

    // The window's state and commands.
    MainController& controller() { return controller_; }

    // --- Activation and the list (start-up and list building) ---
    void FormActivate();
    int ContactCount() const;

    // --- Selection and list commands ---
    void lstContactsClick();
    void btnNewClick();
    void btnEditClick();
    void btnNotesClick();
    void btnDeleteClick();
    void btnPagesClick();
    void btnChangeClick();
    void btnExitClick();
    // Contacts menu, after the Windows release's items: Find... and Undo Delete.
    void mniFindClick();
    void mniUndoDeleteClick();

    // --- Category filter ---
    void mniAllCategoriesClick();
    void mniCatClick(int k);
    void btnCategoriesMouseDown(Qt::MouseButton button);
    void PrepareCategoryMenu();
    void ApplyCategoryChoice();
    void ClearCategoryChecks();
    void ShowCategoryTitle();

    // --- File menu: backup, restore, older-file import (FileCommands.cpp) ---
    void mniBackupClick();
    void mniRestoreClick();
    // --- File menu: contacts to and from vCard and CSV files (InterchangeCommands.cpp) ---
    void mniImportContactsClick();
    void mniExportContactsClick();
    // --- File menu: the sync with the account's CardDAV server (SyncCommands.cpp) ---
    void mniSyncNowClick();
    // The account and the timed syncs read anew from the settings file.
    void applySyncSettings();

    // --- Options and tool bar style ---
    void mniButtonHintsClick();
    void mniExploreClick();
    void mniStandardClick();
    void mniCustomizeClick();
    void mniLocalLongDistanceClick();
    void mniPreferencesClick();

    // --- Dial commands (DialCommands.cpp) ---
    void btnHomePhoneClick();
    void btnBusPhoneClick();
    // After the Windows release's items: the mobile of the contact's extras.
    void mniMobilePhoneClick();

    // --- Help and about box (HelpCommands.cpp) ---
    void mniHelpContentsClick();
    void mniSearchForHelpOnClick();
    void mniHowtoUseHelpClick();
    void sysAboutClick();
    // --- Printing (PrintCommands.cpp) ---
    void mniPrintClick();
    void helpQuit(); // WinHelp with HELP_QUIT, at close

    // Shows pop-up hints (tool tips) exactly when on.
    void setShowHint(bool on) { showHint_ = on; }
    bool showHint() const { return showHint_; }

    // The status panel's text for a hint: one blank and the hint's long form.
    static QString longHint(const QString& hint);

    void showStatusHint(const QString& hint);

    // A text the settings file keeps in English (chrome::keepEnglish), as the
    // window shows it: the listing switch's, the Options menu's hints.
    static QString shownKept(const QString& english);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls, by their names (tests reach them by these object names).
    QFrame* pnlMenu = nullptr;
    TRxSpeedButton *btnFile = nullptr, *btnContacts = nullptr, *btnCategories = nullptr,
                   *btnDial = nullptr, *btnOptions = nullptr, *btnToolBar = nullptr,
                   *btnHelpMenu = nullptr;
    QMenu *pumFile = nullptr, *pumContacts = nullptr, *pumCategories = nullptr, *pumDial = nullptr,
          *pumOptions = nullptr, *pumToolBar = nullptr, *pumHelp = nullptr;
    QAction *mniBackup = nullptr, *mniRestore = nullptr, *mniCustomize = nullptr,
            *mniExit = nullptr;
    QAction *mniImportContacts = nullptr, *mniExportContacts = nullptr, *mniSyncNow = nullptr;
    QAction *mniNew = nullptr, *mniEdit = nullptr, *mniDelete = nullptr, *mniNotes = nullptr,
            *mniBar7 = nullptr, *mniPrint = nullptr, *mniPages = nullptr, *mniChange = nullptr;
    QAction* mniAllCategories = nullptr;
    QAction* mniBar6 = nullptr;
    std::array<QAction*, 10> mniCat{}; // mniCat01 .. mniCat10
    QAction *mniHomePhone = nullptr, *mniBusinessPhone = nullptr, *mniMobilePhone = nullptr;
    QAction *mniButtonHints = nullptr, *mniLocalLongDistance = nullptr, *mniPreferences = nullptr;
    QAction *mniHelpContents = nullptr, *mniSearchForHelpOn = nullptr, *mniHowtoUseHelp = nullptr,
            *mniAbout = nullptr;
    QAction *mniExplore = nullptr, *mniStandard = nullptr;
    QAction *mniFind = nullptr, *mniUndoDelete = nullptr;
    TfrmFind* frmFind = nullptr; // made by the first Find, then kept beside the window

    TSpeedBar* barMain = nullptr;
    TSpeedItem *btnBackup = nullptr, *btnRestore = nullptr, *btnCustom = nullptr, *btnNew = nullptr,
               *btnEdit = nullptr, *btnDelete = nullptr, *btnNotes = nullptr, *btnPrint = nullptr,
               *btnPages = nullptr, *btnChange = nullptr, *btnBusPhone = nullptr,
               *btnHomePhone = nullptr, *btnPreferences = nullptr, *btnHelp = nullptr,
               *btnSearchHelp = nullptr, *btnHowHelp = nullptr, *btnAbout = nullptr,
               *btnExit = nullptr;
    QIcon btnWhitePagesPicture, btnYellowPagesPicture; // the two never-seen buttons

    TPickList* lstContacts = nullptr;
    QFrame* pnlPhone = nullptr;
    QLabel *lblHomePhone = nullptr, *lblBusPhone = nullptr, *lblBusPhoneExt = nullptr;
    QFrame* pnlStatus = nullptr;
    QLabel* pnlStatusCaption = nullptr; // the status panel's own caption
    QLabel* lblContactNumber = nullptr;

    // The settings store of the window (section "Main Form").
    std::unique_ptr<TFormStorage> strMain;

    void FormCreate();
    // A handler of this window as a command for the window chrome.
    std::function<void()> command(void (TfrmMain::*handler)());
    void layoutControls();
    void activateGuarded();
    QString hintAt(QWidget* w) const;
    void createMenus();
    void createToolBar();
    void createPanels();
    // Declares the stored properties of strMain (MainStorage.cpp).
    void declareStoredProperties();
    // The controller's list, phone panel and commands shown.
    void showList();
    void showSelection();
    // The listing's texts on the switch and move commands, its list colour.
    void showListing(const ListingTexts& texts);
    // The editor, modal, on what the controller prepared.
    void showEditor();
    // A contact highlighted as a click on its line would, the listing
    // switched and "All Categories" chosen first when it takes that.
    void highlightContact(int recordNo, const find::Placement& placement);
    void showUndo();
    // A sync asked for, run when the rules let it (SyncCommands.cpp).
    void requestSync(SyncRules::Trigger trigger);
    void runSync();
    // The password read and the sync's thread started; else why not.
    std::string startSyncThread();
    void syncEnded();
    void finishSync(const carddav::SyncSummary& summary);
    // A summary of lines in a box, a long list cut short.
    static void showSummary(const std::vector<std::string>& lines);
    void syncDeferredNow();
    // The commands a running sync holds back, offered or not.
    void showSyncState();
    bool dialogOpen() const;

    // MainView
    void listBuilt(bool complete) override;
    bool confirmDelete() override;
    bool confirmImport(const std::string& question) override;
    void inform(const std::vector<std::string>& summaryLines) override;
    void warn(const std::string& message) override;

    // The dial sequence on the current contact's home, business or mobile phone.
    void dialPhone(dial::Phone phone);

    QMetaObject::Connection focusConnection_;
    dial::Dialer dialer_;
    MainController controller_{*this};
    bool showHint_ = true;
    bool settingsRestored_ = false;
    QThread* syncThread_ = nullptr; // the sync running, if any
    QTimer* syncTimer_ = nullptr;
};
