// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/network/fetch.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;
using Network::End;

namespace
{
constexpr int Most_Bytes = 1000;
constexpr int Patience = 700; // milliseconds

/// A server that answers each path as its table says.
class Server : public QTcpServer
{
public:
    Server()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(*socket); });
        });
    }
    QString Address(const QString &path) const { return u"http://127.0.0.1:%1%2"_s.arg(serverPort()).arg(path); }

    QByteArray asked; ///< the head of the last question

private:
    void Answer(QTcpSocket &socket)
    {
        asked = socket.readAll();
        const QByteArray path = asked.split(' ').value(1);
        const auto say = [&](const QByteArray &head, const QByteArray &body) {
            socket.write("HTTP/1.1 " + head + "\r\nConnection: close\r\n\r\n" + body);
            socket.disconnectFromHost();
        };
        if (path == "/good")
            say("200 OK\r\nContent-Type: text/plain\r\nSet-Cookie: who=you", "Version=9.9");
        else if (path == "/cookie")
            say("302 Found\r\nSet-Cookie: who=you\r\nLocation: /good", {});
        else if (path == "/loop")
            say("302 Found\r\nLocation: /loop", {});
        else if (path == "/file")
            say("302 Found\r\nLocation: file:///etc/passwd", {});
        else if (path == "/said-large")
            say("200 OK\r\nContent-Length: 10000000000", "x");
        else if (path == "/missing")
            say("404 Not Found", "no");
        else if (path == "/garbage")
            socket.write("\x01\x02 nothing of the kind\r\n\r\n"), socket.disconnectFromHost();
        else if (path == "/endless")
            Go_On(socket);
    }
    /// Never ends. What nobody reads any more is not written.
    void Go_On(QTcpSocket &socket)
    {
        socket.write("HTTP/1.1 200 OK\r\n\r\n");
        connect(&socket, &QTcpSocket::bytesWritten, &socket, [&socket] { socket.write(QByteArray(200, 'x')); });
    }
};
} // namespace

class Test_Fetch : public QObject
{
    Q_OBJECT

private slots:
    void Answers_Are_Bounded_data()
    {
        using Network::Reach;
        QTest::addColumn<QString>("address");
        QTest::addColumn<Reach>("reach");
        QTest::addColumn<End>("end");
        QTest::newRow("good") << u"/good"_s << Reach::As_First << End::Done;
        QTest::newRow("the machine's own") << u"/good"_s << Reach::Public << End::Own_Network;
        QTest::newRow("redirects without end") << u"/loop"_s << Reach::Any << End::Too_Many_Redirects;
        QTest::newRow("to a file") << u"/file"_s << Reach::Any << End::Bad_Address;
        QTest::newRow("said to be large") << u"/said-large"_s << Reach::Any << End::Too_Large;
        QTest::newRow("without end") << u"/endless"_s << Reach::Any << End::Too_Large;
        QTest::newRow("silent") << u"/silent"_s << Reach::Any << End::Too_Slow;
        QTest::newRow("missing") << u"/missing"_s << Reach::Any << End::Refused;
        QTest::newRow("no answer of HTTP") << u"/garbage"_s << Reach::Any << End::Failed;
        QTest::newRow("a file") << u"file:///etc/passwd"_s << Reach::Any << End::Bad_Address;
        QTest::newRow("a name and a password") << u"http://me:secret@127.0.0.1/"_s << Reach::Any << End::Bad_Address;
        QTest::newRow("nobody") << u"http://127.0.0.1:1/"_s << Reach::Any << End::Failed;
        for (const char *own : {"localhost", "[::1]", "[::ffff:127.0.0.1]", "10.0.0.1", "192.168.1.1", "169.254.1.1",
                                "0.0.0.0", "2130706433", "[fd00::1]", "[fe80::1]"})
            QTest::newRow(own) << u"http://%1:1/"_s.arg(QLatin1String(own)) << Reach::Public << End::Own_Network;
    }
    void Answers_Are_Bounded()
    {
        QFETCH(QString, address);
        QFETCH(Network::Reach, reach);
        QFETCH(End, end);
        const Server server;
        const QString whole = address.startsWith(u'/') ? server.Address(address) : address;
        Network::Fetch fetch(QUrl(whole), {.most_bytes = Most_Bytes, .milliseconds = Patience, .reach = reach});
        Network::Answer answer;
        QSignalSpy ended(&fetch, &Network::Fetch::Ended);
        connect(&fetch, &Network::Fetch::Ended, this, [&](const Network::Answer &came) { answer = came; });
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, Patience * 5);
        QCOMPARE(answer.end, end);
        QCOMPARE(answer.bytes, end == End::Done ? QByteArray("Version=9.9") : QByteArray());
        QTest::qWait(50);
        QCOMPARE(ended.count(), 1);
    }

    void Nothing_Is_Told_Of_The_User()
    {
        const Server server;
        Network::Fetch fetch(QUrl(server.Address(u"/cookie"_s)),
                             {.most_bytes = Most_Bytes, .milliseconds = Patience, .reach = Network::Reach::Any});
        QSignalSpy ended(&fetch, &Network::Fetch::Ended);
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(server.asked.startsWith("GET /good"));
        for (const char *word : {"cookie", "referer", "gzip", "mozilla", "authorization"})
            QVERIFY2(!server.asked.toLower().contains(word), server.asked.constData());
    }

    /// Deleted in the middle, it tells nothing and leaves nothing open.
    void It_Ends_With_Its_Object()
    {
        const Server server;
        auto fetch = std::make_unique<Network::Fetch>(
            QUrl(server.Address(u"/endless"_s)),
            Network::Limits{.most_bytes = 1 << 30, .milliseconds = 60'000, .reach = Network::Reach::Any});
        QSignalSpy came(fetch.get(), &Network::Fetch::Came);
        QTRY_VERIFY(came.count() > 0);
        fetch.reset();
        QTRY_COMPARE(server.findChildren<QTcpSocket *>().value(0)->state(), QAbstractSocket::UnconnectedState);
    }
};

QTEST_GUILESS_MAIN(Test_Fetch)
#include "test_fetch.moc"
