/*
 * Keeps the account as edited apart from the account as loaded, so that saving can tell what
 * changed. load() fills both from the settings file, loadPassword() adds the password from the
 * store, and the setters, findBooks() and pickBook() then change the edited side alone. save()
 * compares the two, writes the settings file first and turns to the password store after it.
 */
#include "forms/Fmoption/SyncPageController.h"

#include "platform/profile/Profile.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

profile::ProfileFile settingsFile() {
    return profile::ProfileFile(profile::profilePath(profile::kSettingsFileName));
}

} // namespace

int SyncPageController::minutesInRange(int minutes) {
    return std::clamp(minutes, 0, kMaxMinutes);
}

void SyncPageController::load() {
    const profile::ProfileFile ini = settingsFile();
    account_ = carddav::SyncSettings::read(ini);
    syncAtStart = account_.syncAtStart;
    minutes_ = account_.syncEveryMinutes;
    // Taken before any edit: save() compares with this copy and takes from it the key the old
    // password lies under.
    loaded_ = account_;
}

bool SyncPageController::loadPassword() {
    // A password already typed is not overwritten by the stored one, and a repeated call gives the
    // first answer again.
    if (passwordAsked_ || passwordEdited_ || loaded_.user.isEmpty() || loaded_.server.isEmpty())
        return passwordLoaded_;
    // Set before the read, so a store that failed is not asked a second time.
    passwordAsked_ = true;
    const carddav::Secret secret = passwords_.read(loaded_.secretKey());
    if (secret.ok) {
        password_ = secret.password;
        passwordLoaded_ = true;
    }
    return passwordLoaded_;
}

void SyncPageController::setServer(const QString& server) {
    changeAccount(account_.server, server);
}

void SyncPageController::setUser(const QString& user) {
    changeAccount(account_.user, user);
}

// Another server or user is another account: the books found for the one
// before, and the one picked of them, are not its.
void SyncPageController::changeAccount(QString& part, const QString& value) {
    if (value == part)
        return;
    part = value;
    books_.clear();
    account_.addressBook.clear();
}

void SyncPageController::setPassword(const QString& password) {
    // The same text again is no edit, so save() has no reason to touch the store for it.
    if (password == password_)
        return;
    password_ = password;
    passwordEdited_ = true;
}

carddav::Status SyncPageController::findBooks() {
    if (account_.server.trimmed().isEmpty())
        return {carddav::Status::Failed,
                QCoreApplication::translate(
                    "SyncPage",
                    "Type the server first: its address (https://dav.example.org/) or its host "
                    "name.")};
    // The dialog waits for the answer, so a server that keeps it waiting is
    // given up sooner than a sync gives up on one.
    carddav::CardDavClient client(
        {account_.server.trimmed(), account_.user, password_, account_.trustedFingerprint},
        {.idleTimeoutMs = 30'000, .requestTimeoutMs = 60'000});
    carddav::Discovery found = client.discover();
    // Returning here leaves books_ and the book picked as they were before the search.
    if (!found.status.ok())
        return found.status;
    if (found.books.empty())
        return {
            carddav::Status::Failed,
            QCoreApplication::translate("sync", "The account has no address book on its server.")};
    books_ = std::move(found.books);
    // A pick whose URL is among the new books stays. Otherwise a single book is picked by itself,
    // and with two or more the pick is emptied for the user to make.
    if (pickedBook() < 0)
        account_.addressBook = books_.size() == 1 ? books_.front().url.toString() : QString();
    return {};
}

int SyncPageController::pickedBook() const {
    for (size_t i = 0; i < books_.size(); ++i)
        if (!account_.addressBook.isEmpty() && books_[i].url.toString() == account_.addressBook)
            return static_cast<int>(i);
    return -1;
}

void SyncPageController::pickBook(int index) {
    // An index outside the list, such as -1 for no selection, leaves the pick alone.
    if (index >= 0 && index < static_cast<int>(books_.size()))
        account_.addressBook = books_[static_cast<size_t>(index)].url.toString();
}

QString SyncPageController::save() {
    carddav::SyncSettings written = account_;
    written.server = account_.server.trimmed();
    written.syncAtStart = syncAtStart;
    written.syncEveryMinutes = minutes_;
    if (written == loaded_ && !passwordEdited_)
        return {};
    profile::ProfileFile ini = settingsFile();
    written.write(ini);
    ini.save();

    // The store is touched only when its entry would change: a password
    // never read (the store was down) is not a password removed.
    const QString key = written.secretKey();
    const QString loadedKey = loaded_.secretKey();
    const bool hadUser = !loaded_.user.isEmpty();
    const bool hasUser = !written.user.isEmpty();
    // With no user before or after there is no entry to move, even if the server changed.
    const bool moved = hadUser != hasUser || (hasUser && key != loadedKey);
    if (!passwordEdited_ && !moved)
        return {};
    QStringList forget;
    if (hadUser)
        forget << loadedKey;
    QStringList errors;
    if (hasUser && !password_.isEmpty()) {
        // The new entry is stored before the old one is forgotten: if storing fails, the old
        // password is still there.
        const carddav::Secret stored = passwords_.store(key, password_);
        if (!stored.ok)
            return QCoreApplication::translate(
                       "SyncPage", "The sync settings are saved, but the password is not: %1")
                .arg(stored.error);
        // If the account did not move, key is also loadedKey, and forgetting it would remove the
        // password just stored.
        forget.removeAll(key);
    } else if (hasUser && !forget.contains(key)) {
        forget << key;
    }
    // One failure does not stop the loop; the errors are gathered into one message.
    for (const QString& k : forget) {
        const carddav::Secret gone = passwords_.forget(k);
        if (!gone.ok)
            errors << gone.error;
    }
    if (!errors.isEmpty())
        return QCoreApplication::translate(
                   "SyncPage",
                   "The sync settings are saved, but the secret store kept the old password: "
                   "%1")
            .arg(errors.join(u' '));
    return {};
}
