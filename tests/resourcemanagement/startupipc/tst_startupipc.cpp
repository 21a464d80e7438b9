#include "os/event.h"
#include "os/localsocket.h"
#include "os/paths.h"
#include "resourcemanagement/startupipc/zstartupipcsvr.h"
#include "support/descriptors.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QLocalSocket>

namespace {

ZStartupIpcSvr *server()
{
    return ZStartupIpcSvr::instance();
}

QByteArray ask(const QString &name, const QByteArray &request)
{
    QLocalSocket socket;
    socket.connectToServer(os::socketPath(name));
    socket.write(request);
    return QTest::qWaitFor([&] { return socket.bytesAvailable() > 0; }, test::Patience) ? socket.readAll()
                                                                                        : QByteArray();
}

bool accepts(const QString &name)
{
    return os::LocalSocket::connect(name, test::Patience).isOpen();
}

} // namespace

class StartupIpcTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        server()->stopServer();
        server()->closeStartEvent();
    }

    void answersRequests_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("link") << "notifyCustomProtocol|x&colon;//y&bar;z&a|more"
                              << "ResultCode:0" << QStringList{"x://y|z&a"};
        QTest::newRow("empty link") << "notifyCustomProtocol|"
                                    << "ResultCode:0" << QStringList{""};
        QTest::newRow("no link") << "notifyCustomProtocol"
                                 << "ResultCode:-2147467259" << QStringList();
        QTest::newRow("unknown call") << "other|x"
                                      << "ResultCode:-2147467263" << QStringList();
        QTest::newRow("no name") << "|x"
                                 << "ResultCode:-2147467263" << QStringList();
    }

    void answersRequests()
    {
        QFETCH(QString, request);
        QObject receiver;
        QStringList received;
        connect(server(), &ZStartupIpcSvr::notifyCustomProtocol, &receiver,
                [&](const QString &link) { received << link; });
        QVERIFY(server()->startServer("web"));
        QTEST(QString(ask("web", request.toUtf8())), "reply");
        QCoreApplication::processEvents();
        QTEST(received, "links");
    }

    // The server reads what has arrived when the first of it comes, and answers in the encoding that a byte-order mark
    // chose.
    void answersInTheRequestsEncoding_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");
        const QByteArray utf16Reply = QByteArray::fromRawData(reinterpret_cast<const char *>(u"ResultCode:0"), 24);
        QTest::newRow("UTF-8 with a mark")
            << QByteArray("\xef\xbb\xbfnotifyCustomProtocol|ü") << QByteArray("ResultCode:0");
        QTest::newRow("UTF-16 with a mark")
            << QByteArray("\xff\xfe")
                   + QByteArray::fromRawData(reinterpret_cast<const char *>(u"notifyCustomProtocol|ü"), 44)
            << QByteArray(utf16Reply);
    }

    void answersInTheRequestsEncoding()
    {
        QFETCH(QByteArray, request);
        QObject receiver;
        QStringList received;
        connect(server(), &ZStartupIpcSvr::notifyCustomProtocol, &receiver,
                [&](const QString &link) { received << link; });
        QVERIFY(server()->startServer("web"));
        QTEST(ask("web", request), "reply");
        QTRY_COMPARE(received, QStringList{"ü"});
    }

    void servesPeersThatHangUpEarly()
    {
        QObject receiver;
        QStringList received;
        connect(server(), &ZStartupIpcSvr::notifyCustomProtocol, &receiver,
                [&](const QString &link) { received << link; });
        QVERIFY(server()->startServer("web"));

        os::LocalSocket::connect("web", test::Patience);
        os::LocalSocket hasty = os::LocalSocket::connect("web", test::Patience);
        QCOMPARE(hasty.write("notifyCustomProtocol|a", 22), 22);
        hasty = {};
        QTRY_COMPARE(received, QStringList{"a"});
        QCOMPARE(ask("web", "notifyCustomProtocol|b"), "ResultCode:0");
        QTRY_COMPARE(received, (QStringList{"a", "b"}));
    }

    void replacesTheSocketOfAKilledServer()
    {
        const QString path = os::socketPath("web");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        test::writeFile(path, "");
        QVERIFY(server()->startServer("web"));
        QCOMPARE(ask("web", "x"), "ResultCode:-2147467263");
        server()->stopServer();
        QVERIFY(!QFileInfo::exists(path));
    }

    // Whether a peer is answered, hangs up at once or says nothing, its connection is closed once it has been served.
    void givesBackTheSocketOfEveryConnection()
    {
        const QStringList before = test::openSockets();
        QVERIFY(server()->startServer("web"));
        for (int round = 0; round < 50; ++round) {
            QCOMPARE(ask("web", "x"), "ResultCode:-2147467263");
            QVERIFY(accepts("web"));
            os::LocalSocket hasty = os::LocalSocket::connect("web", test::Patience);
            QCOMPARE(hasty.write("x", 1), 1);
        }
        const os::LocalSocket silent = os::LocalSocket::connect("web", test::Patience);
        QVERIFY(silent.isOpen());
        server()->stopServer();
        QCOMPARE(test::openSockets().size(), before.size() + 1);
    }

    void isOpenToTheUserOnly()
    {
        QVERIFY(server()->startServer("../web"));
        const QFileInfo socket(server()->fullServerName());
        QCOMPARE(socket.filePath(), os::socketPath("../web"));
        QVERIFY(socket.permission(QFile::WriteOwner));
        QVERIFY(!(socket.permissions() & (QFile::WriteGroup | QFile::WriteOther)));
    }

    void announcesItselfUntilItStops()
    {
        QVERIFY(server()->startServer("old"));
        QVERIFY(server()->startServer("web"));
        QVERIFY(server()->startServer("web"));
        QVERIFY(!accepts("old") && !os::Event::exists("ServerStart_old"));
        os::Event started("ServerStart_web", os::Event::Reset::Manual, os::OpenMode::OpenExisting);
        QVERIFY(started.wait(0));

        // A peer that says nothing delays neither the others nor the stop.
        const os::LocalSocket silent = os::LocalSocket::connect("web", test::Patience);
        QVERIFY(!ask("web", "x").isEmpty());
        const QDeadlineTimer soon(15'000);
        server()->stopServer();
        QVERIFY(!soon.hasExpired());
        QVERIFY(!accepts("web") && !started.wait(0));

        QVERIFY(server()->startServer("web"));
        QVERIFY(!ask("web", "x").isEmpty());
    }

    void leavesALiveServerItsName()
    {
        const os::LocalListener rival("web");
        QVERIFY(!server()->startServer("web"));
        QVERIFY(!server()->isListening() && accepts("web"));
    }

    void doesNotListenWithoutItsEvent()
    {
        const os::Event taken("ServerStart_web", os::Event::Reset::Manual);
        QVERIFY(!server()->startServer("web"));
        QVERIFY(!accepts("web"));
    }
};

DROV_TEST_MAIN(StartupIpcTest)
#include "tst_startupipc.moc"
