/*
 * Speaks CardDAV through blocking calls: discover() finds address books, list() says which cards
 * changed or went, fetch() reads their text, and put() and remove() write under an ETag condition.
 * Requests go through Impl::send(), which follows redirects around sendOnce(), where a nested
 * event loop waits for the reply. A 207 answer is streamed into MultistatusParser, which hands
 * Response objects to the caller's callback as they close. Failures are reported in a Status.
 * Hrefs named by the server are resolved and compared with the current server before they are
 * used.
 */
#include "sync/CardDavClient.h"

#include "interchange/VCard.h"
#include "platform/i18n/Translate.h"

#include <QAuthenticator>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslError>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace carddav {

namespace {

constexpr QStringView kDav = u"DAV:";
constexpr QStringView kCardDav = u"urn:ietf:params:xml:ns:carddav";
constexpr qsizetype kErrorBodyCap = 64 * 1024; // of a non-multistatus answer, read for its error

// source (marked with I18N_NOOP where it is written) in the user's language,
// with its values.
QString text(const char* source, std::initializer_list<QString> values = {}) {
    std::string pattern = i18n::translate("sync", source);
    std::vector<std::string> v;
    for (const QString& value : values)
        v.push_back(value.toStdString());
    // Padding to four makes v[0] to v[3] valid however few values were given; a fifth value would
    // be dropped.
    v.resize(4);
    return QString::fromStdString(i18n::arg(pattern, {v[0], v[1], v[2], v[3]}));
}

// QUrl gives port -1 when the URL names none, so the port is shown only where it was written out.
QString hostName(const QUrl& url) {
    return url.port() == -1 ? url.host() : url.host() + u':' + QString::number(url.port());
}

Status failed(const char* source, std::initializer_list<QString> values) {
    return {Status::Failed, text(source, values)};
}

// One <response> of a multistatus, from the propstats whose status is 2xx.
struct Response {
    QString href;
    int status = 0; // the response's own status (sync-collection's removed members), 0 if none
    // Kept exactly as sent, quotes included, because put() and remove() send it back in If-Match.
    QByteArray etag;
    QString displayName;
    bool collection = false;
    bool addressBook = false;
    QString principal;
    QString home;
    QString syncToken;
    bool syncCollection = false;
    // Empty when the server did not say, which bookOf() takes as support for 3.0.
    std::vector<QString> versions; // of supported-address-data
    QByteArray addressData;
    // Set even for an empty element, so fetch() can tell an empty card from a property that was
    // not returned.
    bool hasAddressData = false;
};

int statusOfLine(const QString& line) {
    // "HTTP/1.1 200 OK"
    const QStringList parts = line.trimmed().split(u' ', Qt::SkipEmptyParts);
    // "HTTP/1.1 200 OK" splits into three parts and the second gives 200. A line without a second
    // part, or with a word there, gives 0, which counts as no success.
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

// A multistatus read as its bytes arrive, each response handed on as it
// closes, so that no whole address book is held as text.
class MultistatusParser {
public:
    // onResponse runs inside feed(), so while the reply is still arriving; whatever it captures
    // must live until the request is over.
    explicit MultistatusParser(std::function<void(Response&&)> onResponse)
        : onResponse_(std::move(onResponse)) {}

    // Whether the bytes so far can be read; once not, the rest is not worth waiting for.
    bool feed(const QByteArray& bytes) {
        // An error sticks: bytes that come after it are not parsed, and the first reason is the
        // one reported.
        if (!error_.isEmpty())
            return false;
        xml_.addData(bytes);
        run();
        return error_.isEmpty();
    }
    // Whether the document was whole and a multistatus; error() says why not.
    bool finish() {
        // Both tests below matter: done_ is set when the root element closes, and the reader's
        // premature-end error means it still waited for bytes.
        run();
        if (!error_.isEmpty())
            return false;
        if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError || !done_) {
            error_ = text(I18N_NOOP("sync", "the answer ends before its multistatus does"));
            return false;
        }
        return true;
    }
    const QString& error() const { return error_; }
    const QString& syncToken() const { return topSyncToken_; }

private:
    // Names are compared by namespace URI, so it makes no difference which prefix a server picks.
    struct Element {
        QString ns;
        QString name;
        bool is(QStringView n, QStringView space = kDav) const { return name == n && ns == space; }
    };

    // Consumes what has arrived and stops. The reader reports a premature end when it runs dry and
    // resumes from there once addData() brings more.
    void run() {
        while (error_.isEmpty() && !xml_.atEnd()) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            switch (token) {
            // A DTD can define entities that expand to far more text than was received, and a
            // multistatus has no use for one.
            case QXmlStreamReader::DTD:
                error_ = text(I18N_NOOP("sync", "the answer declares a DTD"));
                return;
            case QXmlStreamReader::StartElement:
                start();
                break;
            case QXmlStreamReader::EndElement:
                end();
                break;
            // One text may come as several tokens, for instance when a chunk ends inside it, so
            // the pieces are appended.
            case QXmlStreamReader::Characters:
                if (collecting_)
                    text_ += xml_.text();
                break;
            case QXmlStreamReader::Invalid:
                // A premature end only means that the next chunk is still to come; finish()
                // decides whether it was final.
                if (xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                    error_ = text(I18N_NOOP("sync", "malformed XML (%1, line %2)"),
                                  {xml_.errorString(), QString::number(xml_.lineNumber())});
                return;
            default:
                break;
            }
        }
    }

    // Counts from 0, while depth in start() and end() counts from 1: at(1) is the element at depth
    // 2, at(3) the one at depth 4. Null when the stack is not that deep.
    const Element* at(qsizetype depth) const {
        return depth < static_cast<qsizetype>(stack_.size()) ? &stack_[depth] : nullptr;
    }

    void start() {
        // Tested before the push, so 32 open elements are accepted and the 33rd is an error.
        if (stack_.size() >= kMaxDepth) {
            error_ = text(I18N_NOOP("sync", "the answer nests its elements deeper than %1"),
                          {QString::number(kMaxDepth)});
            return;
        }
        stack_.push_back({xml_.namespaceUri().toString(), xml_.name().toString()});
        const Element& e = stack_.back();
        // The numbers below follow the protocol's nesting: multistatus 1, response 2, propstat 3,
        // prop 4, a property 5, its content from 6.
        const qsizetype depth = stack_.size();
        if (depth == 1) {
            if (!e.is(u"multistatus"))
                error_ =
                    text(I18N_NOOP("sync", "the answer is not a multistatus but <%1>"), {e.name});
            return;
        }
        // A new element drops text gathered for its parent, so indentation between tags never ends
        // up in a value.
        collecting_ = false;
        text_.clear();
        if (depth == 2 && e.is(u"response")) {
            current_ = Response{};
        } else if (depth == 2 && e.is(u"sync-token")) {
            collecting_ = true;
        } else if (depth == 3 && (e.is(u"href") || e.is(u"status"))) {
            // An href or status at this depth counts only directly inside a response, not under
            // some other child of the root.
            collecting_ = at(1)->is(u"response");
        } else if (depth == 3 && e.is(u"propstat")) {
            // Properties are gathered apart from current_, because the status that decides whether
            // they count may come after them.
            prop_ = Response{};
            propStatus_ = 0;
        } else if (depth == 4 && e.is(u"status")) {
            collecting_ = true;
        } else if (depth == 5 && at(3)->is(u"prop")) {
            // Only these properties carry their value as plain text; the others are read from
            // their child elements below.
            collecting_ = e.is(u"getetag") || e.is(u"displayname") || e.is(u"sync-token") ||
                          e.is(u"address-data", kCardDav);
            if (e.is(u"address-data", kCardDav))
                prop_.hasAddressData = true;
        } else if (depth >= 6 && at(3)->is(u"prop")) {
            // stack_[4] is the property at depth 5, while e is the element somewhere inside it.
            const Element& property = stack_[4];
            if (property.is(u"resourcetype") && depth == 6) {
                prop_.collection |= e.is(u"collection");
                prop_.addressBook |= e.is(u"addressbook", kCardDav);
            } else if (property.is(u"supported-report-set")) {
                // Accepted at any depth, as the name lies inside a supported-report and a report
                // element and not directly under the set.
                prop_.syncCollection |= e.is(u"sync-collection");
            } else if (property.is(u"supported-address-data", kCardDav)) {
                const QStringView version = xml_.attributes().value(QStringLiteral("version"));
                if (!version.isEmpty())
                    prop_.versions.push_back(version.toString());
            } else if (e.is(u"href") && depth == 6) {
                // An href is collected for these two properties alone, so one inside another
                // property cannot pass for the principal or the home.
                collecting_ = property.is(u"current-user-principal") ||
                              property.is(u"addressbook-home-set", kCardDav);
            }
        }
    }

    void end() {
        // Copied, not referenced, because the pop below destroys the original. Depth is taken
        // before the pop so that it matches the numbers used in start().
        const Element e = stack_.back();
        const qsizetype depth = stack_.size();
        stack_.pop_back();
        if (depth == 1) {
            done_ = true;
            return;
        }
        // Without spare capacity: a listing keeps each card's href and ETag
        // for the whole sync.
        QString value = collecting_ ? text_.trimmed() : QString();
        value.squeeze();
        collecting_ = false;
        if (depth == 2 && e.is(u"response")) {
            // current_ is moved from here; the next response starts with a fresh one in start().
            onResponse_(std::move(current_));
        } else if (depth == 2 && e.is(u"sync-token")) {
            topSyncToken_ = value;
        } else if (depth == 3 && e.is(u"href")) {
            current_.href = value;
        } else if (depth == 3 && e.is(u"status")) {
            current_.status = statusOfLine(value);
        } else if (depth == 3 && e.is(u"propstat")) {
            // A server typically lists properties it lacks in a second propstat with 404; those
            // are dropped here and do not blank the ones found.
            if (propStatus_ >= 200 && propStatus_ < 300)
                merge(prop_);
        } else if (depth == 4 && e.is(u"status")) {
            propStatus_ = statusOfLine(value);
        } else if (depth == 5) {
            if (e.is(u"getetag")) {
                prop_.etag = value.toUtf8();
                prop_.etag.squeeze();
            } else if (e.is(u"displayname"))
                prop_.displayName = value;
            else if (e.is(u"sync-token"))
                prop_.syncToken = value;
            else if (e.is(u"address-data", kCardDav))
                prop_.addressData = text_.toUtf8(); // a card's own line ends stay
        } else if (depth == 6 && e.is(u"href")) {
            // When the home set names several hrefs the first is kept.
            if (stack_[4].is(u"current-user-principal"))
                prop_.principal = value;
            else if (stack_[4].is(u"addressbook-home-set", kCardDav) && prop_.home.isEmpty())
                prop_.home = value;
        }
        if (depth > 3)
            collecting_ = false;
        text_.clear();
    }

    // Adds to what earlier propstats of this response gave: empty values overwrite nothing, and
    // the flags are only ever switched on.
    void merge(Response& p) {
        if (!p.etag.isEmpty())
            current_.etag = p.etag;
        if (!p.displayName.isEmpty())
            current_.displayName = p.displayName;
        current_.collection |= p.collection;
        current_.addressBook |= p.addressBook;
        if (!p.principal.isEmpty())
            current_.principal = p.principal;
        if (!p.home.isEmpty())
            current_.home = p.home;
        if (!p.syncToken.isEmpty())
            current_.syncToken = p.syncToken;
        current_.syncCollection |= p.syncCollection;
        for (QString& v : p.versions)
            current_.versions.push_back(std::move(v));
        if (p.hasAddressData) {
            current_.addressData = std::move(p.addressData);
            current_.hasAddressData = true;
        }
    }

    // A multistatus needs 7 levels; past this many it is an attack on memory.
    static constexpr size_t kMaxDepth = 32;

    std::function<void(Response&&)> onResponse_;
    QXmlStreamReader xml_;
    std::vector<Element> stack_;
    Response current_;
    Response prop_;
    int propStatus_ = 0;
    bool collecting_ = false;
    QString text_;
    QString topSyncToken_;
    QString error_;
    bool done_ = false;
};

QByteArray xmlBody(QStringView body) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + body.toUtf8();
}

