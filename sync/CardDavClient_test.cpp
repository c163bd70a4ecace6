// The CardDAV client against real servers started here (radicale with a
// password login, xandikos without one), and against a scripted server of
// the test's own for the answers no honest server gives.

#include "sync/CardDavClient.h"

#include "tests/support/DavServer.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/prctl.h>

// QStrings in failure messages as text.
void PrintTo(const QString& s, std::ostream* out) {
    *out << '"' << s.toStdString() << '"';
}

using namespace std::chrono_literals;
using testing_support::DavServer;
using testing_support::freePort;
using testing_support::TempDir;

namespace {

// Both placeholders go in through one arg() call, so a name that itself holds "%1" is not
// substituted again. %2 is used twice, since FN and N must carry the same name. Lines end in CRLF,
// as vCard lines do.
QByteArray card(const QString& uid, const QString& name) {
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%1\r\nFN:%2\r\nN:%2;;;;\r\n"
                          "TEL;TYPE=CELL:+1 602 555 0100\r\nEND:VCARD\r\n")
        .arg(uid, name)
        .toUtf8();
}

// Each TEST_P below runs once per server kind. Every test starts a DavServer of its own, so cards,
// ETags and sync tokens never carry over from one test to the next.
class RealServer : public testing::TestWithParam<DavServer::Kind> {
protected:
    // The one address book discovery finds from the server's bare root.
    carddav::AddressBook discoverBook(carddav::CardDavClient& client) {
        const carddav::Discovery found = client.discover();
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a function that returns an address book.
        EXPECT_EQ(found.status.message, "");
        EXPECT_EQ(found.books.size(), 1u);
        // With no book found the caller gets a default one with an empty URL. The test has failed
        // by then, but it goes on without indexing an empty vector.
        return found.books.empty() ? carddav::AddressBook{} : found.books[0];
    }
};

TEST_P(RealServer, DiscoveryFindsTheAddressBookFromTheRootOrItsOwnUrl) {
    DavServer server(GetParam());
    START_SERVER(server);
    carddav::CardDavClient client(server.account());
    const carddav::AddressBook book = discoverBook(client);
    EXPECT_EQ(book.url.path(), server.bookPath());
    EXPECT_EQ(book.displayName,
              GetParam() == DavServer::Radicale ? "Alice's contacts" : "addressbook");
    EXPECT_TRUE(book.syncCollection);
    EXPECT_EQ(book.vcardVersion, 3);

    // Second route: the account's server is the book's own URL. One request is then enough,
    // because the first answer already shows an address book and no principal or home set has to
    // be looked up.
    carddav::Account direct = server.account();
    direct.server = server.root() + server.bookPath();
    carddav::CardDavClient directClient(direct);
    const carddav::Discovery own = directClient.discover();
    ASSERT_EQ(own.status.message, "");
    ASSERT_EQ(own.books.size(), 1u);
    EXPECT_EQ(own.books[0].url, book.url);
    EXPECT_EQ(directClient.requestCount(), 1);
}

