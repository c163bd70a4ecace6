#pragma once
// One whole sync of a program directory's contacts with one CardDAV address
// book: what changed on either side since the last sync is found (the
// server's by its listing, Orvandy's by comparing each contact with the card
// it last agreed on), merged by cardmerge::merge and carried to the other
// side. doc/sync.md, "The sync", gives the rules.
//
// Every local write is one durable step: the contact's row staged with its
// sync state in one transaction, the record written, the row confirmed. The
// sync token is kept until everything of a listing is done, so a sync cut off
// at any moment is finished by the next one, which matches the server's
// cards to the contacts by href and UID and so makes no duplicates.
//
// Namespace carddav, as the client's: a namespace "sync" would clash with
// POSIX sync().

#include "interchange/Mapping.h"
#include "platform/profile/Profile.h"
#include "store/ContactStore.h"
#include "sync/CardDavClient.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace carddav {

// The account as the settings file keeps it, section "Sync" (doc/sync.md);
// its password is never there, but in the secret store.
struct SyncSettings {
    QString server;
    QString user;
    QString trustedFingerprint;
    // The window's: a sync as it opens, and every N minutes while it is open
    // (0: never; at most once a day, kMaxEveryMinutes).
    bool syncAtStart = false;
    int syncEveryMinutes = 0;
    static constexpr int kMaxEveryMinutes = 24 * 60;
    QString addressBook; // the URL of the book the user picked; empty: none picked

    static SyncSettings read(const profile::ProfileFile& ini);
    // Into [Sync]: these keys, an empty text removed.
    void write(profile::ProfileFile& ini) const;
    // The key the password is kept under in the secret store: "user@server".
    QString secretKey() const;
    bool operator==(const SyncSettings&) const = default;
};

struct SyncSummary {
    int sent = 0;     // cards written to the server (new ones and changes)
    int received = 0; // server's cards applied here (new ones and changes)
    int merged = 0;   // both sides' changes in one card, sent and applied
    int deleted = 0;  // here because the server had deleted it, and there because here
    std::vector<std::string> copies; // Orvandy's copy of each conflict, by its name (UTF-8)
    std::vector<std::string> failed; // what went wrong, one line each (UTF-8)
    // The sync could not run or was cut off (no server, a wrong password):
    // the one message; what was done before it stays done.
    std::string error;
    // When that was a certificate that does not verify: its SHA-256
    // fingerprint (hex, colons), which the user may choose to trust.
    std::string untrustedFingerprint;
    bool ok() const { return error.empty() && failed.empty(); }
};

// The summary as the user reads it, without a heading.
std::vector<std::string> syncSummaryLines(const SyncSummary& s);

class SyncEngine {
public:
    // Told how far the sync has come over the contacts and cards it handles.
    using Progress = std::function<void(int done, int total)>;

    // dataFile: the program directory's "Orvandy3.dat" (its notes files
    // beside it, in rtl::programDir()); store: its contact store; categories:
    // the user's names, by which CATEGORIES travel.
    SyncEngine(CardDavClient& client, store::ContactStore& store, std::filesystem::path dataFile,
               interchange::CategoryNames categories, Progress progress = {});
    ~SyncEngine();
    SyncEngine(const SyncEngine&) = delete;
    SyncEngine& operator=(const SyncEngine&) = delete;

    // The book the user picked (SyncSettings::addressBook), taken whenever
    // the server has it; without it, the one synced before, or the only one.
    void preferBook(const QUrl& url);

    SyncSummary run();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace carddav
