#pragma once
// A CardDAV server of Debian's (radicale with a password login, xandikos
// without one) on a free port of localhost, started by the test for its life.

#include "tests/support/TestFiles.h"
#include "tests/support/WaitUntil.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>

#include "sync/CardDavClient.h"

namespace testing_support {

using namespace std::chrono_literals;

inline quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Whether process pid itself listens on 127.0.0.1:port. A port that merely
// accepts may be another test's server or proxy (tests run side by side and
// a free port can be taken between its choice and the server's bind): then
// two tests would share one address book.
inline bool listensOn(qint64 pid, quint16 port) {
    std::ifstream tcp("/proc/net/tcp");
    const std::string local =
        QStringLiteral("0100007F:%1").arg(port, 4, 16, QLatin1Char('0')).toUpper().toStdString();
    std::string line, inode;
    std::getline(tcp, line); // the heading
    while (std::getline(tcp, line)) {
        std::istringstream fields(line);
        std::string slot, address, remote, state, queues, timer, retransmits, uid, timeout;
        fields >> slot >> address >> remote >> state >> queues >> timer >> retransmits >> uid >>
            timeout >> inode;
        if (address == local && state == "0A") // LISTEN
            break;
        inode.clear();
    }
    if (inode.empty())
        return false;
    const std::string socket = "socket:[" + inode + "]";
    std::error_code ec;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(fd.path(), linkError).string() == socket)
            return true;
    }
    return false;
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A DAV server of Debian's on a free port of localhost, for the test's life.
class DavServer {
public:
    enum Kind { Radicale, Xandikos };