// Follows one card through its life while keeping the ETag of its first version. That ETag is
// valid for the first change and stale ever after, which is what the refusals below rely on.
TEST_P(RealServer, CardsAreWrittenChangedAndDeletedOnlyWhileTheirEtagHolds) {
    DavServer server(GetParam());
    START_SERVER(server);
    carddav::CardDavClient client(server.account());
    const carddav::AddressBook book = discoverBook(client);

    // An empty href together with an empty etag asks for a creation. The name comes from the uid,
    // so "uid-1" becomes uid-1.vcf below the book's path.
    const carddav::Written created = client.put(book, {}, "uid-1", card("uid-1", "Ada"), {});
    ASSERT_EQ(created.status.message, "");
    EXPECT_EQ(created.href, server.bookPath() + "uid-1.vcf");
    // This must stop the test: with an empty etag the put below would count as a creation and the
    // remove would delete whatever is there, so neither would test a stale ETag.
    ASSERT_FALSE(created.etag.isEmpty());

    // If-None-Match: * never overwrites a card someone else made meanwhile.
    const carddav::Written again = client.put(book, {}, "uid-1", card("uid-1", "Other"), {});
    EXPECT_EQ(again.status.kind, carddav::Status::PreconditionFailed)
        << again.status.message.toStdString();

    const carddav::Written changed =
        client.put(book, created.href, "uid-1", card("uid-1", "Ada Lovelace"), created.etag);
    ASSERT_EQ(changed.status.message, "");
    EXPECT_NE(changed.etag, created.etag);

    // created.etag names the version that "Ada Lovelace" has replaced. Both a write and a delete
    // with it must be refused, or the newer card would be lost; the fetch that follows shows it
    // survived.
    const carddav::Written stale =
        client.put(book, created.href, "uid-1", card("uid-1", "Stale"), created.etag);
    EXPECT_EQ(stale.status.kind, carddav::Status::PreconditionFailed);
    EXPECT_EQ(client.remove(book, created.href, created.etag).kind,
              carddav::Status::PreconditionFailed);

    const carddav::Fetched fetched = client.fetch(book, {created.href});
    ASSERT_EQ(fetched.status.message, "");
    ASSERT_EQ(fetched.cards.size(), 1u);
    EXPECT_TRUE(fetched.cards[0].vcard.contains("FN:Ada Lovelace"));
    // A server may leave the ETag out of its answer to a put. There is then nothing to compare
    // with, so the fetched ETag is compared with itself and the check passes.
    EXPECT_EQ(fetched.cards[0].etag, changed.etag.isEmpty() ? fetched.cards[0].etag : changed.etag);

    // Uses the ETag from the fetch and not changed.etag, which may be empty and would make this
    // delete unconditional.
    const carddav::Status removed = client.remove(book, created.href, fetched.cards[0].etag);
    EXPECT_EQ(removed.message, "");
    // A card that is gone is no failure of the fetch: the status stays Ok and the href comes back
    // under missing.
    const carddav::Fetched gone = client.fetch(book, {created.href});
    EXPECT_EQ(gone.status.message, "");
    EXPECT_TRUE(gone.cards.empty());
    EXPECT_EQ(gone.missing, std::vector<QString>{created.href});
}

// Each listing here starts from the token of the one before it, so the order of the puts, the
// removal and the listings decides what each may report.
TEST_P(RealServer, ListingsFollowTheSyncTokenAndStartOverWhenTheServerForgetsIt) {
    DavServer server(GetParam());
    START_SERVER(server);
    carddav::CardDavClient client(server.account());
    const carddav::AddressBook book = discoverBook(client);
    const carddav::Written a = client.put(book, {}, "a", card("a", "A"), {});
    const carddav::Written b = client.put(book, {}, "b", card("b", "B"), {});
    ASSERT_TRUE(a.status.ok() && b.status.ok());

    const carddav::Listing first = client.list(book);
    ASSERT_EQ(first.status.message, "");
    EXPECT_TRUE(first.complete);
    EXPECT_EQ(first.changed.size(), 2u);
    ASSERT_FALSE(first.syncToken.isEmpty());

    // Nothing was written since the token, so the answer is empty but not complete. The difference
    // matters: an empty complete listing would mean that every card is gone.
    const carddav::Listing quiet = client.list(book, first.syncToken);
    ASSERT_EQ(quiet.status.message, "");
    EXPECT_FALSE(quiet.complete);
    EXPECT_TRUE(quiet.changed.empty());
    EXPECT_TRUE(quiet.removed.empty());

    const carddav::Written c = client.put(book, {}, "c", card("c", "C"), {});
    ASSERT_TRUE(c.status.ok());
    ASSERT_TRUE(client.remove(book, a.href, a.etag).ok());
    // Between the two tokens c was made and a was deleted. Card b did not change, so it appears in
    // neither list, and its absence must not be read as a deletion because complete is false.
    const carddav::Listing changes = client.list(book, quiet.syncToken);
    ASSERT_EQ(changes.status.message, "");
    EXPECT_FALSE(changes.complete);
    ASSERT_EQ(changes.changed.size(), 1u);
    EXPECT_EQ(changes.changed[0].href, c.href);
    EXPECT_EQ(changes.removed, std::vector<QString>{a.href});
    EXPECT_NE(changes.syncToken, quiet.syncToken);

    // A token the server never gave: a whole listing instead.
    const QString bogus = GetParam() == DavServer::Radicale
                              ? "http://radicale.org/ns/sync/" + QString(64, u'0')
                              : QString(40, u'0');
    // The client recovers from the refused token by itself and reports Ok. The two cards are b and
    // c; the deletion of a can no longer be reported as such and shows only by a missing from a
    // complete listing.
    const carddav::Listing fresh = client.list(book, bogus);
    ASSERT_EQ(fresh.status.message, "");
    EXPECT_TRUE(fresh.complete);
    EXPECT_EQ(fresh.changed.size(), 2u);
    EXPECT_FALSE(fresh.syncToken.isEmpty());

    // Without sync tokens, a PROPFIND lists the same ETags.
    carddav::AddressBook plain = book;
    // Clearing the flag on a copy of the book is all it takes to send list() down the PROPFIND
    // path against the same server. That path has no token to hand back, so each such listing is a
    // complete one.
    plain.syncCollection = false;
    const carddav::Listing etags = client.list(plain);
    ASSERT_EQ(etags.status.message, "");
    EXPECT_TRUE(etags.complete);
    EXPECT_TRUE(etags.syncToken.isEmpty());
    ASSERT_EQ(etags.changed.size(), 2u);
    for (const carddav::Entry& e : etags.changed) {
        // The two listings may give the cards in different orders, so they are matched by href.
        // The pointer is checked with ASSERT because the next line reads through it.
        const carddav::Entry* same = nullptr;
        for (const carddav::Entry& f : fresh.changed)
            if (f.href == e.href)
                same = &f;
        ASSERT_NE(same, nullptr) << e.href.toStdString();
        EXPECT_EQ(same->etag, e.etag);
    }
}

