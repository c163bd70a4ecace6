#pragma once
// The preferences' Sync page without widgets: the account as typed, what
// Find Address Books asks the server, and what Save writes where: the keys
// of [Sync] to the settings file, the password to the desktop's secret store
// and never to a file.

#include "sync/CardDavClient.h"
#include "sync/Secrets.h"
#include "sync/SyncEngine.h"

#include <QString>
#include <QStringList>
#include <vector>

// Where the password is kept: the desktop's secret store (carddav::Secrets)
// in the program, a stand-in in the tests of the rules.
class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    virtual carddav::Secret read(const QString& key) = 0;
    virtual carddav::Secret store(const QString& key, const QString& password) = 0;
    virtual carddav::Secret forget(const QString& key) = 0;
};

class DesktopPasswordStore : public PasswordStore {
public:
    carddav::Secret read(const QString& key) override { return carddav::Secrets::read(key); }
    carddav::Secret store(const QString& key, const QString& password) override {
        return carddav::Secrets::store(key, password);
    }
    carddav::Secret forget(const QString& key) override { return carddav::Secrets::forget(key); }
};

class SyncPageController {
public:
    // "Sync every N minutes": 0 is never, at most once a day.
    static constexpr int kMaxMinutes = carddav::SyncSettings::kMaxEveryMinutes;
    static int minutesInRange(int minutes);

    explicit SyncPageController(PasswordStore& passwords) : passwords_(passwords) {}

    // The account as [Sync] of the settings file holds it now.
    void load();
    // The password from the secret store, asked once and only for an
    // account with a user: false when the store could not give it (the
    // field then stays empty, and Save leaves the store alone unless the
    // account or the password is changed).
    bool loadPassword();
    bool passwordLoaded() const { return passwordLoaded_; }

    const QString& server() const { return account_.server; }
    const QString& user() const { return account_.user; }
    const QString& password() const { return password_; }
    // Another server or user is another account: the books found and the
    // book picked were the old one's.
    void setServer(const QString& server);
    void setUser(const QString& user);
    void setPassword(const QString& password);

    bool syncAtStart = false;
    int syncEveryMinutes() const { return minutes_; }
    void setSyncEveryMinutes(int minutes) { minutes_ = minutesInRange(minutes); }

    const QString& trustedFingerprint() const { return account_.trustedFingerprint; }
    void forgetTrustedFingerprint() { account_.trustedFingerprint.clear(); }

    // Find Address Books: discovery with the account as typed. Ok: books()
    // holds them and the one picked before, or the only one, is picked. A
    // certificate that does not verify is Failed with
    // untrustedFingerprint set: trust() it and find again.
    carddav::Status findBooks();
    void trust(const QString& fingerprint) { account_.trustedFingerprint = fingerprint; }
    const std::vector<carddav::AddressBook>& books() const { return books_; }
    // The picked book's place in books(), -1 for none.
    int pickedBook() const;
    void pickBook(int index);
    // The URL of the book picked (found now or stored); empty for none.
    const QString& addressBook() const { return account_.addressBook; }

    // Close/Save, when anything of the page changed: [Sync] to the settings
    // file, then the password to the secret store under the account's key,
    // the old key forgotten when the account changed; an empty user or
    // password forgets it. The settings file's failure throws (nothing is
    // then done in the store); the store's failure is the message returned,
    // the settings kept.
    QString save();

private:
    void changeAccount(QString& part, const QString& value);

    PasswordStore& passwords_;
    carddav::SyncSettings account_;
    QString password_;
    int minutes_ = 0;
    // As loaded: what Save compares with.
    carddav::SyncSettings loaded_;
    bool passwordLoaded_ = false;
    bool passwordAsked_ = false;
    bool passwordEdited_ = false;
    std::vector<carddav::AddressBook> books_;
};
