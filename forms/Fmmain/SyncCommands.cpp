// File > Sync Now, the sync as the window opens and the one every N minutes:
// the engine on a thread of its own while the window goes on drawing, its
// progress in the status panel, the list built anew and the summary after.
// SyncRules decide when a sync runs and what is offered meanwhile.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "forms/chrome/Chrome.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/profile/Profile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/widgets/SpeedBar.h"
#include "sync/Secrets.h"
#include "sync/SyncEngine.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

// Opens the settings file anew at every call, so a change made in Preferences counts from the next
// call on.
carddav::SyncSettings syncSettings() {
    return carddav::SyncSettings::read(
        profile::ProfileFile(profile::profilePath(profile::kSettingsFileName)));
}

// One sync of the window's contact files. The client and the engine are made
// on the thread and used there alone; the engine has a connection of its own
// to the contact store (the window's stays on the window's thread, which only
// reads meanwhile).
class SyncThread : public QThread {
public:
    // The arguments are taken by value, so the thread keeps the account, the book and the paths as
    // they were when the sync began.
    SyncThread(carddav::Account account, QUrl book, std::filesystem::path dataFile,
               std::filesystem::path storeFile, interchange::CategoryNames names,
               carddav::SyncEngine::Progress progress, QObject* parent)
        : QThread(parent), account_(std::move(account)), book_(std::move(book)),
          dataFile_(std::move(dataFile)), storeFile_(std::move(storeFile)),
          names_(std::move(names)), progress_(std::move(progress)) {}

    // Written by run() on the sync's thread with no lock around it. syncEnded reads it after
    // finished has been signalled, and nothing on the window's thread may read it sooner.
    carddav::SyncSummary summary; // once finished

private:
    // An exception leaving a QThread's run() would end the program, so a standard one becomes the
    // summary's error and reaches the user the way a failed sync does.
    void run() override {
        try {
            store::StoreAccess access(storeFile_);
            // A notice from opening the store ends the sync before a client or an engine is made.
            if (std::optional<std::string> notice = access.takeNotice()) {
                summary.error = *notice;
                return;
            }
            carddav::CardDavClient client(account_);
            // The engine is handed the client and the store, so it is declared after both and
            // destroyed before them.
            carddav::SyncEngine engine(client, *access.store(), dataFile_, names_, progress_);
            engine.preferBook(book_);
            summary = engine.run();
        } catch (const std::exception& e) {
            summary.error = rtl::reportText(e);
        }
    }

    carddav::Account account_;
    QUrl book_; // the one picked in Preferences, if any
    std::filesystem::path dataFile_, storeFile_;
    interchange::CategoryNames names_;
    carddav::SyncEngine::Progress progress_;
};

// Contacts that failed or were kept as copies count as something done: four zero counts with one
// failed card give false, and the full summary is shown instead of a lone error.
bool nothingDone(const carddav::SyncSummary& s) {
    return s.sent + s.received + s.merged + s.deleted == 0 && s.copies.empty() && s.failed.empty();
}

} // namespace

// Can be called again at any time: the timer is made on the first call and reused afterwards. The
// rules get the account first, because the timer's period, the hint and the offered commands are
// all read back from them.
void TfrmMain::applySyncSettings() {
    const carddav::SyncSettings s = syncSettings();
    SyncRules& rules = controller_.syncRules();
    rules.setAccount(!s.server.isEmpty(), s.syncAtStart, s.syncEveryMinutes);
    if (!syncTimer_) {
        syncTimer_ = new QTimer(this);
        syncTimer_->setObjectName(QStringLiteral("tmrSync"));
        connect(syncTimer_, &QTimer::timeout, this,
                [this] { chrome::guarded([this] { requestSync(SyncRules::Trigger::Timer); }); });
    }
    // Minutes to milliseconds: 15 give 900,000, and the rules' longest, 1440, give 86,400,000,
    // which an int still holds.
    const int interval = rules.timerMinutes() * 60'000;
    // A running timer with the same interval is left alone. Starting it again would begin its wait
    // anew, and mniSyncNowClick comes through here at each press.
    if (interval == 0)
        syncTimer_->stop();
    else if (!syncTimer_->isActive() || syncTimer_->interval() != interval)
        syncTimer_->start(interval);
    chrome::setHint(mniSyncNow,
                    rules.accountSet()
                        ? tr("Sync the contacts with the account's CardDAV server now")
                        : tr("Sync Now: no account is set (Options, Preferences..., Sync)"));
    showSyncState();
}