// Seven cards are written and eight hrefs asked for. In batches of three that makes 3 + 3 + 2,
// hence three requests.
TEST_P(RealServer, MultigetFetchesInBatchesAndNamesTheCardsThatAreGone) {
    DavServer server(GetParam());
    START_SERVER(server);
    carddav::CardDavClient client(server.account(), {.multigetBatch = 3});
    const carddav::AddressBook book = discoverBook(client);
    std::vector<QString> hrefs;
    for (int i = 0; i < 7; ++i) {
        const QString uid = QStringLiteral("card-%1").arg(i);
        const carddav::Written w = client.put(book, {}, uid, card(uid, "Name " + uid), {});
        ASSERT_EQ(w.status.message, "");
        hrefs.push_back(w.href);
    }
    // This href lies inside the book, so it is sent to the server and comes back as missing. One
    // outside the book would be skipped without being asked for.
    hrefs.push_back(server.bookPath() + "never-written.vcf");
    // The counter covers the client's whole life, here also discovery and seven puts, so only the
    // difference tells what the fetch itself cost.
    const int before = client.requestCount();
    const carddav::Fetched fetched = client.fetch(book, hrefs);
    ASSERT_EQ(fetched.status.message, "");
    EXPECT_EQ(client.requestCount() - before, 3);
    EXPECT_EQ(fetched.cards.size(), 7u);
    for (const carddav::FetchedCard& c : fetched.cards) {
        // Takes the uid back out of the href: the part after the last slash, "card-4.vcf", up to
        // its first dot gives "card-4". The card's text must hold that same uid, which proves that
        // bodies and hrefs were not mixed up.
        const QString uid = c.href.section(u'/', -1).section(u'.', 0, 0);
        EXPECT_TRUE(c.vcard.contains(("UID:" + uid).toUtf8())) << c.href.toStdString();
    }
    EXPECT_EQ(fetched.missing, std::vector<QString>{hrefs.back()});
    EXPECT_TRUE(fetched.skipped.empty());
}

INSTANTIATE_TEST_SUITE_P(Servers, RealServer,
                         testing::Values(DavServer::Radicale, DavServer::Xandikos),
                         [](const auto& info) {
                             // The returned text becomes the last part of the test's name, where
                             // googletest accepts only letters, digits and underscores.
                             return info.param == DavServer::Radicale ? "Radicale" : "Xandikos";
                         });

TEST(Radicale, AWrongPasswordIsRefusedNamingTheServer) {
    DavServer server(DavServer::Radicale);
    START_SERVER(server);
    carddav::Account account = server.account();
    account.password = "wrong";
    carddav::CardDavClient client(account);
    const carddav::Discovery found = client.discover();
    EXPECT_EQ(found.status.kind, carddav::Status::AuthFailed);
    EXPECT_TRUE(found.status.message.contains(server.root().mid(7)))
        << found.status.message.toStdString();
    EXPECT_TRUE(found.books.empty());
}