// Tokens and hrefs come from the server and may hold & or <, which would break the request's XML
// if inserted as they are.
QString escapeXml(const QString& s) {
    return s.toHtmlEscaped();
}

// The decoded path of href resolved against base, if it is on base's server.
std::optional<QString> pathOnServer(const QUrl& base, const QString& href) {
    // A relative href such as /dav/a.vcf takes scheme, host and port from base, while an absolute
    // one must match all three. Ports compare as written, so a default port spelled out differs
    // from one left off. Decoding makes %40 and @ the same path.
    const QUrl url = base.resolved(QUrl(href));
    if (!url.isValid() || url.scheme() != base.scheme() || url.host() != base.host() ||
        url.port() != base.port())
        return std::nullopt;
    return url.path(QUrl::FullyDecoded);
}

} // namespace

// One network manager serves all requests of a client, so connections and the credentials it
// caches are reused between them.
struct CardDavClient::Impl {
    Account account;
    Limits limits;
    QNetworkAccessManager nam;
    int requests = 0;

    struct Answer {
        // Stays ok for a redirect or an unexpected success code; send() and the callers judge
        // those by http, which is 0 when no HTTP answer came.
        Status status;
        int http = 0;
        QUrl url; // where it came from, after redirects
        QByteArray etag;
        QByteArray body; // of an answer that is not a multistatus, capped
    };