    DavServer(Kind kind, bool tls = false) : kind_(kind) {
        const char* program = kind == Radicale ? "radicale" : "xandikos";
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (path.isEmpty()) {
            skip_ = std::string(program) + " is not installed (Debian package " + program + ")";
            return;
        }
        QStringList args;
        const QString dir = QString::fromStdString(dir_.path().string());
        if (kind == Radicale) {
            // alice's address book made as radicale keeps one; a plain
            // htpasswd file, which radicale 3.1 reads as well as bcrypt.
            writeFile(dir_ / "collections/collection-root/alice/book/.Radicale.props",
                      R"({"tag": "VADDRESSBOOK", "D:displayname": "Alice's contacts"})");
            writeFile(dir_ / "users", "alice:s3cret\n");
            args << "--config"
                 << ""
                 << "--server-hosts"
                 << "127.0.0.1:PORT"
                 << "--storage-filesystem-folder" << dir + "/collections"
                 << "--auth-type"
                 << "htpasswd"
                 << "--auth-htpasswd-filename" << dir + "/users"
                 << "--auth-htpasswd-encryption"
                 << "plain"
                 << "--rights-type"
                 << "owner_only"
                 << "--logging-level"
                 << "warning";
            if (tls) {
                QProcess openssl;
                openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes",
                                          "-keyout", dir + "/key.pem", "-out", dir + "/cert.pem",
                                          "-subj", "/CN=localhost", "-days", "2"});
                if (!openssl.waitForFinished(60'000) || openssl.exitCode() != 0) {
                    skip_ = "openssl cannot make a test certificate (Debian package openssl)";
                    return;
                }
                args << "--server-ssl"
                     << "--server-certificate" << dir + "/cert.pem"
                     << "--server-key" << dir + "/key.pem";
            }
        } else {
            args << "--defaults"
                 << "-d" << dir + "/store"
                 << "-l"
                 << "127.0.0.1"
                 << "-p"
                 << "PORT";
        }
        // Its log, which xandikos writes a line a request to, is read only if it fails.
        process_.setStandardOutputFile(dir + "/server.log", QIODevice::Append);
        process_.setStandardErrorFile(dir + "/server.log", QIODevice::Append);
        // Ends with this program, however it ends.
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        program_ = path;
        args_ = args;
        // The free port may be taken by another program before the server
        // binds it; then the server ends, and another port is tried.
        for (int attempt = 0; attempt < 3; ++attempt) {
            port_ = freePort();
            if (launch())
                return;
        }
    }
    ~DavServer() {
        process_.terminate();
        if (!process_.waitForFinished(10'000))
            process_.kill();
        process_.waitForFinished(10'000);
    }

    // The server killed (SIGKILL) as a crash or a power cut of the server's
    // machine would end it, whatever it was doing.
    void stop() {
        process_.kill();
        process_.waitForFinished(10'000);
    }
    // Started again on the same port and storage; whether it is up.
    bool restart() { return launch(); }

    std::string log() const {
        QFile file(QString::fromStdString((dir_ / "server.log").string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll().right(4000).toStdString() : "";
    }
    const std::string& skipReason() const { return skip_; }
    const std::string& failure() const { return failure_; }
    QString root(bool tls = false) const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(tls ? "https" : "http").arg(port_);
    }
    carddav::Account account() const {
        if (kind_ == Radicale)
            return {root(), "alice", "s3cret", {}};
        return {root(), {}, {}, {}};
    }
    QString bookPath() const {
        return kind_ == Radicale ? "/alice/book/" : "/user/contacts/addressbook/";
    }
    const std::filesystem::path& dir() const { return dir_.path(); }

private:
    bool launch() {
        QStringList withPort = args_;
        for (QString& arg : withPort)
            if (arg == "PORT" || arg == "127.0.0.1:PORT")
                arg.replace("PORT", QString::number(port_));
        process_.start(program_, withPort);
        if (process_.waitForStarted(10'000) &&
            testing_support::waitUntil(
                [&] {
                    return process_.state() != QProcess::Running ||
                           listensOn(process_.processId(), port_);
                },
                30s) &&
            process_.state() == QProcess::Running) {
            failure_.clear();
            return true;
        }
        process_.kill();
        process_.waitForFinished(10'000);
        failure_ = program_.toStdString() + " did not start on port " + std::to_string(port_) +
                   ":\n" + log();
        return false;
    }

    Kind kind_;
    QString program_;
    QStringList args_;
    TempDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    std::string skip_;
    std::string failure_;
};

// Plain HTTP requests of the test's own on the address book: the phone.
class Phone {
public:
    Phone(QString bookUrl, const carddav::Account& account)
        : book_(std::move(bookUrl)), account_(account) {}

    struct Answer {
        int status = 0;
        QByteArray body;
        QByteArray etag;
    };
    Answer request(const QByteArray& verb, const QString& href, const QByteArray& body = {},
                   const QByteArray& depth = {}) {
        QNetworkRequest r(QUrl(book_).resolved(QUrl(href)));
        if (!account_.user.isEmpty())
            r.setRawHeader("Authorization",
                           "Basic " +
                               (account_.user + u':' + account_.password).toUtf8().toBase64());
        if (!depth.isEmpty())
            r.setRawHeader("Depth", depth);
        r.setHeader(QNetworkRequest::ContentTypeHeader,
                    verb == "PUT" ? "text/vcard; charset=utf-8" : "application/xml");
        QNetworkReply* reply = net_.sendCustomRequest(r, verb, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                 reply->readAll(), reply->rawHeader("ETag")};
        reply->deleteLater();
        return a;
    }
    // The hrefs of the book's cards.
    QStringList hrefs() {
        const Answer a = request("PROPFIND", QString(),
                                 "<?xml version=\"1.0\"?><propfind xmlns=\"DAV:\"><prop>"
                                 "<getetag/></prop></propfind>",
                                 "1");
        QStringList out;
        static const QRegularExpression href(QStringLiteral("<[^>]*href>([^<]*\\.vcf)</"));
        for (auto it = href.globalMatch(QString::fromUtf8(a.body)); it.hasNext();)
            out << it.next().captured(1);
        out.sort();
        return out;
    }
    // Every card's text, by href order.
    std::vector<std::string> cards() {
        std::vector<std::string> out;
        for (const QString& h : hrefs())
            out.push_back(request("GET", h).body.toStdString());
        return out;
    }
    std::string cardWith(const std::string& text) {
        for (const std::string& c : cards())
            if (c.find(text) != std::string::npos)
                return c;
        return {};
    }

private:
    QString book_;
    carddav::Account account_;
    QNetworkAccessManager net_;
};

} // namespace testing_support

#define START_SERVER(server)                                                                       \
    if (!(server).skipReason().empty())                                                            \
        GTEST_SKIP() << (server).skipReason();                                                     \
    ASSERT_EQ((server).failure(), "")
