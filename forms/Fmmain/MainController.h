#pragma once
// The main window's state and commands, without a window: the listing and
// category shown, the list lines with their record numbers, the phone panel,
// which commands are offered, and the commands themselves. The window
// (TfrmMain) shows this state and forwards its events here; tests drive it
// directly. Texts are Windows-1252 bytes.

#include "dial/DialString.h"
#include "find/FindIndex.h"
#include "forms/Fminput/EditorController.h"
#include "forms/Fmmain/SyncRules.h"
#include "forms/Fmoption/OptionsController.h"
#include "interchange/Interchange.h"
#include "store/ContactStore.h"
#include "store/DeletedContacts.h"
#include "store/Fields.h"
#include "store/Session.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class Listing { WhitePages, YellowPages };

// A number kept in the settings file as text. A text that is not a number is
// kept as it is, written back unchanged, and fails where the number is used
// with the message the text gives ("'abc' is not a valid integer value").
class StoredNumber {
public:
    explicit StoredNumber(std::string text);
    explicit StoredNumber(int number);
    const std::string& text() const { return text_; }
    // Throws rtl::EConvertError for a text that is not a number.
    int number() const;
    int numberOr(int fallback) const { return number_.value_or(fallback); }

private:
    std::string text_;
    std::optional<int> number_;
};

// The program's global settings the main window keeps (section "Main Form").
struct MainSettings {
    dial::DialSettings dial;  // what the dial commands dial with
    StoredNumber Country{10}; // the preferred country's place in the country list
    StoredNumber CategoryChosen{0};
    Listing listing = Listing::WhitePages;
};

// What the controller asks of its window: the questions and reports to the
// user (through the dialogs, or a test's script), and showing the list.
class MainView {
public:
    virtual ~MainView() = default;
    // After every list build: the lines, phone panel and commands; complete
    // is false when the build failed part way (the lines read stay shown).
    virtual void listBuilt(bool complete) = 0;
    virtual bool confirmDelete() = 0;
    // The texts below are UTF-8, not the record's Windows-1252: they name files,
    // spelt as the file system spells them.
    virtual bool confirmImport(const std::string& question) = 0;
    virtual void inform(const std::vector<std::string>& summaryLines) = 0;
    virtual void warn(const std::string& message) = 0;
};

// The texts of the listing switch and the move command for the listing shown
// after a switch, in English: the window shows them translated in the context
// of TfrmMain and keeps the English in the settings file.
struct ListingTexts {
    std::string changeCaption, changeHint; // btnChange, and mniChange's text and hint
    std::string pagesCaption, pagesHint;   // btnPages, and mniPages's text and hint
    std::string pagesPicture;              // the picture of btnPages
    bool yellowList;                       // the list's colour
};

// One line of the contact list: its text (ending in a tab and the record
// number) and that number, by which the line's contact is selected.
struct ContactLine {
    std::string text;
    int recordNo;
};

class MainController : public EditorResults, public OptionsResults {
public:
    explicit MainController(MainView& view);

    store::Session& session() { return session_; }
    const store::Session& session() const { return session_; }
    MainSettings& settings() { return settings_; }
    const MainSettings& settings() const { return settings_; }
    Listing listing() const { return settings_.listing; }
    // The highlighted contact, as the dial commands dial it.
    const ContactRecord& currentContact() const { return session_.CurrentContact; }
    // What the highlighted contact has beyond its record, as select() read it
    // from the contact store (empty without one).
    const store::Extras& currentExtras() const { return currentExtras_; }
    // The contact store beside the data file, as activate() opened it; null
    // when it could not be used (the user was told why).
    store::ContactStore* contactStore() { return storeAccess_ ? storeAccess_->store() : nullptr; }
    // The data file, for the print form, which reads it through a buffer of
    // its own.
    store::ContactFile& dataFile() { return session_.ContactFile; }

    // The captions of the category menu items 1 to 10 ("User Defined" when
    // not in use).
    const std::string& categoryName(int k) const;
    void setCategoryName(int k, std::string name);
    std::array<std::string, 10> categoryNames() const { return categoryNames_; }

    // --- State shown by the window ---
    // The list's lines in the order shown, row by row.
    const std::vector<ContactLine>& lines() const { return lines_; }

    // The width of the name column: the list's tab stops are w and w + 80.
    int nameColumnWidth() const { return nameColumnWidth_; }
    struct PhonePanel {
        std::string home, business, extension;
    };
    const PhonePanel& phonePanel() const { return phones_; }
    struct Offered {
        bool edit = false, remove = false, notes = false, change = false;
        bool homePhone = false, businessPhone = false;
        bool mobilePhone = false; // the contact has a mobile that holds a digit
    };
    // What the highlighted contact offers; while a sync runs, nothing that
    // writes it (SyncRules::writesOffered).
    Offered offered() const;

    // The window's title for the category chosen; empty for a number outside
    // 0 to 10 (the title then stays). Throws for a category text that is not
    // a number.
    std::string categoryTitle() const;
    // The category whose menu item carries the check mark (0: all), as the
    // title shows it; nullopt for a number outside 0 to 10.
    std::optional<int> checkedCategory() const;
    static ListingTexts listingTexts(Listing shown);