    QString server(const QUrl& url) const { return hostName(url); }

    QString unreadable(const QUrl& url, const QString& why) const {
        return text(I18N_NOOP("sync", "The server %1 sent an answer that cannot be read: %2."),
                    {server(url), why});
    }

    // Sends one request and follows same-host redirects. A 207 answer is fed
    // to parser as it arrives; any other is kept (capped) for its error.
    Answer send(const QByteArray& method, QUrl url, const QByteArray& body,
                const std::vector<std::pair<QByteArray, QByteArray>>& headers,
                MultistatusParser* parser) {
        Answer answer;
        const QUrl first = url;
        for (int redirects = 0;; ++redirects) {
            // Method, headers and body are repeated at every hop, even after a 303, so a PROPFIND
            // stays a PROPFIND.
            answer = sendOnce(method, url, body, headers, parser);
            const int code = answer.http;
            if (!(code == 301 || code == 302 || code == 303 || code == 307 || code == 308) ||
                !answer.status.ok())
                return answer;
            // For a 3xx answer sendOnce() puts the Location header into body. It may be relative,
            // so it is resolved against the URL just asked.
            const QUrl target = url.resolved(QUrl(QString::fromUtf8(answer.body)));
            if (url.scheme() == u"https" && target.scheme() != u"https") {
                answer.status = failed(
                    I18N_NOOP("sync", "The server %1 redirects from HTTPS to plain HTTP: refused."),
                    {server(url)});
                return answer;
            }
            // Going from HTTP to HTTPS on the same host changes the port by nature, so the port
            // has to match only when the scheme stays.
            const bool upgrade = url.scheme() == u"http" && target.scheme() == u"https";
            if (target.host() != url.host() || (!upgrade && target.port() != url.port())) {
                answer.status = failed(
                    I18N_NOOP("sync", "The server %1 redirects to another server, %2: refused."),
                    {server(url), target.toDisplayString()});
                return answer;
            }
            // redirects counts the hops already followed: with a limit of 5 the sixth redirect
            // arrives with redirects = 5, and 5 + 1 > 5 ends it.
            if (redirects + 1 > limits.maxRedirects) {
                answer.status =
                    failed(I18N_NOOP("sync", "The server %1 redirects more than %2 times."),
                           {server(first), QString::number(limits.maxRedirects)});
                return answer;
            }
            url = target;
        }
    }

    // Sends one request and waits for it in a local event loop. The handlers capture this frame's
    // variables by reference, so the reply has to be finished, and the handlers disconnected,
    // before it returns.
    Answer sendOnce(const QByteArray& method, const QUrl& url, const QByteArray& body,
                    const std::vector<std::pair<QByteArray, QByteArray>>& headers,
                    MultistatusParser* parser) {
        ++requests;
        Answer answer;
        answer.url = url;
        QNetworkRequest request(url);
        // Qt would otherwise follow redirects by itself and bypass the host and scheme rules in
        // send().
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        // Limits silence, since arriving data starts it anew; the deadline timer further down
        // limits the whole request.
        request.setTransferTimeout(limits.idleTimeoutMs);
        request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Orvandy"));
        // Set before the caller's headers, so the Content-Type that put() passes replaces this
        // default.
        if (!body.isEmpty() && !request.hasRawHeader("Content-Type"))
            request.setRawHeader("Content-Type", "application/xml; charset=utf-8");
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);

        QNetworkReply* reply = nam.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QString cutOff; // why we aborted, if we did
        qint64 received = 0;
        // Kept apart from answer.http because the readyRead handler needs the code before the
        // reply has finished.
        int status = 0;
        bool authAsked = false;
        QString tlsRefusal;
        QString refusedFingerprint;