TEST(Radicale, AnUntrustedCertificateIsRefusedWithItsFingerprintUnlessTrusted) {
    DavServer server(DavServer::Radicale, true);
    START_SERVER(server);
    const QList<QSslCertificate> certs =
        QSslCertificate::fromPath(QString::fromStdString((server.dir() / "cert.pem").string()));
    ASSERT_EQ(certs.size(), 1);
    // The client reports fingerprints in this form, lower-case hex pairs parted by colons, so the
    // text can be compared as it stands.
    const QString fingerprint =
        QString::fromLatin1(certs[0].digest(QCryptographicHash::Sha256).toHex(':'));

    carddav::Account account = server.account();
    account.server = server.root(true);
    {
        // The client takes its Account by value when it is built. Changes to account therefore
        // reach only clients made later, which is why each trust setting here gets a new client.
        carddav::CardDavClient client(account);
        const carddav::Discovery refused = client.discover();
        EXPECT_EQ(refused.status.kind, carddav::Status::Failed);
        EXPECT_TRUE(refused.status.message.contains(fingerprint))
            << refused.status.message.toStdString();
        EXPECT_TRUE(refused.status.message.contains("127.0.0.1"));
        EXPECT_EQ(refused.status.untrustedFingerprint, fingerprint) << "for the user to trust";
    }
    {
        account.trustedFingerprint = QString(fingerprint).replace(0, 2, "00");
        carddav::CardDavClient client(account);
        EXPECT_FALSE(client.discover().status.ok());
    }
    // The same fingerprint in another spelling: "ab:cd" becomes "ABCD". It must be accepted too,
    // so the client may not compare it as plain text with the form it reports itself.
    account.trustedFingerprint = fingerprint.toUpper().remove(u':');
    carddav::CardDavClient client(account);
    const carddav::Discovery found = client.discover();
    ASSERT_EQ(found.status.message, "");
    EXPECT_EQ(found.status.untrustedFingerprint, "");
    EXPECT_EQ(found.books.size(), 1u);
}

TEST(ServerUrl, ABareHostMeansHttpsAndAUrlStaysAsGiven) {
    // The rows cover what serverUrl() must keep and what it may add: surrounding spaces go, a port
    // stays, an explicit http is not raised to https, and an empty path becomes "/".
    const struct {
        const char* typed;
        const char* url;
    } cases[] = {
        {"dav.example.org", "https://dav.example.org/"},
        {"  dav.example.org:8443 ", "https://dav.example.org:8443/"},
        {"http://127.0.0.1:5232", "http://127.0.0.1:5232/"},
        {"https://dav.example.org/alice/book/", "https://dav.example.org/alice/book/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(carddav::CardDavClient::serverUrl(c.typed).toString(), c.url) << c.typed;
}

// A server that answers each request as the test says: the answer's raw
// bytes, or a stream that never ends. It runs on the client's own event loop.
class ScriptedServer {
public:
    struct Request {
        QByteArray method, path, body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Header names match in any letter case, and the first match wins. A header that was not
        // sent and one sent empty both give an empty value.
        QByteArray header(const QByteArray& name) const {
            for (const auto& [n, v] : headers)
                if (n.compare(name, Qt::CaseInsensitive) == 0)
                    return v;
            return {};
        }
    };
    // What to send back; empty: nothing at all (the client must time out).
    using Script = std::function<QByteArray(const Request&)>;

    explicit ScriptedServer(Script script) : script_(std::move(script)) {
        // Port 0 lets the system pick a free one, so tests can run side by side. root() and host()
        // read the chosen port back, which makes sense only after this call.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(&server_);
                // Each connection gathers its request in a buffer of its own, because a request
                // may arrive in pieces. The lambda holds the shared pointer, so the buffer lives
                // as long as the socket's connection to it.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket, buffer] { read(socket, *buffer); });
            }
        });
    }
    QString root() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
    std::vector<Request> requests;
    qint64 streamed = 0; // bytes of an endless answer sent

    // One answer per connection: the header says close, and read() hangs up after writing. Extra
    // headers are put in as they are, so each must bring its own CRLF, as in "Location: /x\r\n";
    // without it the next header would run into it.
    static QByteArray answer(int status, const QByteArray& body,
                             const QByteArray& extraHeaders = {}) {
        return "HTTP/1.1 " + QByteArray::number(status) + " Whatever\r\nContent-Type: " +
               "application/xml; charset=utf-8\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\n" + extraHeaders +
               "Connection: close\r\n\r\n" + body;
    }
    // Declares the prefixes d and c on the root, so the fragments passed in can use both without
    // declaring them. A fragment with another prefix would make the answer malformed.
    static QByteArray multistatus(const QByteArray& inner) {
        return answer(207, "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
                           "xmlns:c=\"urn:ietf:params:xml:ns:carddav\">" +
                               inner + "</d:multistatus>");
    }
    // One card's entry with its property marked 200. An empty etag still gives a getetag element,
    // only with nothing in it.
    static QByteArray etagResponse(const QByteArray& href, const QByteArray& etag) {
        return "<d:response><d:href>" + href + "</d:href><d:propstat><d:prop><d:getetag>" + etag +
               "</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
               "</d:response>";
    }
    // A marker and not an answer: read() compares the script's whole reply with it. A reply built
    // by answer() starts with "HTTP/1.1" and so cannot be taken for it.
    static constexpr const char* kEndless = "endless";

