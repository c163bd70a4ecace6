#pragma once
// The sync account's password: kept in the desktop's secret store (the
// Secret Service of GNOME Keyring or KWallet, through QtKeychain), never in a
// file of ours. A run without a desktop may name a file holding it in
// ORVANDY_SYNC_PASSWORD_FILE, which only its owner may read.
//
// The secret-store calls wait for the store's answer in an event loop of
// their own, like the CardDAV client's: they need a QCoreApplication.

#include <QString>

namespace carddav {

struct Secret {
    bool ok = false;
    QString password; // when ok
    QString error;    // when not: why, in the user's language
};

class Secrets {
public:
    // The environment variable a headless run names its password file in.
    static constexpr const char* kPasswordFileVariable = "ORVANDY_SYNC_PASSWORD_FILE";

    // account: the key the password is kept under ("user@server").
    static Secret read(const QString& account);
    static Secret store(const QString& account, const QString& password);
    static Secret forget(const QString& account); // not there counts as done

    // The password of a file that is regular, the caller's own and readable
    // by nobody else; its one line, a final line end left out.
    static Secret readFile(const QString& path);

    // A headless run's password: from the file ORVANDY_SYNC_PASSWORD_FILE
    // names if it is set, else from the secret store.
    static Secret forHeadlessRun(const QString& account);
};

} // namespace carddav