        // The first reason wins: abort() itself triggers further signals, and a later one must not
        // overwrite the real cause.
        auto abortWith = [&](QString why) {
            if (cutOff.isEmpty())
                cutOff = std::move(why);
            reply->abort();
        };
        // The signal belongs to the manager, which outlives this call, hence the check for the own
        // reply and the explicit disconnect after the loop.
        const QMetaObject::Connection authConnection =
            QObject::connect(&nam, &QNetworkAccessManager::authenticationRequired, reply,
                             [&](QNetworkReply* r, QAuthenticator* auth) {
                                 // Once: the same credentials again would only be refused again.
                                 if (r != reply || authAsked || account.user.isEmpty())
                                     return;
                                 authAsked = true;
                                 auth->setUser(account.user);
                                 auth->setPassword(account.password);
                             });
        QObject::connect(reply, &QNetworkReply::sslErrors, [&](const QList<QSslError>& errors) {
            const QSslCertificate cert = reply->sslConfiguration().peerCertificate();
            const QString fingerprint =
                QString::fromLatin1(cert.digest(QCryptographicHash::Sha256).toHex(':'));
            const QString wanted = account.trustedFingerprint;
            // Fingerprints compare without colons and in lower case, so "AB:CD" typed by a user
            // equals "abcd". An empty setting matches nothing.
            const auto plain = [](QString s) { return s.remove(u':').toLower(); };
            if (!cert.isNull() && !wanted.isEmpty() && plain(wanted) == plain(fingerprint)) {
                // Ignores just the errors reported for this reply; the next connection is judged
                // afresh.
                reply->ignoreSslErrors(errors);
                return;
            }
            // Without ignoreSslErrors() Qt drops the connection. The fingerprint is kept so that
            // the status can hand it to the caller along with the message.
            refusedFingerprint = fingerprint;
            tlsRefusal = text(
                I18N_NOOP("sync",
                          "The certificate of %1 is not trusted (%2). Its SHA-256 fingerprint "
                          "is %3."),
                {server(url), errors.isEmpty() ? QString() : errors[0].errorString(), fingerprint});
        });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, [&] {
            status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // Ends an oversized answer before its body is downloaded. Servers need not announce a
            // length, so readyRead counts the bytes as well.
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > limits.maxBody)
                abortWith(
                    text(I18N_NOOP("sync",
                                   "The server %1 announced an answer of %2 bytes, more than the "
                                   "%3 allowed."),
                         {server(url), QString::number(length.toLongLong()),
                          QString::number(limits.maxBody)}));
        });
        QObject::connect(reply, &QNetworkReply::readyRead, [&] {
            // Read even when the bytes will be dropped, so that the reply's buffer does not grow.
            const QByteArray chunk = reply->readAll();
            received += chunk.size();
            if (received > limits.maxBody) {
                abortWith(text(
                    I18N_NOOP("sync",
                              "The server %1 sent an answer larger than the %2 bytes allowed."),
                    {server(url), QString::number(limits.maxBody)}));
                return;
            }
            // The code is known by now because metaDataChanged comes before the body. An error
            // page with some other code never reaches the parser.
            if (status == 207 && parser) {
                if (!parser->feed(chunk))
                    abortWith(unreadable(url, parser->error()));
            } else if (answer.body.size() < kErrorBodyCap)
                answer.body += chunk.left(kErrorBodyCap - answer.body.size());
        });
        // abort() also emits finished, so each way of cutting the request off ends the loop too.
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [&] {
            abortWith(text(I18N_NOOP("sync", "The server %1 did not answer within %2 seconds."),
                           {server(url), QString::number(limits.requestTimeoutMs / 1000.0)}));
        });
        deadline.start(limits.requestTimeoutMs);
        // If the reply has already finished, its quit came before the loop ran and would be lost,
        // leaving the loop to wait without end. Excluding user input keeps clicks and keys from
        // starting another action while this one is under way.
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        deadline.stop();

        // Everything needed is copied out of the reply before it is scheduled for deletion below.
        answer.http = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.etag = reply->rawHeader("ETag");
        const QNetworkReply::NetworkError error = reply->error();
        const QString errorText = reply->errorString();
        const QString reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().left(80);
        // The handlers refer to locals of this call, so none may fire once it has returned.
        QObject::disconnect(authConnection);
        reply->disconnect();
        // Replaces the text of the redirect page, which nobody needs, with the target that send()
        // reads from body.
        if (answer.http >= 300 && answer.http < 400)
            answer.body = reply->rawHeader("Location");
        reply->deleteLater();

        // The order counts. An abort of our own shows up as OperationCanceledError and would pass
        // for an idle timeout, and a refused certificate leaves http at 0 and would pass for an
        // unreachable server, so both are tested first.
        if (!cutOff.isEmpty()) {
            answer.status = {Status::Failed, cutOff};
        } else if (!tlsRefusal.isEmpty()) {
            answer.status = {Status::Failed, tlsRefusal, refusedFingerprint};
        } else if (error == QNetworkReply::OperationCanceledError ||
                   error == QNetworkReply::TimeoutError) {
            answer.status =
                failed(I18N_NOOP("sync", "The server %1 did not answer within %2 seconds."),
                       {server(url), QString::number(limits.idleTimeoutMs / 1000.0)});
        } else if (answer.http == 401) {
            // The kind is the same with or without a user name; only the message differs, to tell
            // missing credentials from refused ones.
            answer.status = {
                Status::AuthFailed,
                account.user.isEmpty()
                    ? text(I18N_NOOP("sync", "The server %1 asks for a user name and a password."),
                           {server(url)})
                    : text(
                          I18N_NOOP("sync", "The server %1 refused the user name or the password."),
                          {server(url)})};
        } else if (answer.http == 0) {
            answer.status = failed(I18N_NOOP("sync", "Cannot reach the server %1: %2"),
                                   {server(url), errorText});
        } else if (answer.http == 412) {
            // Answers the If-Match or If-None-Match header of put() and remove(): the card on the
            // server is not in the state the caller assumed.
            answer.status = {Status::PreconditionFailed,
                             text(I18N_NOOP("sync", "The card changed on the server %1 meanwhile."),
                                  {server(url)})};
        } else if (answer.http == 404 || answer.http == 410) {
            answer.status = {Status::NotFound,
                             text(I18N_NOOP("sync", "The server %1 has nothing at %2."),
                                  {server(url), url.path(QUrl::FullyDecoded)})};
        } else if (answer.http >= 400) {
            answer.status = failed(I18N_NOOP("sync", "The server %1 answered %2 to %3 %4."),
                                   {server(url), QString::number(answer.http) + u' ' + reason,
                                    QString::fromLatin1(method), url.path(QUrl::FullyDecoded)});
        }
        return answer;
    }

    // A PROPFIND or REPORT whose multistatus goes to onResponse. The answer's
    // status says whether the document was whole.
    Answer multistatus(const QByteArray& method, const QUrl& url, const char* depth,
                       const QString& body, const std::function<void(Response&&)>& onResponse,
                       QString* syncToken = nullptr) {
        // One parser serves the whole chain of redirects, as only a 207 body is fed to it.
        MultistatusParser parser(onResponse);
        Answer answer = send(method, url, xmlBody(body), {{"Depth", depth}}, &parser);
        if (!answer.status.ok())
            return answer;
        // A plain 200, such as a web page in place of the DAV service, is no multistatus, and
        // taking it for an empty one would look like an address book without cards.
        if (answer.http != 207) {
            answer.status =
                failed(I18N_NOOP("sync",
                                 "The server %1 answered %2 to %3 %4 where a multistatus was due."),
                       {server(url), QString::number(answer.http), QString::fromLatin1(method),
                        url.path(QUrl::FullyDecoded)});
            return answer;
        }
        // Responses may already have gone to onResponse by now, so callers must check the status
        // before trusting what they collected to be whole.
        if (!parser.finish()) {
            answer.status = {Status::Failed, unreadable(url, parser.error())};
            return answer;
        }
        if (syncToken)
            *syncToken = parser.syncToken();
        return answer;
    }

    // Whether href names a card directly inside book; why not in reason.
    bool member(const AddressBook& book, const QString& href, QString* reason) const {
        const std::optional<QString> path = pathOnServer(book.url, href);
        const QString bookPath = book.url.path(QUrl::FullyDecoded);
        if (!path) {
            *reason = text(
                I18N_NOOP("sync", "The server %1 named a card on another server, %2: skipped."),
                {server(book.url), href.left(200)});
            return false;
        }
        // With the book at /dav/ab/, the href /dav/ab/x.vcf leaves "x.vcf" and passes.
        // /dav/ab/sub/x.vcf leaves a slash and is refused, and the book's own path leaves nothing
        // and is refused as well.
        const QString rest = path->startsWith(bookPath) ? path->mid(bookPath.size()) : QString();
        if (rest.isEmpty() || rest.contains(u'/') || rest == u"." || rest == u"..") {
            *reason = text(
                I18N_NOOP("sync",
                          "The server %1 named %2, which is not a card of the address book %3: "
                          "skipped."),
                {server(book.url), href.left(200), bookPath});
            return false;
        }
        return true;
    }

    // The decoded path serves as identity, so two spellings of one href meet in the same key. An
    // href on another server gives an empty key.
    QString keyOf(const AddressBook& book, const QString& href) const {
        return pathOnServer(book.url, href).value_or(QString());
    }

    AddressBook bookOf(const QUrl& base, const Response& r) const {
        AddressBook book;
        book.url = base.resolved(QUrl(r.href));
        // The prefix test in member() and the resolving of relative names both depend on the
        // closing slash; without it /dav/ab would also match /dav/abc.
        if (!book.url.path().endsWith(u'/'))
            book.url.setPath(book.url.path() + u'/');
        // Falls back to the last path segment: /dav/home/friends/ ends in an empty section, so
        // section -2 is "friends".
        book.displayName = r.displayName.isEmpty()
                               ? book.url.path(QUrl::FullyDecoded).section(u'/', -2, -2)
                               : r.displayName;
        // Either sign is enough: the report named among those supported, or a sync token given for
        // the book.
        book.syncCollection = r.syncCollection || !r.syncToken.isEmpty();
        const bool takes3 = r.versions.empty() || std::find(r.versions.begin(), r.versions.end(),
                                                            u"3.0") != r.versions.end();
        const bool takes4 =
            std::find(r.versions.begin(), r.versions.end(), u"4.0") != r.versions.end();
        // Version 4 is chosen only for a server that lists 4.0 and not 3.0; one that lists both,
        // or nothing, gets 3.
        book.vcardVersion = !takes3 && takes4 ? 4 : 3;
        return book;
    }
};