private:
    // Runs on every readyRead and parses from the start each time. Until the headers and the
    // announced body are all there, it returns with the buffer untouched, so the next call sees
    // the old bytes plus the new ones.
    void read(QTcpSocket* socket, QByteArray& buffer) {
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        // For "PUT /book/a.vcf HTTP/1.1" this gives the method and the path. value() returns an
        // empty array for a part that is not there, where an index would be out of range.
        const QList<QByteArray> first = lines[0].trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            const QByteArray name = lines[i].left(colon).trimmed();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        // The 4 is the length of the blank line's "\r\n\r\n". Without a Content-Length the length
        // stays 0 and the request is complete as soon as its headers are.
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        buffer.clear();
        // Recorded before the script decides, so requests that are answered with an error or with
        // silence are counted too.
        requests.push_back(request);
        const QByteArray reply = script_(request);
        if (reply == kEndless) {
            // No Content-Length is sent, so the client cannot refuse this answer by its announced
            // size and has to count the bytes as they arrive. This first write also sets off the
            // bytesWritten signals that keep the stream going.
            socket->write("HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n"
                          "Connection: close\r\n\r\n<d:multistatus xmlns:d=\"DAV:\">");
            // More as each part leaves, until the client hangs up (or far past its cap).
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
                // bytesWritten may come several times for one part. Waiting for an empty queue
                // keeps a single part of 256 KiB in flight, so streamed stays close to what has
                // really left and memory does not fill up.
                if (socket->bytesToWrite() == 0 && streamed < 64 * 1024 * 1024) {
                    const QByteArray part(256 * 1024, ' ');
                    streamed += part.size();
                    socket->write(part);
                }
            });
        } else if (!reply.isEmpty()) {
            // An empty reply gets past both branches: nothing is written and the connection stays
            // open, so only the client's own timeout can end the request.
            socket->write(reply);
            // disconnectFromHost() first lets the queued bytes go out, so the reply is not cut
            // off.
            socket->disconnectFromHost();
        }
    }

    QTcpServer server_;
    Script script_;
};

const carddav::AddressBook& scriptedBook(const ScriptedServer& server) {
    static carddav::AddressBook book;
    // The one static book is overwritten by every call, so a reference from an earlier call then
    // shows the new server's URL. Use it at once or copy it. The false sends list() down the
    // PROPFIND path.
    book = {QUrl(server.root() + "/book/"), "Book", false, 3};
    return book;
}

