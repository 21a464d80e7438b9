#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/ipc/zipcchannel.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "dozovov/ipc/zipcserverconnection.h"
#include "dozovov/ipc/zipcservertoclientchannel.h"
#include "dozovov/ipc/zlocalserver.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"
#include "idl/zdrovservices.h"
#include "os/localsocket.h"
#include "os/paths.h"
#include "os/x11/embedding.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "util/system/windowmessage.h"

#include <QDir>

using namespace ardo::zdrov;

namespace {

using Client = zdrovservicesCobClient;
using Done = std::function<void()>;
using Text = const std::string &;

constexpr qint32 TabId = qint32(0x80000007);
constexpr int NoAnswer = 99;

/// What the process has told the shell.
struct Heard : zdrovservicesCobSvNull
{
    void mainWindowAdded(Done, Text, int64_t, int64_t wid, bool, Text) override { windows << wid; }
    void mainWindowDestroyed(Done, Text, int64_t wid) override { windows.removeOne(wid); }
    void subWindowAdded(Done, int64_t wid, int64_t added, Text newTitle, Text, bool, bool, bool) override
    {
        window = wid;
        id = added;
        title = newTitle;
    }
    void subWindowTitleChanged(Done, int64_t, int64_t, Text newTitle) override { title = newTitle; }
    void subWindowDestroyed(Done, Text, int64_t, Text) override { id = 0; }
    void updateBackupRecoverId(Done, int64_t, int64_t, Text fileId, bool) override { recoveryId = fileId; }
    void notFoundDocWhenRecover(Done, int64_t, int32_t docId) override { notFound = docId; }
    void setModal(Done, Text, bool on, bool, int64_t) override { modal = on; }
    void shortcutsActivated(Done, Text key) override { keys << QString::fromStdString(key); }
    void drovMessageBox(Done, int64_t, Text text, int32_t) override { message = QString::fromStdString(text); }
    void applicationDestroyed(Done, Text, bool, Text) override { saidGoodbye = true; }
    void cloudFielStateChanged(Done, Text, const std::map<std::string, std::string> &info) override
    {
        QMap<QString, QString> state;
        for (const auto &[key, value] : info)
            state.insert(QString::fromStdString(key), QString::fromStdString(value));
        cloudStates << state;
    }

    QList<qint64> windows;
    qint64 window = 0;
    qint64 id = 0;
    std::string title;
    std::string recoveryId;
    qint32 notFound = 0;
    bool modal = false;
    QStringList keys;
    QString message;
    bool saidGoodbye = false;
    QList<QMap<QString, QString>> cloudStates;
};

/// The least of a shell: it starts the process and embeds its first window.
class Shell : public ZLocalServer
{
public:
    Shell()
        : ZLocalServer("test.shell")
    {
        QVERIFY(serve());
        host.resize(900, 500);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host, test::Patience));
        process.emplace("zdocument", QStringList{"--app=ardo", "--pipe=test.shell", "--prestart=0"});
        EVENTUALLY(!heard->windows.isEmpty());
        wid = heard->windows.first();
        os::addToSaveSet(wid);
        os::postWindowMessage(wid, WindowMessage::AttachToHost, host.winId(), true);
        BECOMES(os::focusWindow(), os::WindowId(wid));
    }

    int open(const QString &path) { return load(&Client::openFiles, &Client::recv_openFiles, path); }
    int recover(const QString &id) { return load(&Client::recoverDocument, &Client::recv_recoverDocument, id); }

    void askToClose(bool saveChanged = true)
    {
        client->queryCloseSubWindow(expect(&Client::recv_queryCloseSubWindow), heard->id, false, saveChanged, {});
    }

    void awaitPrompt() { EVENTUALLY(heard->modal && os::ownerWindow(os::activeWindow()) == host.winId()); }

    template <typename Read>
    std::function<void(Client *)> expect(Read read)
    {
        m_answer = NoAnswer;
        return [this, read](Client *replied) { m_answer = int((replied->*read)()); };
    }

    int answer()
    {
        return QTest::qWaitFor([this] { return m_answer != NoAnswer; }, test::Patience)
                   ? std::exchange(m_answer, NoAnswer)
                   : NoAnswer;
    }

    const std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::shared_ptr<ZIPCServerConnection> connection;
    std::optional<ZIPCClient<Client>> client;
    QWidget host;
    std::optional<test::Peer> process;
    qint64 wid = 0;

private:
    template <typename Call, typename Read>
    int load(Call call, Read read, const QString &file)
    {
        FileItem item;
        item.id = TabId;
        item.file = file.toStdString();
        (*client.*call)(expect(read), wid, {item}, {});
        return answer();
    }

    std::shared_ptr<ZIPCServerConnection> createConnection(quint32 descriptor) override
    {
        connection = std::make_shared<ZIPCServerConnection>(ZIPCProcessor::create<zdrovservicesAsyncProcessor>(heard),
                                                            descriptor);
        client.emplace(std::make_shared<ZIPCServerToClientChannel>(connection));
        return connection;
    }

    int m_answer = NoAnswer;
};

void type(const QString &text)
{
    test::xdotool({"type", text});
}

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

// The cloud service with alice signed in, as her shell's sign-in leaves it.
class Cloud
{
public:
    Cloud()
    {
        run({"account", "add", "alice"}, "a\n");
        m_service.emplace("zcloudservice", QStringList{"serve"});
        EVENTUALLY(os::LocalSocket::connectToPath(cloudSocket(), 100).isOpen());
        auto channel = std::make_shared<ZIPCClientChannel>();
        QVERIFY(channel->connectToPath(cloudSocket(), test::Patience));
        ZIPCClient<ardo::lumo::lumoCobClient> calls(channel);
        int result = -1;
        calls.signIn([&result](ardo::lumo::lumoCobClient *client) { result = client->recv_signIn(); }, "alice", "a",
                     false, "test");
        EVENTUALLY(result == 0);
    }
    ~Cloud() { run({"quit"}); }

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
        type("two ");
        test::pressKeys("ctrl+s");
        EVENTUALLY(!shell.heard->cloudStates.isEmpty() && shell.heard->cloudStates.last().value("fileState") == "2");
        const QMap<QString, QString> uploaded = shell.heard->cloudStates.last();
        QCOMPARE(shell.heard->cloudStates.first().value("fileState"), QStringLiteral("1"));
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