CardDavClient::CardDavClient(Account account, Limits limits) : d(std::make_unique<Impl>()) {
    d->account = std::move(account);
    d->limits = limits;
    // Credentials and cookies live as long as this client, never on disk.
    d->nam.setCookieJar(nullptr);
}

CardDavClient::~CardDavClient() = default;

int CardDavClient::requestCount() const {
    return d->requests;
}

// A bare host name gets https, while a scheme typed by the user, http included, is kept. The empty
// path becomes "/", which discover() reads as "no path given".
QUrl CardDavClient::serverUrl(const QString& server) {
    const QString trimmed = server.trimmed();
    QUrl url =
        trimmed.contains(u"://") ? QUrl(trimmed) : QUrl(QStringLiteral("https://") + trimmed);
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    return url;
}

namespace {

// One body serves every discovery step; each step picks the properties it needs, and those a
// server lacks come back outside a 2xx propstat and are dropped.
const QString kBookProps = QStringLiteral(
    "<D:propfind xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\"><D:prop>"
    "<D:resourcetype/><D:displayname/><D:supported-report-set/><D:sync-token/>"
    "<C:supported-address-data/><D:current-user-principal/><C:addressbook-home-set/>"
    "</D:prop></D:propfind>");

} // namespace

// Goes from the entered URL to the user's principal, from there to the address book home, and from
// the home to the books in it. An entered URL that is itself a book ends the search at once.
Discovery CardDavClient::discover() {
    Discovery result;
    const QUrl start = serverUrl(d->account.server);
    if (!start.isValid() || start.host().isEmpty() ||
        (start.scheme() != u"https" && start.scheme() != u"http")) {
        result.status =
            failed(I18N_NOOP("sync", "\"%1\" is not a server's address."), {d->account.server});
        return result;
    }
    const QString host = d->server(start);

    // The URL itself: an address book, or a context path naming the principal.
    auto propsOf = [&](const QUrl& url, const char* depth, std::vector<Response>& out) {
        return d->multistatus("PROPFIND", url, depth, kBookProps,
                              [&](Response&& r) { out.push_back(std::move(r)); });
    };
    QString principal;
    QUrl context = start;
    // A URL without a path is not asked here, because the root is among the places tried below.
    if (start.path() != u"/") {
        std::vector<Response> own;
        Impl::Answer a = propsOf(start, "0", own);
        // Wrong credentials would fail everywhere, so the search stops; after other failures the
        // well-known places still get their chance.
        if (a.status.kind == Status::AuthFailed) {
            result.status = a.status;
            return result;
        }
        if (a.status.ok()) {
            // The answer may come from a redirected URL, and hrefs in it are relative to that one.
            context = a.url;
            for (const Response& r : own) {
                if (r.addressBook && pathOnServer(a.url, r.href)) {
                    result.books.push_back(d->bookOf(a.url, r));
                    return result;
                }
                if (!r.principal.isEmpty())
                    principal = r.principal;
            }
        }
    }
    if (principal.isEmpty()) {
        // RFC 6764: the well-known URL, then the server's root.
        for (const QString& path : {QStringLiteral("/.well-known/carddav"), QStringLiteral("/")}) {
            QUrl url = start;
            // Replaces the path only, so scheme, host and port stay those the user entered.
            url.setPath(path);
            std::vector<Response> found;
            Impl::Answer a = propsOf(url, "0", found);
            // Not there is a reason to try the next place; unreachable,
            // refused or a hostile answer is not.
            const bool absent = a.status.kind == Status::NotFound ||
                                (a.status.kind == Status::Failed && a.http >= 400 && a.http != 401);
            if (!a.status.ok() && !absent) {
                result.status = a.status;
                return result;
            }
            for (const Response& r : found)
                if (!r.principal.isEmpty()) {
                    principal = r.principal;
                    // Kept together with principal, since the principal's href has to be resolved
                    // against the URL that named it.
                    context = a.url;
                }
            if (!principal.isEmpty())
                break;
        }
    }
    if (principal.isEmpty()) {
        result.status = failed(
            I18N_NOOP("sync", "The server %1 does not say where the user's address books are."),
            {host});
        return result;
    }

    // Each step stays on the server: the password goes nowhere else.
    const QUrl principalUrl = context.resolved(QUrl(principal));
    if (!pathOnServer(context, principalUrl.toString())) {
        result.status = failed(
            I18N_NOOP("sync", "The server %1 names the user on another server, %2: refused."),
            {host, principalUrl.toDisplayString()});
        return result;
    }
    std::vector<Response> principalProps;
    // Depth 0 asks about the principal alone; its home set is all that is read from the answer.
    Impl::Answer a = propsOf(principalUrl, "0", principalProps);
    if (!a.status.ok()) {
        result.status = a.status;
        return result;
    }
    QString home;
    for (const Response& r : principalProps)
        if (!r.home.isEmpty())
            home = r.home;
    if (home.isEmpty()) {
        result.status = failed(
            I18N_NOOP("sync", "The server %1 names no address book home for the user."), {host});
        return result;
    }
    const QUrl homeUrl = a.url.resolved(QUrl(home));
    if (!pathOnServer(a.url, homeUrl.toString())) {
        result.status =
            failed(I18N_NOOP("sync", "The server %1 puts the address books on another server, %2: "
                                     "refused."),
                   {host, homeUrl.toDisplayString()});
        return result;
    }
    std::vector<Response> children;
    // Depth 1 returns the home itself and its direct children. The home is dropped below unless it
    // is an address book too.
    a = propsOf(homeUrl, "1", children);
    if (!a.status.ok()) {
        result.status = a.status;
        return result;
    }
    for (const Response& r : children) {
        if (!r.addressBook)
            continue;
        const std::optional<QString> path = pathOnServer(a.url, r.href);
        if (!path || !path->startsWith(a.url.path(QUrl::FullyDecoded)))
            continue; // not below the home: not ours to offer
        result.books.push_back(d->bookOf(a.url, r));
    }
    // An empty list is reported as a failure, so a successful discovery has at least one book.
    if (result.books.empty())
        result.status =
            failed(I18N_NOOP("sync", "The server %1 has no address book for the user."), {host});
    return result;
}

