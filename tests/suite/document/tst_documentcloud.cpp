#include "documentshell.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/ipc/zipcchannel.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"
#include "os/localsocket.h"
#include "os/paths.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "util/system/windowmessage.h"

#include <QDir>

#include <algorithm>

using namespace ardo::zdrov;
using namespace test::document;

namespace {

QString cloudSocket()
{
    return os::runtimeDir() + QStringLiteral("/cloudservice.socket");
}

QString run(const QStringList &arguments, const QByteArray &input = {})
{
    test::Peer peer("zcloudservice", arguments);
    peer.write(input);
    peer.closeWriteChannel();
    peer.awaitExit();
    return QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
}

// The cloud service with alice signed in, as her shell's sign-in leaves it: kept signed in, so that the login outlives
// a killed service.
class Cloud
{
public:
    Cloud()
    {
        run({"account", "add", "alice"}, "a\n");
        serve();
        auto channel = std::make_shared<ZIPCClientChannel>();
        QVERIFY(channel->connectToPath(cloudSocket(), test::Patience));
        ZIPCClient<ardo::lumo::lumoCobClient> calls(channel);
        int result = -1;
        calls.signIn([&result](ardo::lumo::lumoCobClient *client) { result = client->recv_signIn(); }, "alice", "a",
                     true, "test");
        EVENTUALLY(result == 0);
    }
    ~Cloud() { run({"quit"}); }

    void killHard() { m_service->killHard(); }

    void serve()
    {
        m_service.emplace("zcloudservice", QStringList{"serve"});
        EVENTUALLY(os::LocalSocket::connectToPath(cloudSocket(), 100).isOpen());
    }

private:
    std::optional<test::Peer> m_service;
};

} // namespace

