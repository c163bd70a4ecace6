#pragma once
// The network half of sync: a CardDAV client (RFC 6352) over Qt Network, its
// XML read with QXmlStreamReader as it arrives.
//
// Each call is synchronous to its caller: it runs an event loop of its own
// until its requests are answered, refused or timed out, so the headless
// `orvandy --sync` and the tests read as straight code. It needs a
// QCoreApplication and must be called on its thread. Every answer is
// untrusted: a body past Limits::maxBody is cut off, a redirect to another host
// is refused, an href outside the address book is skipped with a reason, and
// every failure comes back as a Status whose message names the server.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>
#include <vector>

namespace carddav {

struct Status {
    enum Kind {
        Ok,
        PreconditionFailed, // 412: the card changed on the server; fetch, merge and retry
        NotFound,           // 404: the card is no longer there
        AuthFailed,         // 401/403 to our credentials
        Failed,             // anything else: unreachable, timeout, 5xx, a hostile answer
    };
    Status(Kind kind = Ok, QString message = {}, QString untrustedFingerprint = {})
        : kind(kind), message(std::move(message)),
          untrustedFingerprint(std::move(untrustedFingerprint)) {}
    Kind kind;
    QString message; // empty when Ok; otherwise names the server
    // Failed on a certificate that does not verify: its hex SHA-256, which
    // the user may choose to trust (Account::trustedFingerprint).
    QString untrustedFingerprint;
    bool ok() const { return kind == Ok; }
};

struct Account {
    // A URL ("https://dav.example.org/", an address book's own URL) or a bare
    // host name, which means https on it.
    QString server;
    QString user; // empty: no login
    QString password;
    // The hex SHA-256 of a certificate the user trusts although it does not
    // verify (a self-signed one); exactly that certificate is accepted.
    QString trustedFingerprint;
};

struct Limits {
    qint64 maxBody = 64 * 1024 * 1024; // bytes of one answer
    // No byte for this long ends the request. Generous: a server may work out
    // a large listing before its first byte (radicale takes over 30 s for
    // 20,000 cards it did not write itself).
    int idleTimeoutMs = 120'000;
    int requestTimeoutMs = 300'000; // nor may one request take longer
    int maxRedirects = 5;           // same-host redirects followed
    int multigetBatch = 100;        // cards asked for in one multiget
};

struct AddressBook {
    QUrl url; // ends in '/'
    QString displayName;
    bool syncCollection = false; // the server offers RFC 6578 sync tokens on it
    int vcardVersion = 3;        // 4 only where the server takes no 3.0
};

struct Discovery {
    Status status;
    std::vector<AddressBook> books;
};

struct Entry {
    QString href; // the path on the server, as the server spells it
    QByteArray etag;
};

struct Listing {
    Status status;
    // The whole address book (a PROPFIND, a first sync-collection or one
    // after the server forgot the token): a card not listed is gone.
    bool complete = false;
    std::vector<Entry> changed; // new or changed since the token; all when complete
    std::vector<QString> removed;
    QString syncToken;            // for the next listing; empty where not offered
    std::vector<QString> skipped; // answers refused, each a line for the summary
};

struct FetchedCard {
    QString href;
    QByteArray etag;
    QByteArray vcard;
};

struct Fetched {
    Status status;
    std::vector<FetchedCard> cards;
    std::vector<QString> missing; // asked for but gone
    std::vector<QString> skipped;
};

struct Written {
    Status status;
    QString href;
    QByteArray etag; // empty when the server does not say (it changed the card): fetch it
};

class CardDavClient {
public:
    explicit CardDavClient(Account account, Limits limits = {});
    ~CardDavClient();
    CardDavClient(const CardDavClient&) = delete;
    CardDavClient& operator=(const CardDavClient&) = delete;

    // The address books of the account (RFC 6764: the server's
    // /.well-known/carddav, its current-user-principal, addressbook-home-set).
    // A URL that is itself an address book gives that one alone.
    Discovery discover();

    // What changed since syncToken (empty: everything), by sync-collection
    // where the book offers it, else a PROPFIND of every card's ETag.
    Listing list(const AddressBook& book, const QString& syncToken = {});

    // The cards at hrefs, in multigets of Limits::multigetBatch.
    Fetched fetch(const AddressBook& book, const std::vector<QString>& hrefs);

    // Writes a card: a new one (etag empty) with If-None-Match: *, a changed
    // one with If-Match: etag. href empty: a new card named after uid.
    Written put(const AddressBook& book, const QString& href, const QString& uid,
                const QByteArray& vcard, const QByteArray& etag);

    // Deletes the card if it is still the one of etag (an empty etag: whatever
    // is there). NotFound: it was gone already.
    Status remove(const AddressBook& book, const QString& href, const QByteArray& etag);

    // How many HTTP requests this client sent (redirects included).
    int requestCount() const;

    // The URL a server text means: a bare host name is https on that host.
    static QUrl serverUrl(const QString& server);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace carddav