// Lists by the sync-collection report where the book supports it, and otherwise by a PROPFIND over
// the whole book. Entries gathered before a failure stay in the result, so the status must be
// checked first.
Listing CardDavClient::list(const AddressBook& book, const QString& syncToken) {
    Listing result;
    // A card named twice (in the parts of a cut listing, or by a server that
    // lies) is listed once, as its last mention says.
    std::map<QString, std::pair<bool, size_t>> seen; // card -> (removed, index)
    // An earlier mention is blanked, not erased, because erasing would shift the indexes held in
    // seen. A card first changed and then removed leaves changed[0] with an empty href and one
    // entry in removed; finished() then sweeps out the blank.
    auto record = [&](bool removed, Entry entry) {
        const QString key = d->keyOf(book, entry.href);
        if (const auto it = seen.find(key); it != seen.end()) {
            const auto [wasRemoved, i] = it->second;
            if (wasRemoved)
                result.removed[i].clear();
            else
                result.changed[i].href.clear();
        }
        if (removed) {
            seen[key] = {true, result.removed.size()};
            result.removed.push_back(std::move(entry.href));
        } else {
            seen[key] = {false, result.changed.size()};
            result.changed.push_back(std::move(entry));
        }
    };
    // Returns have to pass through here once entries were recorded, or blanked ones would reach
    // the caller.
    auto finished = [&] {
        std::erase_if(result.changed, [](const Entry& e) { return e.href.isEmpty(); });
        std::erase_if(result.removed, [](const QString& href) { return href.isEmpty(); });
        return result;
    };
    auto take = [&](Response&& r) {
        if (pathOnServer(book.url, r.href) == book.url.path(QUrl::FullyDecoded))
            return; // the book itself
        QString reason;
        // A collection inside the book is left out silently; a stray card is reported in skipped.
        if (!d->member(book, r.href, &reason)) {
            if (!r.collection)
                result.skipped.push_back(reason);
            return;
        }
        // In a sync-collection answer a member that is gone carries its own status and no
        // properties, so this test has to come before the one for a missing ETag.
        if (r.status == 404 || r.status == 410) {
            record(true, {r.href, {}});
        } else if (r.etag.isEmpty()) {
            result.skipped.push_back(
                text(I18N_NOOP("sync", "The server %1 gave no ETag for %2: skipped."),
                     {d->server(book.url), r.href.left(200)}));
        } else if (!r.collection) {
            record(false, {r.href, r.etag});
        }
    };

    if (book.syncCollection) {
        QString token = syncToken;
        // Asked without a token, the server names every card, so one that is absent no longer
        // exists; with a token, absence only means unchanged.
        result.complete = token.isEmpty();
        // A server may cut a long answer and give the token to go on from
        // (507 on the book itself); a few hundred rounds is already hostile.
        for (int round = 0; round < 500; ++round) {
            bool truncated = false;
            const QString body =
                QStringLiteral("<D:sync-collection xmlns:D=\"DAV:\"><D:sync-token>%1</"
                               "D:sync-token><D:sync-level>1</D:sync-level><D:prop><D:getetag/>"
                               "</D:prop></D:sync-collection>")
                    .arg(escapeXml(token));
            QString next;
            Impl::Answer a = d->multistatus(
                "REPORT", book.url, "0", body,
                [&](Response&& r) {
                    // A 507 for the book itself says the answer was cut, and must not reach
                    // take(), which would drop it as the book's own entry.
                    if (r.status == 507 &&
                        pathOnServer(book.url, r.href) == book.url.path(QUrl::FullyDecoded)) {
                        truncated = true;
                        return;
                    }
                    take(std::move(r));
                },
                &next);
            // A token the server no longer knows is refused with the
            // valid-sync-token precondition (RFC 6578) as 403 or 409, by some
            // servers as 400 or 500: whatever the error, one listing from
            // nothing follows, and fails as well if the server is in trouble.
            if (!token.isEmpty() && a.http >= 400 && a.status.kind != Status::AuthFailed) {
                // Everything gathered under the refused token goes, and seen with it, since its
                // indexes point into the discarded lists. Clearing the token keeps the very next
                // round from taking this branch again.
                result = Listing{};
                seen.clear();
                result.complete = true;
                token.clear();
                continue;
            }
            if (!a.status.ok()) {
                result.status = a.status;
                return finished();
            }
            // Without a token there is nothing to continue from, neither for the next part nor for
            // the next sync.
            if (next.isEmpty()) {
                result.status = failed(I18N_NOOP("sync", "The server %1 sent no sync token."),
                                       {d->server(book.url)});
                return finished();
            }
            result.syncToken = next;
            // A cut answer that returns the token it was asked with would repeat itself, so the
            // listing ends there.
            if (!truncated || next == token)
                return finished();
            token = next;
        }
        result.status =
            failed(I18N_NOOP("sync", "The server %1 cut its listing into too many parts."),
                   {d->server(book.url)});
        return finished();
    }

    // This way knows no changes since a token: syncToken is ignored, the whole book is listed, and
    // the result carries no token.
    result.complete = true;
    Impl::Answer a = d->multistatus("PROPFIND", book.url, "1",
                                    QStringLiteral("<D:propfind xmlns:D=\"DAV:\"><D:prop>"
                                                   "<D:getetag/><D:resourcetype/>"
                                                   "</D:prop></D:propfind>"),
                                    take);
    if (!a.status.ok())
        result.status = a.status;
    return finished();
}