// Sets the commands from the rules as they stand, so it has to be called after each change of
// them: when a run begins, when it ends and when the account changes.
void TfrmMain::showSyncState() {
    const SyncRules& rules = controller_.syncRules();
    const bool writes = rules.writesOffered();
    for (QAction* a : {mniNew, mniBackup, mniRestore, mniImportContacts, mniExportContacts})
        a->setEnabled(writes);
    for (TSpeedItem* b : {btnNew, btnBackup, btnRestore})
        b->setEnabled(writes);
    mniSyncNow->setEnabled(rules.syncNowOffered());
    showSelection();
    showUndo();
}

bool TfrmMain::dialogOpen() const {
    return QApplication::activeModalWidget() != nullptr;
}

// The settings are applied first, so the check for an account goes by the file as it is now.
void TfrmMain::mniSyncNowClick() {
    applySyncSettings();
    if (!controller_.syncRules().accountSet()) {
        warn(tr("Orvandy has no sync account yet: set its server, user name and password in "
                "Options, Preferences..., Sync.")
                 .toStdString());
        return;
    }
    requestSync(SyncRules::Trigger::Now);
}

// On Start the rules already count the sync as running, so runSync must follow and must end in
// finishSync, or the writing commands stay disabled.
void TfrmMain::requestSync(SyncRules::Trigger trigger) {
    if (controller_.syncRules().request(trigger, dialogOpen()) == SyncRules::Decision::Start)
        runSync();
}

// takeDeferred marks the run itself. Going through requestSync afterwards would be answered with
// Skip, so runSync is called directly.
void TfrmMain::syncDeferredNow() {
    if (controller_.syncRules().takeDeferred(dialogOpen()))
        chrome::guarded([this] { runSync(); });
}

// Expects the rules to count the sync as running already. A start that is refused, by a returned
// text or by an exception, goes through finishSync just as a finished thread does, so the run is
// ended either way.
void TfrmMain::runSync() {
    showSyncState();
    showStatusHint(tr("Syncing contacts..."));
    std::string refused;
    try {
        refused = startSyncThread();
    } catch (const std::exception& e) {
        refused = rtl::reportText(e);
    }
    if (!refused.empty()) {
        carddav::SyncSummary s;
        s.error = refused;
        finishSync(s);
    }
}

// Returns an empty string once the thread is started, otherwise the text to show; in that case no
// thread has been made and syncThread_ is untouched.
std::string TfrmMain::startSyncThread() {
    const carddav::SyncSettings settings = syncSettings();
    carddav::Account account{settings.server, settings.user, {}, settings.trustedFingerprint};
    store::ContactStore* contactStore = controller_.contactStore();
    if (!contactStore)
        return tr("Orvandy cannot sync without its contact store, which could not be opened "
                  "as Orvandy started.")
            .toStdString();
    if (!settings.user.isEmpty()) {
        // Its own event loop, short: the commands the sync holds back are
        // already held back.
        const carddav::Secret secret = carddav::Secrets::read(settings.secretKey());
        if (!secret.ok)
            return secret.error.toStdString();
        account.password = secret.password;
    }
    auto* thread = new SyncThread(
        account, QUrl(settings.addressBook), controller_.session().DataFilePath,
        contactStore->file(), controller_.categoryNames(),
        [this](int done, int total) {
            // The engine works on the sync's thread, where widgets must not be touched, so the
            // numbers are copied and queued to the window's thread.
            QMetaObject::invokeMethod(
                this,
                [this, done, total] {
                    // A progress handled after syncEnded has cleared the pointer is dropped, or it
                    // would write over the result in the status panel.
                    if (syncThread_)
                        showStatusHint(tr("Syncing contacts: %1 of %2").arg(done).arg(total));
                },
                Qt::QueuedConnection);
        },
        this);
    syncThread_ = thread;
    // With the window as the receiver, the lambda runs on the window's thread although finished is
    // emitted from the other one.
    connect(thread, &QThread::finished, this, [this] { chrome::guarded([this] { syncEnded(); }); });
    thread->start();
    return {};
}

