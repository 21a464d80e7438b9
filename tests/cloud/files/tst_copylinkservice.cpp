#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcopylinkmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/widgets/zlitetoastwidget.h"
#include "support/cloudcommand.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "util/account/zdrovaccountutil.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

namespace {

const QString Kept = QStringLiteral("what the user copied before");
const QString Failed = QStringLiteral("Failed to copy link");

/// The status with which the server at the address answers a GET of it, 0 when it does not answer.
int statusOf(const QString &address)
{
    const QUrl url(address);
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port()));
    if (!socket.waitForConnected(test::Patience))
        return 0;
    socket.write("GET " + url.path(QUrl::FullyEncoded).toUtf8() + " HTTP/1.1\r\nHost: " + url.host().toUtf8() + ':'
                 + QByteArray::number(url.port()) + "\r\n\r\n");
    QByteArray answer;
    const bool answered = QTest::qWaitFor(
        [&] {
            answer += socket.readAll();
            return answer.contains("\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
        },
        test::Patience);
    return answered && answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
}

} // namespace

/// Copy Link against the running cloud service: the link that it copies opens the file to its user, and where the
/// service gives no link, the user is told so and the clipboard keeps what it held.
class TestCopyLinkService : public QObject
{
    Q_OBJECT

    std::optional<test::Peer> service;
    std::optional<test::TabbedWindow> window;
    QTemporaryDir folder;

    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        test::writeFile(path, bytes);
        return test::cloudServiceOutput({"put", path});
    }

    bool signIn(const QString &account, const QString &password)
    {
        const QString before = currentAccountIdString();
        int signedIn = -1;
        drovApp->cloudService()->signIn(account, password, false, "test", this,
                                        [&signedIn](int result) { signedIn = result; });
        return QTest::qWaitFor([&] { return signedIn == 0 && currentAccountIdString() != before; }, test::Patience);
    }

    QString toastText() const
    {
        const auto *toast = (*window)->findChild<ZLiteToastWidget *>();
        return toast && toast->isVisible() ? toast->defaultText() : QString();
    }

    /// Chooses Copy Link for the file and waits for its toast; the toast's text.
    QString copyLink(const QString &fileId)
    {
        if (auto *toast = (*window)->findChild<ZLiteToastWidget *>())
            toast->close();
        QGuiApplication::clipboard()->setText(Kept);
        ZDrovCopyLinkMgr::instance()->copyCloudFileLink(nullptr, fileId, QString(), QString());
        return QTest::qWaitFor([this] { return !toastText().isEmpty(); }, test::Patience) ? toastText() : QString();
    }

    /// The link that the clipboard holds below the document's name.
    static QString copiedLink(const QString &name)
    {
        const QString text = QGuiApplication::clipboard()->text();
        const QString head = "[tolvane document] " + name + '\n';
        return text.startsWith(head) ? text.mid(head.size()) : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(test::runCloudService({"account", "add", "bob"}, "other\n"));
        service.emplace("zcloudservice", QStringList{"serve"});
        EVENTUALLY(drovApp->cloudService()->checkLumoRunning());
        window.emplace();
    }

    // Each test starts signed out.
    void init()
    {
        QVERIFY(test::runCloudService({"logout"}));
        EVENTUALLY(currentAccountIdString().isEmpty());
    }

    void cleanupTestCase()
    {
        window.reset();
        test::runCloudService({"quit"});
        service.reset();
    }

    void theCopiedLinkOpensTheFileToWhomTheToastNames()
    {
        QVERIFY(signIn("alice", "secret"));
        const QString id = put("plan.docx", "plan");
        QVERIFY(!id.isEmpty());

        // Sharing is off: the link opens the file to its owner, and to nobody else, as the notice says.
        QCOMPARE(copyLink(id), "The link has been copied and is currently only accessible to you");
        const QString own = copiedLink("plan");
        QVERIFY2(!own.isEmpty(), qPrintable(QGuiApplication::clipboard()->text()));
        QCOMPARE(statusOf(own), 200);
        QVERIFY(signIn("bob", "other"));
        QCOMPARE(statusOf(own), 404);

        // Once sharing is on for anyone, the link opens the file to a reader who is signed out too.
        QVERIFY(signIn("alice", "secret"));
        QVERIFY(test::runCloudService({"share", id, "--range", "anyone", "--permission", "read"}));
        QCOMPARE(copyLink(id), "The link has been copied, currentlyanyoneavailable to view");
        const QString shared = copiedLink("plan");
        QVERIFY(!shared.isEmpty());
        QVERIFY(test::runCloudService({"logout"}));
        QCOMPARE(statusOf(shared), 200);
    }

    // A private folder's document has no link to copy, even for its owner.
    void aPrivateFoldersDocumentIsNotCopied()
    {
        QVERIFY(signIn("alice", "secret"));
        const QString path = folder.filePath("diary.docx");
        test::writeFile(path, "diary");
        const QString id = test::cloudServiceOutput({"put", path, "--secret"});
        QVERIFY(!id.isEmpty());
        QCOMPARE(copyLink(id), "Private folder documents do not allow copying links");
        QCOMPARE(QGuiApplication::clipboard()->text(), Kept);
    }

    // A file that the service does not show the account, as when its owner has turned sharing off or removed it,
    // has no link: Copy Link says that it failed and copies nothing.
    void aFileWithoutALinkSaysSo()
    {
        QVERIFY(signIn("alice", "secret"));
        const QString id = put("notes.docx", "notes");
        QVERIFY(!id.isEmpty());
        QVERIFY(test::runCloudService({"share", id, "--range", "anyone", "--permission", "read", "--off"}));
        QVERIFY(signIn("bob", "other"));
        for (const QString &fileId : {id, QStringLiteral("999999")}) {
            QCOMPARE(copyLink(fileId), Failed);
            QCOMPARE(QGuiApplication::clipboard()->text(), Kept);
        }
    }
};

DROV_APP_TEST_MAIN(TestCopyLinkService, test::ShellApplication)
#include "tst_copylinkservice.moc"