Fetched CardDavClient::fetch(const AddressBook& book, const std::vector<QString>& hrefs) {
    Fetched result;
    const QString version = book.vcardVersion == 4 ? QStringLiteral("4.0") : QStringLiteral("3.0");
    // With a batch of 2, five hrefs go out as 0-1, 2-3 and 4. The lower bound of 1 keeps the loop
    // moving when the limit is 0 or negative.
    for (size_t from = 0; from < hrefs.size();
         from += static_cast<size_t>(std::max(1, d->limits.multigetBatch))) {
        const size_t to = std::min(
            hrefs.size(), from + static_cast<size_t>(std::max(1, d->limits.multigetBatch)));
        // Holds keys, not hrefs, so a server may spell a path differently in its answer and still
        // be matched.
        std::set<QString> asked;
        QString body =
            QStringLiteral("<C:addressbook-multiget xmlns:D=\"DAV:\" "
                           "xmlns:C=\"urn:ietf:params:xml:ns:carddav\"><D:prop><D:getetag/>"
                           "<C:address-data content-type=\"text/vcard\" version=\"%1\"/>"
                           "</D:prop>")
                .arg(version);
        for (size_t i = from; i < to; ++i) {
            QString reason;
            if (!d->member(book, hrefs[i], &reason)) {
                result.skipped.push_back(reason);
                continue;
            }
            asked.insert(d->keyOf(book, hrefs[i]));
            body += QStringLiteral("<D:href>") + escapeXml(hrefs[i]) + QStringLiteral("</D:href>");
        }
        body += u"</C:addressbook-multiget>";
        // When member() refused the whole batch there is nothing to ask for, and no request is
        // sent.
        if (asked.empty())
            continue;
        std::set<QString> answered;
        Impl::Answer a = d->multistatus("REPORT", book.url, "1", body, [&](Response&& r) {
            const QString key = d->keyOf(book, r.href);
            // insert() fails for a key already answered, so a second copy of a card is skipped
            // just like one not asked for.
            if (!asked.count(key) || !answered.insert(key).second) {
                result.skipped.push_back(text(
                    I18N_NOOP("sync", "The server %1 sent %2, which was not asked for: skipped."),
                    {d->server(book.url), r.href.left(200)}));
                return;
            }
            // Neither text nor ETag means the server returned none of the wanted properties, which
            // is read as the card being gone.
            if (r.status == 404 || r.status == 410 || (!r.hasAddressData && r.etag.isEmpty())) {
                result.missing.push_back(r.href);
            } else if (r.etag.isEmpty() || !interchange::looksLikeVCard(r.addressData)) {
                result.skipped.push_back(text(
                    I18N_NOOP("sync", "The server %1 sent no card or no ETag for %2: skipped."),
                    {d->server(book.url), r.href.left(200)}));
            } else {
                result.cards.push_back({r.href, r.etag, std::move(r.addressData)});
            }
        });
        // Cards from earlier batches stay in the result next to the failed status, while later
        // batches are not requested.
        if (!a.status.ok()) {
            result.status = a.status;
            return result;
        }
        // A server may leave a vanished card out of its answer altogether; asked for but not
        // answered therefore counts as missing.
        for (size_t i = from; i < to; ++i)
            if (asked.count(d->keyOf(book, hrefs[i])) && !answered.count(d->keyOf(book, hrefs[i])))
                result.missing.push_back(hrefs[i]);
    }
    return result;
}