// Each row pairs a bad answer with words that only the matching refusal should use, so a case
// cannot pass by failing for another reason. Whatever the answer, the kind must be Failed and the
// message must name host and port.
TEST(HostileServer, AnswersThatCannotBeTrustedAreErrorsNamingTheServer) {
    const struct {
        const char* name;
        ScriptedServer::Script script;
        const char* says; // in the message
    } cases[] = {
        {"malformed XML",
         [](const auto&) {
             return ScriptedServer::answer(
                 207, "<d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/x</d:wrong>");
         },
         "cannot be read"},
        {"cut short",
         [](const auto&) {
             // The Content-Length fits the body, so HTTP sees a whole answer. Only the XML reader
             // can notice that the document stops halfway.
             return ScriptedServer::answer(207,
                                           "<d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>");
         },
         "ends before"},
        {"not a multistatus",
         [](const auto&) { return ScriptedServer::answer(207, "<html><body/></html>"); },
         "not a multistatus"},
        {"entities",
         [](const auto&) {
             // Expanded, b would be just 5 times 10 characters, far below any size limit. The
             // answer is refused for having a DTD at all, not for its size.
             return ScriptedServer::answer(207, "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a "
                                                "\"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
                                                "<d:multistatus xmlns:d=\"DAV:\">&b;"
                                                "</d:multistatus>");
         },
         "DTD"},
        {"huge, announced",
         [](const auto&) {
             // The announced length is far above the 1 MiB limit set below, while hardly any body
             // follows. The refusal must come from the header alone, without waiting for the
             // bytes.
             return QByteArray("HTTP/1.1 207 Multi-Status\r\nContent-Length: 90000000000\r\n"
                               "Connection: close\r\n\r\n<d:multistatus");
         },
         "announced"},
        {"huge, endless", [](const auto&) { return QByteArray(ScriptedServer::kEndless); },
         "larger than"},
        {"redirect to another host",
         [](const auto&) {
             return ScriptedServer::answer(301, {}, "Location: http://evil.example/book/\r\n");
         },
         "another server"},
        {"redirects without end",
         [](const auto& r) {
             // Each hop adds an x, from /book/ to /book/x to /book/xx, so no URL comes twice and
             // remembering visited ones would not help. The count ends it, at the default
             // maxRedirects of 5.
             return ScriptedServer::answer(307, {}, "Location: " + r.path + "x\r\n");
         },
         "more than 5 times"},
        {"nested without end",
         [](const auto&) {
             // 10,000 tags of 12 bytes make about 120 kB, well under the body limit, so it is the
             // depth of nesting that has to stop this one.
             return ScriptedServer::answer(207, "<d:multistatus xmlns:d=\"DAV:\">" +
                                                    QByteArray("<d:response>").repeated(10000));
         },
         "deeper than"},
        {"5xx", [](const auto&) { return ScriptedServer::answer(503, "down"); }, "503"},
        {"silence", [](const auto&) { return QByteArray(); }, "did not answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server(c.script);
        // The empty fields mean no login and no trusted certificate. The limits are small so that
        // the endless answer ends after 1 MiB and the silent server after half a second, not after
        // the default two minutes.
        carddav::CardDavClient client(
            {server.root(), {}, {}, {}},
            {.maxBody = 1024 * 1024, .idleTimeoutMs = 500, .requestTimeoutMs = 5000});
        const carddav::Listing listing = client.list(scriptedBook(server));
        EXPECT_EQ(listing.status.kind, carddav::Status::Failed);
        EXPECT_TRUE(listing.status.message.contains(c.says))
            << listing.status.message.toStdString();
        EXPECT_TRUE(listing.status.message.contains(server.host()))
            << listing.status.message.toStdString();
        // The server has always sent more than the client read, as socket buffers fill ahead, so 8
        // MiB is allowed for a limit of 1 MiB. It is still far below the 64 MiB at which the
        // server would stop by itself.
        EXPECT_LT(server.streamed, 8 * 1024 * 1024);
    }
}

// Nine entries go in. The book's own entry is dropped without a word, five are skipped with a
// reason, and the remaining three give two cards, since one href comes twice.
TEST(HostileServer, ANameOutsideTheAddressBookIsSkippedAndTheRestKept) {
    ScriptedServer server([](const auto&) {
        return ScriptedServer::multistatus(
            ScriptedServer::etagResponse("/book/", "\"book\"") +
            ScriptedServer::etagResponse("/book/good.vcf", "\"1\"") +
            ScriptedServer::etagResponse("/other/a.vcf", "\"2\"") +
            ScriptedServer::etagResponse("http://evil.example/book/b.vcf", "\"3\"") +
            ScriptedServer::etagResponse("/book/../other/c.vcf", "\"4\"") +
            ScriptedServer::etagResponse("/book/sub%2Fd.vcf", "\"5\"") +
            ScriptedServer::etagResponse("/book/noetag.vcf", "") +
            ScriptedServer::etagResponse("/book/twice.vcf", "\"6\"") +
            ScriptedServer::etagResponse("/book/twice.vcf", "\"7\""));
    });
    carddav::CardDavClient client({server.root(), {}, {}, {}});
    const carddav::Listing listing = client.list(scriptedBook(server));
    ASSERT_EQ(listing.status.message, "");
    ASSERT_EQ(listing.changed.size(), 2u);
    EXPECT_EQ(listing.changed[0].href, "/book/good.vcf");
    EXPECT_EQ(listing.changed[0].etag, "\"1\"");
    EXPECT_EQ(listing.changed[1].href, "/book/twice.vcf"); // once, as last said
    EXPECT_EQ(listing.changed[1].etag, "\"7\"");
    // The five are the card in /other/, the one on another host, the one that leaves by "..", the
    // one with an encoded slash in its name, and the one without an ETag.
    EXPECT_EQ(listing.skipped.size(), 5u);
    for (const QString& line : listing.skipped)
        EXPECT_TRUE(line.contains(server.host())) << line.toStdString();
}

TEST(HostileServer, AMultigetThatLiesKeepsOnlyTheCardsAskedFor) {
    ScriptedServer server([](const auto&) {
        const QByteArray good = "<d:response><d:href>/book/a.vcf</d:href><d:propstat><d:prop>"
                                "<d:getetag>\"1\"</d:getetag><c:address-data>BEGIN:VCARD\r\n"
                                "VERSION:3.0\r\nFN:A\r\nEND:VCARD\r\n</c:address-data></d:prop>"
                                "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
        // replace() changes the array it is called on, so it works on a copy and leaves good as it
        // is for the answer below.
        const QByteArray notAsked = QByteArray(good).replace("/book/a.vcf", "/book/z.vcf");
        const QByteArray twice = good;
        const QByteArray garbage = "<d:response><d:href>/book/b.vcf</d:href><d:propstat><d:prop>"
                                   "<d:getetag>\"2\"</d:getetag><c:address-data>no card"
                                   "</c:address-data></d:prop><d:status>HTTP/1.1 200 OK"
                                   "</d:status></d:propstat></d:response>";
        return ScriptedServer::multistatus(good + notAsked + twice + garbage);
    });
    carddav::CardDavClient client({server.root(), {}, {}, {}});
    const carddav::Fetched fetched = client.fetch(
        scriptedBook(server), {"/book/a.vcf", "/book/b.vcf", "/book/c.vcf", "/elsewhere/d.vcf"});
    ASSERT_EQ(fetched.status.message, "");
    ASSERT_EQ(fetched.cards.size(), 1u);
    EXPECT_EQ(fetched.cards[0].href, "/book/a.vcf");
    EXPECT_TRUE(fetched.cards[0].vcard.contains("FN:A"));
    // Only c counts as gone. The server did answer for b, though not with a card, and d was never
    // asked for, so calling either missing could make a caller delete a card that still exists.
    EXPECT_EQ(fetched.missing, std::vector<QString>{"/book/c.vcf"});
    EXPECT_EQ(fetched.skipped.size(), 4u); // not asked, twice, not a card, outside the book
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_FALSE(server.requests[0].body.contains("elsewhere"));
}

// The account's URL is the book itself, so the requests come in a fixed order that the indexes
// below rely on: 0 is discovery, 1 the put, 2 the fetch.
TEST(HostileServer, AServerThatTakesOnlyVCard4GetsVCard4) {
    ScriptedServer server([](const ScriptedServer::Request& r) {
        if (r.method == "PUT")
            return ScriptedServer::answer(201, {}, "ETag: \"new\"\r\n");
        return ScriptedServer::multistatus(
            "<d:response><d:href>/book/</d:href><d:propstat><d:prop><d:resourcetype>"
            "<d:collection/><c:addressbook/></d:resourcetype><c:supported-address-data>"
            "<c:address-data-type content-type=\"text/vcard\" version=\"4.0\"/>"
            "</c:supported-address-data></d:prop><d:status>HTTP/1.1 200 OK</d:status>"
            "</d:propstat></d:response>");
    });
    carddav::CardDavClient client({server.root() + "/book/", {}, {}, {}});
    const carddav::Discovery found = client.discover();
    ASSERT_EQ(found.status.message, "");
    ASSERT_EQ(found.books.size(), 1u);
    EXPECT_EQ(found.books[0].vcardVersion, 4);
    EXPECT_FALSE(found.books[0].syncCollection);
    // The uid tries to climb out of the book. Its slashes and dots are left out of the name, so
    // "u/../1" becomes u1.vcf and stays directly below /book/.
    const carddav::Written w = client.put(found.books[0], {}, "u/../1", "BEGIN:VCARD\r\n", {});
    ASSERT_EQ(w.status.message, "");
    EXPECT_EQ(w.href, "/book/u1.vcf");
    EXPECT_EQ(w.etag, "\"new\"");
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[1].header("If-None-Match"), "*");
    EXPECT_TRUE(server.requests[1].header("Content-Type").contains("version=4.0"));
    // The result is ignored, as the script answers with the book's properties again. What counts
    // is the request, which must ask for the cards in version 4.0 as well.
    client.fetch(found.books[0], {w.href});
    ASSERT_EQ(server.requests.size(), 3u);
    EXPECT_TRUE(server.requests[2].body.contains("version=\"4.0\""))
        << server.requests[2].body.toStdString();
}

