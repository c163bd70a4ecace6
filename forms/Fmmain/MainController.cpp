#include "forms/Fmmain/MainController.h"

#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "store/Backup.h"
#include "store/Import.h"
#include "store/ListLine.h"
#include "store/Notes.h"

#include <algorithm>

namespace {
const std::string kUserDefined = "User Defined";

// A mobile is offered for dialling once it holds a digit, in whatever layout
// it came ("+44 7700 900123" as a phone writes it); one that the modem cannot
// dial is explained when it is tried, as the home and business phones are.
bool mobileDialable(const store::Extras& extras) {
    const store::TypedValue* mobile = store::mobileOf(extras);
    return mobile && std::any_of(mobile->value.begin(), mobile->value.end(),
                                 [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

StoredNumber::StoredNumber(std::string text)
    : text_(std::move(text)), number_(rtl::tryStrToInt(text_)) {}

StoredNumber::StoredNumber(int number) : text_(std::to_string(number)), number_(number) {}

int StoredNumber::number() const {
    return number_ ? *number_ : rtl::strToInt(text_);
}

MainController::MainController(MainView& view) : view_(view) {
    categoryNames_.fill(kUserDefined);
}

const std::string& MainController::categoryName(int k) const {
    static const std::string none;
    return k >= 1 && k <= 10 ? categoryNames_[static_cast<size_t>(k - 1)] : none;
}

void MainController::setCategoryName(int k, std::string name) {
    if (k >= 1 && k <= 10)
        categoryNames_[static_cast<size_t>(k - 1)] = std::move(name);
}

// ---------------------------------------------------------------------------
// Activation and the list

void MainController::activate(const std::filesystem::path& programDir) {
    session_.DataFilePath = rtl::findFileNoCase(programDir, store::kDataFileName);
    session_.BackupFilePath = rtl::findFileNoCase(programDir, store::kBackupFileName);
    session_.ContactFile.assign(session_.DataFilePath);
    const std::filesystem::path storeFile = programDir / store::kStoreFileName;
    if (!storeAccess_ || !contactStore() || contactStore()->file() != storeFile) {
        storeAccess_ = std::make_unique<store::StoreAccess>(storeFile);
        if (const std::optional<std::string> notice = storeAccess_->takeNotice())
            view_.warn(*notice);
    }
    importOldFile(programDir);
    reconcileStore();
    if (!unaddressableChecked_) {
        unaddressableChecked_ = true;
        if (const int64_t far = store::unaddressableRecords(session_.DataFilePath))
            view_.warn(store::unaddressableRecordsText(session_.DataFilePath, far));
    }
    buildList();
}

MainController::Offered MainController::offered() const {
    Offered on = offered_;
    if (!sync_.writesOffered())
        on.edit = on.remove = on.notes = on.change = false;
    return on;
}

MainController::SyncEnd MainController::syncEnded(std::optional<int> highlighted,
                                                  const std::string& error, bool cardFailed,
                                                  bool conflicts) {
    SyncEnd end{sync_.finished(error, cardFailed, conflicts), std::nullopt};
    buildList();
    if (highlighted)
        for (size_t row = 0; row < lines_.size(); ++row)
            if (lines_[row].recordNo == *highlighted) {
                select(*highlighted);
                end.row = static_cast<int>(row);
                break;
            }
    return end;
}

void MainController::offerSelectionCommands(bool on) {
    offered_.edit = offered_.remove = offered_.notes = offered_.change = on;
    offered_.homePhone = offered_.businessPhone = on;
    offered_.mobilePhone = on && mobileDialable(currentExtras_);
}

namespace {

// Tells the view of a build however it ends.
class BuildReport {
public:
    explicit BuildReport(MainView& view) : view_(view) {}
    ~BuildReport() { view_.listBuilt(complete); }
    bool complete = false;

private:
    MainView& view_;
};

} // namespace

void MainController::buildList() {
    BuildReport report(view_);
    lines_.clear();
    offerSelectionCommands(false);
    phones_ = {};
    const bool yellow = settings_.listing == Listing::YellowPages;
    // A category text that is not a number fails at the first contact of the
    // listing, as the walk converts it; the lines read until then stay.
    const std::string category = settings_.CategoryChosen.text();
    // The lines in the list's order: the whole line's text in the list
    // collation (case ignored), so the record number at its end decides only
    // between lines otherwise the same. A build that fails part way shows its
    // lines so far in order too.
    const auto inListOrder = [this] {
        std::stable_sort(lines_.begin(), lines_.end(),
                         [](const ContactLine& a, const ContactLine& b) {
                             return ansi::compareText(a.text, b.text) < 0;
                         });
    };
    try {
        nameColumnWidth_ = store::buildContactLines(
            session_.ContactFile, session_.CurrentContact, yellow, category,
            [this, yellow](const ContactRecord& r) {
                lines_.push_back(
                    {yellow ? store::yellowPagesLine(r) : store::whitePagesLine(r), r.RecordNo});
            });
    } catch (...) {
        inListOrder();
        throw;
    }
    inListOrder();
    report.complete = true;
}

// ---------------------------------------------------------------------------
// Selection and the commands on the contact

void MainController::select(int recordNo) {
    session_.CurrentRecordNo = static_cast<int16_t>(recordNo);
    // Read into a buffer first: a failed read must leave the current contact
    // (and the commands acting on it) as they were.
    ContactRecord r = session_.CurrentContact;
    session_.ContactFile.readContact(session_.CurrentRecordNo, r);
    session_.CurrentContact = r;
    currentExtras_ = extrasOf(session_.CurrentRecordNo, r);

    offered_.edit = offered_.remove = offered_.change = true;
    phones_ = {r.HomePhone.str(), r.BusPhone.str(), r.BusPhoneExt.str()};
    offered_.notes = !r.NotesFile.empty();
    offered_.homePhone = store::phoneDialable(r.HomePhone.str());
    offered_.businessPhone = store::phoneDialable(r.BusPhone.str());
    offered_.mobilePhone = mobileDialable(currentExtras_);
}

void MainController::preferencesSaved(const dial::DialSettings& saved) {
    // The port took effect as it was chosen, and stays as it is now.
    const std::string port = settings_.dial.ComPort;
    settings_.dial = saved;
    settings_.dial.ComPort = port;
}

void MainController::prepareNew() {
    session_.NewContact = true;
    session_.EditorStartPage = settings_.listing == Listing::YellowPages ? 1 : 0;
}

void MainController::prepareEdit() {
    session_.NewContact = false;
    session_.EditorStartPage = settings_.listing == Listing::YellowPages ? 1 : 0;
}

void MainController::prepareNotes() {
    session_.EditorStartPage = 2;
    session_.NewContact = false;
}

void MainController::deleteCurrent() {
    if (!sync_.writesOffered() || !view_.confirmDelete())
        return;
    // The record goes back with only its Caption emptied; the buffer changes
    // only once it is written.
    ContactRecord r = session_.CurrentContact;
    ContactRecord deleted = r;
    deleted.Caption.length = 0;
    writeInStep(session_.CurrentRecordNo, &session_.CurrentContact, deleted, nullptr,
                [&] { session_.ContactFile.deleteContact(session_.CurrentRecordNo, r); });
    deleted_.remember(session_.CurrentRecordNo, session_.CurrentContact);
    session_.CurrentContact = r;
    buildList();
}

find::FindIndex MainController::findIndex() const {
    return find::FindIndex::fromFile(session_.DataFilePath,
                                     storeAccess_ ? storeAccess_->store() : nullptr);
}

find::Placement MainController::placementFor(const find::Match& m) const {
    // A category text that is no number shows nothing: "All Categories" then.
    return find::placementFor(m, settings_.listing == Listing::YellowPages,
                              settings_.CategoryChosen.numberOr(-1));
}

MainController::Restored MainController::undoDelete() {
    const store::DeletedContacts::Restored r = deleted_.undo(
        session_.ContactFile, [this](int p, const ContactRecord& before, const ContactRecord& after,
                                     const std::function<void()>& write) {
            writeInStep(p, &before, after, nullptr, write);
        });
    session_.CurrentContact = r.record;
    session_.CurrentRecordNo = static_cast<int16_t>(r.recordNo);
    buildList();
    return {r.recordNo, find::placementFor(r.record, settings_.listing == Listing::YellowPages,
                                           settings_.CategoryChosen.numberOr(-1))};
}

void MainController::switchListing() {
    settings_.listing =
        settings_.listing == Listing::YellowPages ? Listing::WhitePages : Listing::YellowPages;
    buildList();
}

ListingTexts MainController::listingTexts(Listing shown) {
    if (shown == Listing::YellowPages)
        return {I18N_NOOP("TfrmMain", "Move to White"),
                I18N_NOOP("TfrmMain", "Move contact to white pages"),
                I18N_NOOP("TfrmMain", "White Pages"),
                I18N_NOOP("TfrmMain", "Go to white pages"),
                "btnWhitePages",
                true};
    return {I18N_NOOP("TfrmMain", "Move to Yellow"),
            I18N_NOOP("TfrmMain", "Move contact to yellow pages"),
            I18N_NOOP("TfrmMain", "Yellow Pages"),
            I18N_NOOP("TfrmMain", "Go to yellow pages"),
            "btnYellowPages",
            false};
}

void MainController::moveCurrent() {
    if (!sync_.writesOffered())
        return;
    ContactRecord r = session_.CurrentContact;
    const bool yellow = settings_.listing == Listing::YellowPages;
    r.WhitePages = yellow ? 1 : 0;
    r.YellowPages = yellow ? 0 : 1;
    writeInStep(session_.CurrentRecordNo, &session_.CurrentContact, r, nullptr,
                [&] { session_.ContactFile.writeContact(session_.CurrentRecordNo, r); });
    session_.CurrentContact = r;
    buildList();
}

EditorInput MainController::editorInput(const std::string& today) const {
    EditorInput in;
    in.contact = session_.CurrentContact;
    if (!session_.NewContact)
        in.extras = currentExtras_;
    in.isNew = session_.NewContact;
    in.recordNo = session_.CurrentRecordNo;
    in.startPage = session_.EditorStartPage;
    in.categoryNames = categoryNames_;
    in.yellowPages = settings_.listing == Listing::YellowPages;
    in.country = newContactCountry();
    in.today = today;
    return in;
}

std::vector<std::string> MainController::otherNotesFiles(int self) {
    return store::otherNotesFiles(session_.ContactFile, self);
}

std::optional<store::Duplicate> MainController::duplicateOf(const ContactRecord& record) {
    // Only a new contact is checked, and it is not on file yet.
    return store::findDuplicate(session_.ContactFile, record);
}

void MainController::saveContact(ContactRecord& record, const store::Extras& extras) {
    if (session_.NewContact) {
        ContactRecord added = record;
        const int position = session_.ContactFile.nextAppendPosition();
        added.RecordNo = static_cast<int16_t>(position);
        writeInStep(position, nullptr, added, &extras,
                    [&] { session_.ContactFile.appendContact(added); });
        record = added;
        // A second Save of the same contact (its list rebuild failed, so the
        // editor stayed open) writes it here, not over the contact that was
        // highlighted before New.
        session_.CurrentRecordNo = record.RecordNo;
    } else {
        writeInStep(session_.CurrentRecordNo, &session_.CurrentContact, record, &extras,
                    [&] { session_.ContactFile.writeContact(session_.CurrentRecordNo, record); });
    }
    session_.CurrentContact = record;
    currentExtras_ = extras;
    session_.NewContact = false;
}

// ---------------------------------------------------------------------------
// The contact store beside the data file

store::Extras MainController::extrasOf(int recordNo, const ContactRecord& onFile) {
    store::ContactStore* cs = contactStore();
    if (!cs)
        return {};
    std::optional<store::StoredContact> c = cs->read(recordNo, onFile);
    return c ? std::move(c->extras) : store::Extras();
}

void MainController::writeInStep(int position, const ContactRecord* before,
                                 const ContactRecord& after, const store::Extras* extras,
                                 const std::function<void()>& write) {
    // A full data file refuses the append before the store is touched.
    store::ContactStore* cs = contactStore();
    if (!cs || position > store::kMaxRecordNo) {
        write();
        return;
    }
    try {
        cs->writeInStep(position, before, after, extras, write);
    } catch (...) {
        // The row staged for a record that never reached the file goes now,
        // not at the next start, so that no later read finds it.
        settleStore();
        throw;
    }
}

void MainController::settleStore() noexcept {
    try {
        reconcileStore();
    } catch (...) {
        // The start does the same; the command's own error is the one told.
    }
}

std::filesystem::path MainController::storeBackupFile() const {
    return session_.BackupFilePath.parent_path() / store::kStoreBackupFileName;
}

void MainController::reconcileStore() {
    store::ContactStore* cs = contactStore();
    if (!cs)
        return;
    const store::ReconcileResult r = cs->reconcile(session_.DataFilePath);
    if (r.keptAside > 0)
        view_.warn(store::keptAsideText(cs->file(), r.keptAside));
}

// ---------------------------------------------------------------------------
// Categories

void MainController::chooseCategory(int k) {
    settings_.CategoryChosen = StoredNumber(k);
}

std::optional<int> MainController::checkedCategory() const {
    const int k = settings_.CategoryChosen.number();
    if (k >= 0 && k <= 10)
        return k;
    return std::nullopt;
}

std::string MainController::categoryTitle() const {
    const std::optional<int> k = checkedCategory();
    if (!k)
        return std::string();
    // In the category names' Windows ANSI, as they are.
    if (*k == 0)
        return ansi::fromUtf8(i18n::translate("main", "Orvandy - All Categories"));
    return i18n::arg(ansi::fromUtf8(i18n::translate("main", "Orvandy - %1")), {categoryName(*k)});
}

// ---------------------------------------------------------------------------
// Backup, restore and the older file

void MainController::backup() {
    const store::BackupCounts counts =
        store::backupContacts(session_.DataFilePath, session_.BackupFilePath);
    // The companion follows the backup: made of the same data file, it holds
    // the rows of the records the backup kept, numbered as there. A failure
    // leaves the older companion, which a restore checks against the records
    // it restores.
    if (store::ContactStore* cs = contactStore())
        cs->backupTo(storeBackupFile(), session_.DataFilePath);
    // The backup leaves the deleted contacts out, so a restore would lose
    // them: they are not offered back from now on.
    deleted_.clear();
    view_.inform(store::backupSummaryLines(counts));
}

void MainController::restore() {
    const std::optional<int> restored = store::restoreContacts(
        session_.BackupFilePath, session_.DataFilePath, session_.CurrentContact);
    if (!restored) {
        view_.warn(i18n::translate("store", store::kNoBackupMessage));
        return;
    }
    deleted_.clear();
    if (store::ContactStore* cs = contactStore()) {
        store::ReconcileResult r;
        try {
            r = cs->restoreFrom(storeBackupFile(), session_.DataFilePath);
        } catch (...) {
            // The records are restored; the store, as it was, is bound to them
            // as far as they can be told.
            settleStore();
            throw;
        }
        if (r.keptAside > 0)
            view_.warn(store::keptAsideText(cs->file(), r.keptAside));
    }
    buildList();
    view_.inform(store::restoreSummaryLines(*restored));
}

namespace {

void runJob(const MainController::Background& background, const std::function<void()>& job) {
    if (background)
        background(job);
    else
        job();
}

} // namespace

std::vector<std::string> MainController::importContacts(const std::filesystem::path& file,
                                                        const interchange::Progress& progress,
                                                        const Background& background) {
    interchange::ImportSummary s;
    runJob(background, [&] {
        s = interchange::importContacts(file, session_.DataFilePath, categoryNames_, contactStore(),
                                        progress);
    });
    if (s.added > 0)
        buildList();
    return interchange::importSummaryLines(s);
}

std::vector<std::string> MainController::exportContacts(const std::filesystem::path& file,
                                                        interchange::Format format,
                                                        bool listShownOnly,
                                                        const interchange::Progress& progress,
                                                        const Background& background) {
    std::vector<int> shown;
    for (const ContactLine& line : lines_)
        shown.push_back(line.recordNo);
    interchange::ExportSummary s;
    runJob(background, [&] {
        s = interchange::exportContacts(file, format, session_.DataFilePath, categoryNames_,
                                        listShownOnly ? &shown : nullptr, progress, contactStore());
    });
    return interchange::exportSummaryLines(s, file.string());
}

void MainController::importOldFile(const std::filesystem::path& programDir) {
    // Copied from an old disk, the files carry upper-case names.
    const std::filesystem::path older = rtl::findFileNoCase(programDir, store::kOldDataFileName);
    const std::filesystem::path olderBackup =
        rtl::findFileNoCase(programDir, store::kOldBackupFileName);
    const store::ImportResult result = store::importOldFile(
        older, olderBackup, session_.DataFilePath, session_.CurrentContact, [this](int inUse) {
            if (importDeclined_)
                return false;
            importDeclined_ = !view_.confirmImport(store::importConfirmText(inUse));
            return !importDeclined_;
        });
    if (result.outcome == store::ImportResult::Outcome::Converted) {
        deleted_.clear();
        // The records the store's rows were bound to are gone for good; their
        // extras are kept aside, attached to none of the converted contacts.
        if (store::ContactStore* cs = contactStore()) {
            store::ContactStore::Transaction tx(*cs);
            cs->keepAsideAll();
            tx.commit();
        }
    }
    if (!result.deleteError.empty())
        view_.warn(store::oldFileNotDeletedText(older.filename().string(), result.deleteError));
}