// An empty href asks for a new name, and an empty etag for a card that must not exist yet. The
// href used is in the result even if the request fails after that.
Written CardDavClient::put(const AddressBook& book, const QString& href, const QString& uid,
                           const QByteArray& vcard, const QByteArray& etag) {
    Written result;
    result.href = href;
    if (result.href.isEmpty()) {
        // A name of the UID's letters only: a UID is the card's, not a path.
        QString name;
        // Letters, digits, '-' and '_' within ASCII survive, so the UID "a/b 1" gives the name
        // "ab1" and the file ab1.vcf; a slash could otherwise lead out of the book.
        for (const QChar c : uid)
            if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_')
                name += c;
        if (name.isEmpty()) {
            result.status =
                failed(I18N_NOOP("sync", "A new card for the server %1 has no UID to name it by."),
                       {d->server(book.url)});
            return result;
        }
        // Encoded, because this is an href that is resolved as a URL again below, where a raw % or
        // # would change its meaning.
        result.href = book.url.path(QUrl::FullyEncoded) + name + QStringLiteral(".vcf");
    }
    QString reason;
    if (!d->member(book, result.href, &reason)) {
        result.status = {Status::Failed, reason};
        return result;
    }
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    headers.emplace_back("Content-Type", book.vcardVersion == 4
                                             ? "text/vcard; charset=utf-8; version=4.0"
                                             : "text/vcard; charset=utf-8");
    // "If-None-Match: *" lets the server create but not overwrite; If-Match lets it overwrite only
    // the version the caller knows. When the condition fails the answer is 412, which becomes
    // PreconditionFailed.
    if (etag.isEmpty())
        headers.emplace_back("If-None-Match", "*");
    else
        headers.emplace_back("If-Match", etag);
    Impl::Answer a = d->send("PUT", book.url.resolved(QUrl(result.href)), vcard, headers, nullptr);
    result.status = a.status;
    // Success means one of these three codes; anything else below 400, a 202 for instance, does
    // not say that the card is stored.
    if (a.status.ok() && a.http != 200 && a.http != 201 && a.http != 204)
        result.status = failed(I18N_NOOP("sync", "The server %1 answered %2 to PUT %3."),
                               {d->server(book.url), QString::number(a.http), result.href});
    // A weak ETag says the server changed the card: it must be fetched.
    if (!a.etag.startsWith("W/"))
        result.etag = a.etag;
    // An empty etag beside an ok status means the stored version is not known and the card has to
    // be read back.
    return result;
}

Status CardDavClient::remove(const AddressBook& book, const QString& href, const QByteArray& etag) {
    QString reason;
    if (!d->member(book, href, &reason))
        return {Status::Failed, reason};
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    // Without an ETag the delete is unconditional and also removes a version the caller has not
    // seen.
    if (!etag.isEmpty())
        headers.emplace_back("If-Match", etag);
    Impl::Answer a = d->send("DELETE", book.url.resolved(QUrl(href)), {}, headers, nullptr);
    if (a.status.ok() && a.http != 200 && a.http != 204)
        return failed(I18N_NOOP("sync", "The server %1 answered %2 to DELETE %3."),
                      {d->server(book.url), QString::number(a.http), href});
    // NotFound and PreconditionFailed pass through unchanged, so the caller can tell a card
    // already gone from one that was edited meanwhile.
    return a.status;
}

} // namespace carddav