TEST(ScriptedSync, AListingCutByTheServerGoesOnAndAForgottenTokenStartsOver) {
    // Tokens: "old" is forgotten; "" lists a and b up to "t1" and says it
    // was cut (507 on the book); "t1" lists c up to "t2".
    ScriptedServer server([](const ScriptedServer::Request& r) {
        // The script knows the step by the token in the body, spelled with the prefix D that the
        // client writes. A request with neither "old" nor "t1", such as one with an empty token,
        // falls through to the first page.
        if (r.body.contains("<D:sync-token>old</D:sync-token>"))
            return ScriptedServer::answer(403, "<d:error xmlns:d=\"DAV:\"><d:valid-sync-token/>"
                                               "</d:error>");
        if (r.body.contains("<D:sync-token>t1</D:sync-token>"))
            return ScriptedServer::multistatus(
                ScriptedServer::etagResponse("/book/c.vcf", "\"3\"") +
                "<d:sync-token>t2</d:sync-token>");
        return ScriptedServer::multistatus(
            ScriptedServer::etagResponse("/book/a.vcf", "\"1\"") +
            ScriptedServer::etagResponse("/book/b.vcf", "\"2\"") +
            "<d:response><d:href>/book/</d:href><d:status>HTTP/1.1 507 Insufficient Storage"
            "</d:status></d:response><d:sync-token>t1</d:sync-token>");
    });
    // A copy, so that turning on sync tokens does not change the static book behind
    // scriptedBook().
    carddav::AddressBook book = scriptedBook(server);
    book.syncCollection = true;
    carddav::CardDavClient client({server.root(), {}, {}, {}});
    const carddav::Listing listing = client.list(book, "old");
    ASSERT_EQ(listing.status.message, "");
    // The path is "old", refused; an empty token, giving a, b and t1; then t1, giving c and t2.
    // The pages are joined into one listing, complete because it began without a token, and only
    // the last token is handed out.
    EXPECT_TRUE(listing.complete);
    EXPECT_EQ(listing.syncToken, "t2");
    std::vector<QString> hrefs;
    for (const carddav::Entry& e : listing.changed)
        hrefs.push_back(e.href);
    EXPECT_EQ(hrefs, (std::vector<QString>{"/book/a.vcf", "/book/b.vcf", "/book/c.vcf"}));
    EXPECT_EQ(server.requests.size(), 3u);
}