    // --- Commands ---
    // The activation steps: the file names, the older file's conversion, the
    // list build. The title is the window's to set afterwards. The first
    // activation that gets past the conversion also warns of records the data
    // file holds past position 32,767 (they are never listed or written).
    void activate(const std::filesystem::path& programDir);
    void buildList();
    // A line highlighted: the contact of that record number read and its
    // commands offered.
    void select(int recordNo);
    // How the editor opens: New, Edit (on the listing's page), Notes.
    void prepareNew();
    void prepareEdit();
    void prepareNotes();
    // The preferred country for a new contact's country boxes (-1: none).
    int newContactCountry() const { return settings_.Country.numberOr(-1); }
    // What the editor is handed for the contact as the last prepare left it;
    // today is the short date a new contact's dates start at.
    EditorInput editorInput(const std::string& today) const;
    // Asks, and only on yes empties the contact's caption and rebuilds. The
    // contact can be brought back by undoDelete.
    void deleteCurrent();
    void switchListing();
    void moveCurrent();
    // The category shown from now on (0: all); the list is built anew next.
    void chooseCategory(int k);
    void backup();
    void restore();
    // Runs a long job and returns once it has finished, throwing what it
    // threw. The window runs it on a thread of its own so that it stays
    // responsive; empty, the job runs on the caller's thread.
    using Background = std::function<void(const std::function<void()>& job)>;
    // Contacts to and from vCard and CSV files. Each returns the lines of its
    // summary (UTF-8); the import then rebuilds the list. Failures throw. The
    // file's work runs through background, and progress is told from there.
    std::vector<std::string> importContacts(const std::filesystem::path& file,
                                            const interchange::Progress& progress = {},
                                            const Background& background = {});
    // Every contact, or only those of the list shown.
    std::vector<std::string> exportContacts(const std::filesystem::path& file,
                                            interchange::Format format, bool listShownOnly,
                                            const interchange::Progress& progress = {},
                                            const Background& background = {});
    void importOldFile(const std::filesystem::path& programDir);
    // What the editor's Save produced: written at its place, or appended for a
    // new contact (its RecordNo and the current position then set to where it
    // went, and it is new no more), and taken as the current contact. The list
    // is the caller's to rebuild.
    void saveContact(ContactRecord& record, const store::Extras& extras = {});

    // OptionsResults: the preferences write the settings.
    void comPortChosen(const std::string& port) override { settings_.dial.ComPort = port; }
    void countryChosen(const std::string& position) override {
        settings_.Country = StoredNumber(position);
    }
    void preferencesSaved(const dial::DialSettings& saved) override;

    // EditorResults. The notes names and the duplicate check come from the
    // data file's index, which the list build gathers (store::ContactIndex).
    std::vector<std::string> otherNotesFiles(int self) override;
    void contactSaved(ContactRecord& record, const store::Extras& extras) override {
        saveContact(record, extras);
    }
    void contactListChanged() override { buildList(); }
    std::optional<store::Duplicate> duplicateOf(const ContactRecord& record) override;
    void categoryNamesBack(const std::array<std::string, 10>& names) override {
        categoryNames_ = names;
    }

    // --- Find and Undo Delete ---
    // The index Find searches, of the data file as it is now, with the
    // contacts' phones and e-mails from the contact store.
    find::FindIndex findIndex() const;
    // What showing a contact highlighted takes: the listing it is in, and "All
    // Categories" when the category shown leaves it out.
    find::Placement placementFor(const find::Match& m) const;
    // Offered while a contact deleted in this run can come back: a backup, a
    // restore or an import (which purge or renumber records) forgets them.
    bool canUndoDelete() const { return deleted_.canUndo() && sync_.writesOffered(); }
    // The contact deleted last written back exactly as it was and taken as the
    // current contact; the list is built anew. Returns its position and what
    // showing it takes.
    struct Restored {
        int recordNo;
        find::Placement placement;
    };
    Restored undoDelete();

    // --- The sync with the account's CardDAV server ---
    // When it runs and what is offered meanwhile; the window runs the engine.
    SyncRules& syncRules() { return sync_; }
    const SyncRules& syncRules() const { return sync_; }
    struct SyncEnd {
        bool showBox;           // as SyncRules::finished decided
        std::optional<int> row; // the row of the contact highlighted before, still listed
    };
    // The sync ended (SyncRules::finished with what it reported): the list is
    // built anew from the file, and the contact highlighted before, given by
    // its record number, is highlighted again where it is still listed.
    SyncEnd syncEnded(std::optional<int> highlighted, const std::string& error, bool cardFailed,
                      bool conflicts);

    // What the contact at recordNo, whose record on file is onFile, has
    // beyond its record; empty when the store holds nothing for it.
    store::Extras extrasOf(int recordNo, const ContactRecord& onFile);

private:
    void offerSelectionCommands(bool offered);
    // A record written at position by write, the contact store kept in step
    // (ContactStore::writeInStep); only write without a store.
    void writeInStep(int position, const ContactRecord* before, const ContactRecord& after,
                     const store::Extras* extras, const std::function<void()>& write);
    // The store bound anew to the data file as it is (at start, and after a
    // command that replaced it); rows set aside are told once.
    void reconcileStore();
    // reconcileStore after a command failed part way; its own failure is not told.
    void settleStore() noexcept;
    // The contact store's companion of the backup file.
    std::filesystem::path storeBackupFile() const;

    MainView& view_;
    store::Session session_;
    MainSettings settings_;
    std::array<std::string, 10> categoryNames_;
    std::vector<ContactLine> lines_;
    int nameColumnWidth_ = 0;
    PhonePanel phones_;
    Offered offered_;
    // The user declined to have an older data file converted over the
    // contacts on file; not asked again in this run.
    bool importDeclined_ = false;
    // The data file was checked for records past the last position: once a run.
    bool unaddressableChecked_ = false;
    store::DeletedContacts deleted_;
    std::unique_ptr<store::StoreAccess> storeAccess_;
    store::Extras currentExtras_;
    SyncRules sync_;
};
