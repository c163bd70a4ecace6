#pragma once
// A proxy of the test's own between a CardDAV client and a server on
// localhost, for the sync's tests of a network that fails.

#include <QObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>

namespace testing_support {

// Between a client and the server: counts the requests and cuts the Nth,
// either refused with 503 before the server sees it, or passed on and its
// answer lost (the connection dropped as the server answers), as a network
// gone at the worst moment would.
class CuttingProxy {
public:
    enum Mode { Refuse, LoseAnswer };

    explicit CuttingProxy(quint16 upstream) : upstream_(upstream) {
        listener_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&listener_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* client = listener_.nextPendingConnection())
                open(client);
        });
    }
    QString root() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(listener_.serverPort());
    }
    // Cuts request n from now on (0: none), and counts from now on.
    void cut(int n, Mode mode) {
        cutAt_ = n;
        mode_ = mode;
        requests_ = 0;
    }
    int requests() const { return requests_; }
    // Called with each request's head before the server has it.
    std::function<void(const QByteArray& head)> beforeRequest;
    // Called as the answer to the request cut in LoseAnswer mode comes from
    // the server, just before it is lost: the server has done that request.
    std::function<void()> answerLost;

private:
    struct Link {
        QTcpSocket* client;
        QTcpSocket* server;
        QByteArray buffer{};
        qint64 bodyLeft = 0; // of the request being passed on
        bool loseAnswer = false;
    };

    void open(QTcpSocket* client) {
        auto* server = new QTcpSocket(client);
        auto link = std::make_shared<Link>(Link{client, server});
        server->connectToHost(QHostAddress::LocalHost, upstream_);
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, link] { pass(*link); });
        QObject::connect(server, &QTcpSocket::readyRead, client, [this, link] {
            const QByteArray answer = link->server->readAll();
            if (!link->loseAnswer) {
                link->client->write(answer);
                return;
            }
            link->loseAnswer = false;
            link->client->abort();
            if (answerLost)
                answerLost();
        });
        QObject::connect(server, &QTcpSocket::disconnected, client,
                         [link] { link->client->disconnectFromHost(); });
        // A server that is not there (stopped) is a connection dropped.
        QObject::connect(server, &QTcpSocket::errorOccurred, client, [link] {
            if (link->server->state() != QAbstractSocket::ConnectedState)
                link->client->abort();
        });
        QObject::connect(client, &QTcpSocket::disconnected, client, [link] {
            link->server->disconnectFromHost();
            link->client->deleteLater();
        });
    }

    void pass(Link& link) {
        link.buffer += link.client->readAll();
        while (!link.buffer.isEmpty()) {
            if (link.bodyLeft > 0) {
                const qint64 n = std::min<qint64>(link.bodyLeft, link.buffer.size());
                link.server->write(link.buffer.left(n));
                link.buffer.remove(0, n);
                link.bodyLeft -= n;
                continue;
            }
            const qsizetype end = link.buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = link.buffer.left(end + 4);
            link.buffer.remove(0, end + 4);
            static const QRegularExpression length(
                QStringLiteral("(?i)\r\ncontent-length:\\s*(\\d+)"));
            const QRegularExpressionMatch m = length.match(QString::fromLatin1(head));
            link.bodyLeft = m.hasMatch() ? m.captured(1).toLongLong() : 0;
            if (++requests_ == cutAt_ && mode_ == Refuse) {
                link.client->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n"
                                   "Connection: close\r\n\r\n");
                link.client->disconnectFromHost();
                link.buffer.clear();
                return;
            }
            if (requests_ == cutAt_)
                link.loseAnswer = true;
            if (beforeRequest)
                beforeRequest(head);
            link.server->write(head);
        }
    }

    QTcpServer listener_;
    quint16 upstream_;
    int cutAt_ = 0;
    Mode mode_ = Refuse;
    int requests_ = 0;
};

} // namespace testing_support