// Discovery goes from the principal to its home set, and either answer may point to another host.
// Each row leads one of the two steps away, and the search must end there with an error.
TEST(HostileServer, DiscoveryNeverLeavesTheServer) {
    const auto principal = [](const QByteArray& href) {
        return "<d:response><d:href>/</d:href><d:propstat><d:prop><d:current-user-principal>"
               "<d:href>" +
               href +
               "</d:href></d:current-user-principal></d:prop><d:status>HTTP/1.1 200 OK"
               "</d:status></d:propstat></d:response>";
    };
    const auto home = [](const QByteArray& href) {
        return "<d:response><d:href>/u/</d:href><d:propstat><d:prop><c:addressbook-home-set>"
               "<d:href>" +
               href +
               "</d:href></c:addressbook-home-set></d:prop><d:status>HTTP/1.1 200 OK"
               "</d:status></d:propstat></d:response>";
    };
    const struct {
        const char* name;
        QByteArray principal, home;
    } cases[] = {
        {"principal elsewhere", "http://evil.example/u/", "/home/"},
        {"home elsewhere", "/u/", "http://evil.example/home/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server([&](const ScriptedServer::Request& r) {
            // The principal's path /u/ is answered with the home set and every other path with the
            // principal, so the script works whichever URL discovery tries first.
            return ScriptedServer::multistatus(r.path == "/u/" ? home(c.home)
                                                               : principal(c.principal));
        });
        carddav::CardDavClient client({server.root(), {}, {}, {}});
        const carddav::Discovery found = client.discover();
        EXPECT_EQ(found.status.kind, carddav::Status::Failed);
        EXPECT_TRUE(found.status.message.contains("another server, http://evil.example/"))
            << found.status.message.toStdString();
        // In the first case /home/ could be reached only by going on after the refused principal,
        // in the second only by asking this server for the other host's path. Neither may happen.
        for (const ScriptedServer::Request& r : server.requests)
            EXPECT_NE(r.path, "/home/");
    }
}

TEST(HostileServer, AServerThatIsNotThereIsNamed) {
    // The test starts no server on this port, so the connection itself fails and there is no HTTP
    // answer to judge. The message must still name host and port.
    const quint16 port = freePort();
    carddav::CardDavClient client({QStringLiteral("http://127.0.0.1:%1").arg(port), {}, {}, {}});
    const carddav::Discovery found = client.discover();
    EXPECT_EQ(found.status.kind, carddav::Status::Failed);
    EXPECT_TRUE(found.status.message.contains(
        QStringLiteral("Cannot reach the server 127.0.0.1:%1").arg(port)))
        << found.status.message.toStdString();
}

} // namespace