// finishSync may start another sync, which sets syncThread_ again. So the pointer is cleared, the
// summary copied out and the old thread deleted before it is called.
void TfrmMain::syncEnded() {
    auto* thread = static_cast<SyncThread*>(syncThread_);
    syncThread_ = nullptr;
    const carddav::SyncSummary s = thread->summary;
    delete thread;
    finishSync(s);
}

void TfrmMain::finishSync(const carddav::SyncSummary& s) {
    // Read before the controller ends the run, as SyncRules::finished resets the trigger; it is
    // needed below to sync again for the same reason.
    const SyncRules::Trigger trigger =
        controller_.syncRules().runningTrigger().value_or(SyncRules::Trigger::Now);
    // The record number is kept, not the row: the list is built anew, and contacts that arrive or
    // go can move the highlighted one to another row.
    std::optional<int> highlighted;
    if (const int index = lstContacts->itemIndex(); index >= 0)
        highlighted = controller_.lines().at(static_cast<size_t>(index)).recordNo;
    MainController::SyncEnd end{true, std::nullopt};
    try {
        end = controller_.syncEnded(highlighted, s.error, !s.failed.empty(), !s.copies.empty());
    } catch (...) {
        // The commands are set from the rules even when the controller throws; the exception then
        // goes on to the caller.
        showSyncState();
        throw;
    }
    if (end.row) {
        lstContacts->setItemIndex(*end.row);
        showSelection();
    }
    showSyncState();
    // A close held back during the sync is carried out here, before any status text or box.
    if (controller_.syncRules().closeDue()) {
        close();
        return;
    }

    const QString server = syncSettings().server;
    // The status panel is written before showBox is looked at, so a sync by the timer that shows
    // no box still leaves its result there.
    if (!s.error.empty())
        showStatusHint(QString::fromStdString(s.error));
    else
        showStatusHint(tr("Synced with %1: %2 sent, %3 received, %4 merged, %5 deleted, %6 failed")
                           .arg(server)
                           .arg(s.sent)
                           .arg(s.received)
                           .arg(s.merged)
                           .arg(s.deleted)
                           .arg(s.failed.size()));
    if (!end.showBox)
        return;
    if (!s.untrustedFingerprint.empty()) {
        // The choice the Preferences' Sync page offers: exactly this certificate.
        const QString question =
            QString::fromStdString(s.error) + QStringLiteral("\n\n") +
            tr("Trust this certificate from now on, and sync again? Only a certificate of "
               "exactly this fingerprint will be accepted.");
        if (dialogs::dialogs().messageDlg(dialogs::programMessage(question),
                                          dialogs::MsgType::Confirmation,
                                          dialogs::mbYes | dialogs::mbNo) != dialogs::Result::Yes)
            return;
        if (!profile::WritePrivateProfileString(
                "Sync", "TrustedFingerprint", s.untrustedFingerprint, profile::kSettingsFileName)) {
            warn(tr("Cannot write the trusted certificate to the settings file %1.")
                     .arg(QString::fromStdString(
                         profile::profilePath(profile::kSettingsFileName).string()))
                     .toStdString());
            return;
        }
        // startSyncThread reads the settings again, and so picks up the fingerprint just written.
        requestSync(trigger);
        return;
    }
    // An error after some work falls through: with 3 contacts sent before the connection broke,
    // the summary is shown and not the error alone.
    if (!s.error.empty() && nothingDone(s)) {
        warn(s.error); // one message: the sync did not run
        return;
    }
    std::vector<std::string> lines{tr("Orvandy: sync with %1").arg(server).toStdString(), {}};
    for (const std::string& line : carddav::syncSummaryLines(s))
        lines.push_back(line);
    showSummary(lines);
}