class TestDocumentCloud : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(os::dataDir() + QStringLiteral("/cloud")).removeRecursively();
        m_folder.emplace();
    }

    void aSavedCloudFileIsUploaded()
    {
        Cloud cloud;
        const QString local = m_folder->filePath("c.txt");
        test::writeFile(local, "one");
        const QString id = run({"put", local});
        QVERIFY(id.toLongLong() > 0);
        // The shell's download has put the copy in place.
        const QString copy = QStringLiteral("%1/1/%2/c.txt").arg(dozovov::cloudCacheRoot(), id);
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        test::writeFile(copy, "one");

        Shell shell;
        QCOMPARE(shell.open(copy), 0);
        // Before any save the opened copy is known as the cloud's, uploaded.
        EVENTUALLY(!shell.heard->cloudStates.isEmpty());
        const QMap<QString, QString> opened = shell.heard->cloudStates.first();
        QCOMPARE(opened.value("fileState"), QStringLiteral("2"));
        QCOMPARE(opened.value("fileId"), id);
        QCOMPARE(opened.value("fileVersion"), QStringLiteral("1"));
        QCOMPARE(opened.value("cloudDisplayPath"), QStringLiteral("My Documents\\c.txt"));
        QCOMPARE(opened.value("isModify"), QStringLiteral("0"));
        type("two ");
        test::pressKeys("ctrl+s");
        EVENTUALLY(shell.heard->cloudStates.last().value("fileState") == "2"
                   && shell.heard->cloudStates.last().value("fileVersion") == "2");
        const QMap<QString, QString> uploaded = shell.heard->cloudStates.last();
        // While it uploads, the state tells where the file lies in the cloud and how much goes up.
        const auto firstUpload = std::find_if(shell.heard->cloudStates.cbegin(), shell.heard->cloudStates.cend(),
                                              [](const auto &state) { return state.value("fileState") == "1"; });
        QVERIFY(firstUpload != shell.heard->cloudStates.cend());
        const QMap<QString, QString> uploading = *firstUpload;
        QCOMPARE(uploading.value("fileState"), QStringLiteral("1"));
        QCOMPARE(uploading.value("cloudDisplayPath"), QStringLiteral("My Documents\\c.txt"));
        QCOMPARE(uploading.value("fileSize"), QString::number(QFileInfo(copy).size()));
        QCOMPARE(uploaded.value("fileId"), id);
        QCOMPARE(uploaded.value("fileVersion"), QStringLiteral("2"));
        QCOMPARE(uploaded.value("cloudDisplayPath"), QStringLiteral("My Documents\\c.txt"));
        QCOMPARE(uploaded.value("isModify"), QStringLiteral("0"));
        QCOMPARE(test::readFile(QStringLiteral("%1/cloud/store/%2/v2").arg(os::dataDir(), id)), test::readFile(copy));

        // Changes that are not saved yet are told too.
        type("three");
        EVENTUALLY(shell.heard->cloudStates.last().value("isModify") == "1");
        QCOMPARE(shell.heard->cloudStates.last().value("fileState"), QStringLiteral("2"));
    }

    // The shell forgets a copy's state when its window closes, so a copy opened again is told again.
    void aCloudFileOpenedAgainIsToldAgain()
    {
        Cloud cloud;
        const QString local = m_folder->filePath("r.txt");
        test::writeFile(local, "one");
        const QString id = run({"put", local});
        QVERIFY(id.toLongLong() > 0);
        const QString copy = QStringLiteral("%1/1/%2/r.txt").arg(dozovov::cloudCacheRoot(), id);
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        test::writeFile(copy, "one");

        Shell shell;
        QCOMPARE(shell.open(copy), 0);
        EVENTUALLY(!shell.heard->cloudStates.isEmpty());
        shell.askToClose(false);
        QCOMPARE(shell.answer(), 0);
        const int told = int(shell.heard->cloudStates.size());
        QCOMPARE(shell.open(copy), 0);
        EVENTUALLY(shell.heard->cloudStates.size() > told);
        QCOMPARE(shell.heard->cloudStates.last().value("fileId"), id);
        QCOMPARE(shell.heard->cloudStates.last().value("fileState"), QStringLiteral("2"));
    }

    // The service is killed under an open cloud document and started again, as the shell does on its next need: each
    // save after that becomes the new service's next version, with the typed words.
    void aSaveAfterTheServiceCameBackIsUploaded()
    {
        Cloud cloud;
        const QString local = m_folder->filePath("k.txt");
        test::writeFile(local, "one");
        const QString id = run({"put", local});
        QVERIFY(id.toLongLong() > 0);
        const QString copy = QStringLiteral("%1/1/%2/k.txt").arg(dozovov::cloudCacheRoot(), id);
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        test::writeFile(copy, "one");
        const auto stored = [&](int version) {
            return test::readFile(QStringLiteral("%1/cloud/store/%2/v%3").arg(os::dataDir(), id).arg(version));
        };

        Shell shell;
        QCOMPARE(shell.open(copy), 0);
        EVENTUALLY(!shell.heard->cloudStates.isEmpty());
        for (int version = 2; version <= 3; ++version) {
            cloud.killHard();
            cloud.serve();
            test::pressKeys("ctrl+End");
            type(QStringLiteral(" %1").arg(version));
            test::pressKeys("ctrl+s");
            EVENTUALLY(!stored(version).isEmpty());
            QCOMPARE(stored(version), test::readFile(copy));
            QVERIFY(stored(version).endsWith(QByteArray(" ") + QByteArray::number(version)));
            EVENTUALLY(shell.heard->cloudStates.last().value("fileState") == "2"
                       && shell.heard->cloudStates.last().value("fileVersion") == QString::number(version));
        }
    }

    void withoutTheServiceASaveWaits()
    {
        const QString copy = QStringLiteral("%1/1/5/w.txt").arg(dozovov::cloudCacheRoot());
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        test::writeFile(copy, "w");
        Shell shell;
        QCOMPARE(shell.open(copy), 0);
        type("x");
        test::pressKeys("ctrl+s");
        EVENTUALLY(!shell.heard->cloudStates.isEmpty() && shell.heard->cloudStates.last().value("fileState") == "4");
        QCOMPARE(shell.heard->cloudStates.last().value("fileId"), QStringLiteral("5"));
    }

    void aLocalFileIsNotTheCloud()
    {
        const QString local = m_folder->filePath("l.txt");
        test::writeFile(local, "l");
        Shell shell;
        QCOMPARE(shell.open(local), 0);
        type("x");
        test::pressKeys("ctrl+s");
        EVENTUALLY(test::readFile(local) != "l");
        QTest::qWait(500);
        QVERIFY(shell.heard->cloudStates.isEmpty());
    }

private:
    std::optional<QTemporaryDir> m_folder;
};

DROV_APP_TEST_MAIN(TestDocumentCloud, ZCoreApplication)
#include "tst_documentcloud.moc"
