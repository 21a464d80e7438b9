/*
 * Puts addresses to isTrustedOrigin and compares the answers. Trust can come from the server
 * switches, the WebBridge/trustedOrigins setting, a registered source, the service origins set at
 * run time, or a file's place in the install folder. The first three are prepared once for all
 * tests. Tests that report a service origin withdraw it at the end, because it would otherwise
 * count in later ones. The test that rewrites the setting has to come after the table that depends
 * on its first value.
 */
#include "dozovov/script/ztrustedorigin.h"
#include "support/files.h"
#include "support/http.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>

#include <unistd.h>

namespace {
// A user that owns nothing here.
constexpr uid_t OtherUser = 65534;
} // namespace

// The one test of whether a page may use the shell's script objects.
class TestTrustedOrigin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setSwitches({{"Servers", QJsonObject{{"root", "https://docs.example.org"},
                                                   {"account", "http://127.0.0.1:4711/account"}}}});
        zrt::ZCommonSettings().setValue("WebBridge/trustedOrigins",
                                        " https://a.test/x ;http://b.test:8080;;http://127.0.0.1:4713");
        dozovov::addTrustedOriginSource([] { return QList<QUrl>{QUrl("https://panel.test/dock/index.html")}; });
        QDir().mkpath(m_outside.path());
        test::writeFile(m_outside.filePath("page.html"), "<p>");
        // The link's own path lies in the install folder while its target does not, which tells a
        // check of the real path from one of the written path.
        QVERIFY(QFile::link(m_outside.filePath("page.html"), zrt::dirs::app() + "/tst_trustedorigin-link.html"));
    }

    // The link is not in the temporary folder, so it would outlast the run if it were not removed
    // here.
    void cleanupTestCase() { QFile::remove(zrt::dirs::app() + "/tst_trustedorigin-link.html"); }

    void origins_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("trusted");

        QTest::newRow("configured server") << "https://docs.example.org/list?a=1#x" << true;
        // Host names ignore case and 443 is the default port of https, so this is the same origin
        // as the configured one.
        QTest::newRow("host in capitals, explicit default port") << "https://DOCS.example.org:443/" << true;
        QTest::newRow("other scheme") << "http://docs.example.org/" << false;
        QTest::newRow("other port") << "https://docs.example.org:8443/" << false;
        // Hosts must match as a whole: neither a longer name in front nor, in the next row, one
        // behind is enough.
        QTest::newRow("sub-domain") << "https://evil.docs.example.org/" << false;
        QTest::newRow("suffix of another host") << "https://docs.example.org.evil.test/" << false;
        // What stands before the @ is a user name; the host of this address is evil.test.
        QTest::newRow("user info before the host") << "https://docs.example.org@evil.test/" << false;
        // No cloud service has reported it: the switches alone name it.
        QTest::newRow("loopback server") << "http://127.0.0.1:4711/other" << false;
        QTest::newRow("loopback, foreign port") << "http://127.0.0.1:4712/" << false;
        QTest::newRow("localhost is another host") << "http://localhost:4711/" << false;
        QTest::newRow("loopback in the setting") << "http://127.0.0.1:4713/" << true;
        QTest::newRow("setting, first entry") << "https://a.test/y" << true;
        QTest::newRow("setting, with port") << "http://b.test:8080/" << true;
        QTest::newRow("setting, without the port") << "http://b.test/" << false;
        QTest::newRow("registered source") << "https://panel.test/other" << true;
        QTest::newRow("data") << "data:text/html,<script>drov.call('x')</script>" << false;
        // The scheme of this address is blob, and the trusted origin written inside it does not
        // count.
        QTest::newRow("blob of a trusted origin") << "blob:https://docs.example.org/1b2c" << false;
        QTest::newRow("about") << "about:blank" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "drovimg://skin/icon/0/16/x" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("file in the install folder")
            << QUrl::fromLocalFile(zrt::dirs::app() + "/tst_trustedorigin").toString() << true;
        QTest::newRow("file outside") << QUrl::fromLocalFile(m_outside.filePath("page.html")).toString() << false;
        QTest::newRow("link in the install folder to a file outside")
            << QUrl::fromLocalFile(zrt::dirs::app() + "/tst_trustedorigin-link.html").toString() << false;
        // Lying under the right folder is not enough; the file must exist.
        QTest::newRow("missing file in the install folder")
            << QUrl::fromLocalFile(zrt::dirs::app() + "/no-such-page.html").toString() << false;
        // The path exists here, but the host part says that the file belongs to another machine.
        QTest::newRow("file with a host") << "file://evil.test" + zrt::dirs::app() + "/tst_trustedorigin" << false;
    }

    void origins()
    {
        QFETCH(QString, address);
        QFETCH(bool, trusted);
        QCOMPARE(isTrustedOrigin(QUrl(address)), trusted);
    }

    // The service's origin counts while the service reports it and only the user listens at its port.
    void aServiceOriginIsTrustedWhileTheUsersServiceHoldsIt()
    {
        QTcpServer own;
        // No port is given, so the system picks a free one, and the addresses are built from it
        // afterwards.
        QVERIFY(own.listen(QHostAddress::LocalHost));
        const QUrl origin(QString("http://127.0.0.1:%1").arg(own.serverPort()));
        const QUrl page(origin.toString() + "/p/1");
        // A listening server of the user's own is not enough as long as its origin has not been
        // reported.
        QVERIFY(!isTrustedOrigin(page));
        dozovov::setServiceOrigins({origin});
        QVERIFY(isTrustedOrigin(page));
        // The name leads to the same server, yet as an origin it is a different host; the next
        // address differs in its scheme.
        QVERIFY(!isTrustedOrigin(QUrl(QString("http://localhost:%1/").arg(own.serverPort()))));
        QVERIFY(!isTrustedOrigin(QUrl(QString("https://127.0.0.1:%1/").arg(own.serverPort()))));
        own.close();
        // Reported, but nobody listens there any more.
        QVERIFY(!isTrustedOrigin(page));
        // The origin is still reported, so trust returns with the listener alone, provided it gets
        // the same port again.
        QVERIFY(test::listenWhenFree(own, QHostAddress::LocalHost, quint16(origin.port())));
        QVERIFY(isTrustedOrigin(page));
        // The listener stays up this time: withdrawing the report is enough by itself.
        dozovov::setServiceOrigins({});
        QVERIFY(!isTrustedOrigin(page));
    }

    // Another user who listens at the reported port, also on every address of one or both families, is not the service.
    void anotherUsersListenerIsNotTheService()
    {
        if (::geteuid() != 0)
            QSKIP("a socket of another user needs the right to take another user's identity");
        for (const QHostAddress &address : {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::AnyIPv4),
                                            QHostAddress(QHostAddress::Any)}) {
            QTcpServer foreign;
            // The kernel's tables name the user whose identity made the socket.
            QCOMPARE(::seteuid(OtherUser), 0);
            // The result is kept and checked later, because a failing check returns at once and
            // would leave the process with the other user's identity.
            const bool listening = foreign.listen(address);
            QCOMPARE(::seteuid(0), 0);
            QVERIFY(listening);
            const QUrl origin(QString("http://127.0.0.1:%1").arg(foreign.serverPort()));
            dozovov::setServiceOrigins({origin});
            QVERIFY2(!isTrustedOrigin(QUrl(origin.toString() + "/p/1")), qPrintable(address.toString()));
            dozovov::setServiceOrigins({});
        }
    }

    // The user's service and another user's socket at the same port, at addresses that the system lets share it: a
    // socket that cannot take a connection to the service's address leaves the page the service's.
    void anotherUsersListenerBesideTheServiceLeavesItTheService_data()
    {
        QTest::addColumn<QString>("address");
        // Qt makes a socket at every IPv6 address IPv6-only.
        QTest::newRow("every IPv6 address alone") << "::";
        QTest::newRow("the IPv6 loopback") << "::1";
        QTest::newRow("another IPv4 loopback address") << "127.0.0.2";
    }

    void anotherUsersListenerBesideTheServiceLeavesItTheService()
    {
        QFETCH(QString, address);
        if (::geteuid() != 0)
            QSKIP("a socket of another user needs the right to take another user's identity");
        QTcpServer own;
        QVERIFY(own.listen(QHostAddress::LocalHost));
        const QUrl origin(QString("http://127.0.0.1:%1").arg(own.serverPort()));
        dozovov::setServiceOrigins({origin});
        QTcpServer foreign;
        QCOMPARE(::seteuid(OtherUser), 0);
        // The same port number as the service's, so a check that looked at the port alone would
        // find two users there.
        const bool listening = foreign.listen(QHostAddress(address), own.serverPort());
        QCOMPARE(::seteuid(0), 0);
        QVERIFY(listening);
        QVERIFY(isTrustedOrigin(QUrl(origin.toString() + "/p/1")));
        dozovov::setServiceOrigins({});
    }

    void theSettingIsReadAtEachCheck()
    {
        QVERIFY(!isTrustedOrigin(QUrl("https://late.test/")));
        // This replaces the whole setting, including the entries made at the start. The answer
        // changes with the next call, without a reload.
        zrt::ZCommonSettings().setValue("WebBridge/trustedOrigins", "https://late.test");
        QVERIFY(isTrustedOrigin(QUrl("https://late.test/")));
        zrt::ZCommonSettings().setValue("WebBridge/trustedOrigins", QString());
        QVERIFY(!isTrustedOrigin(QUrl("https://late.test/")));
    }

    void originsAsPagesWriteThem()
    {
        // The host is put in lower case, and the default port and the path are dropped; the next
        // line keeps its port because 4711 is not the default of http.
        QCOMPARE(originOf(QUrl("https://Docs.Example.org:443/a")), "https://docs.example.org");
        QCOMPARE(originOf(QUrl("http://127.0.0.1:4711/a")), "http://127.0.0.1:4711");
        QCOMPARE(originOf(QUrl("data:text/plain,x")), QString());
        QVERIFY(isSameOrigin(QUrl("https://docs.example.org"), QUrl("https://docs.example.org:443/page")));
        QVERIFY(!isSameOrigin(QUrl("https://docs.example.org"), QUrl("http://docs.example.org/page")));
        // Browsers write "null" for a page without a usable origin. Read as an address it has
        // neither scheme nor host, so it matches nothing here.
        QVERIFY(!isSameOrigin(QUrl("null"), QUrl("https://docs.example.org/page")));
        // Two empty addresses are equal, but without an origin they do not count as the same one.
        QVERIFY(!isSameOrigin(QUrl(), QUrl()));
    }

private:
    QTemporaryDir m_outside;
};

DROV_TEST_MAIN(TestTrustedOrigin)
#include "tst_trustedorigin.moc"
