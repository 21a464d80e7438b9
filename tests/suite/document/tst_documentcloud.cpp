#include "documentshell.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/ipc/zipcchannel.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "files/backupstore.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"
#include "os/localsocket.h"
#include "os/paths.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "suite/cloudservice/serviceclient.h"
#include "support/cloudrelay.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "util/system/windowmessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>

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
        signIn();
    }
    ~Cloud() { run({"quit"}); }

    void signIn()
    {
        auto channel = std::make_shared<ZIPCClientChannel>();
        QVERIFY(channel->connectToPath(cloudSocket(), test::Patience));
        ZIPCClient<ardo::lumo::lumoCobClient> calls(channel);
        int result = -1;
        calls.signIn([&result](ardo::lumo::lumoCobClient *client) { result = client->recv_signIn(); }, "alice", "a",
                     true, "test");
        EVENTUALLY(result == 0);
    }

    void killHard() { m_service->killHard(); }
    bool signal(int number) { return test::signalProcess(*m_service, number); }

    void serve()
    {
        m_service.emplace("zcloudservice", QStringList{"serve"});
        EVENTUALLY(os::LocalSocket::connectToPath(cloudSocket(), 100).isOpen());
    }

    /// Serves as a service does on a busy machine, where its socket is there half a second before it listens; false
    /// when no tracer is at hand to hold it there.
    bool serveListeningLate()
    {
        const QString tracer = QStandardPaths::findExecutable("strace");
        if (tracer.isEmpty())
            return false;
        m_service.emplace(tracer,
                          QStringList{"-f", "-o", "/dev/null", "-e", "inject=listen:delay_enter=500000",
                                      QDir(QCoreApplication::applicationDirPath()).filePath("zcloudservice"), "serve"});
        return true;
    }

private:
    std::optional<test::Peer> m_service;
};

// Downloads the current version of the cloud file \a fileId into its copy, as a shell of the account has the service
// download it, so that the service knows the version that the copy holds; the copy's path, empty when that failed.
QString downloadedCopy(const QString &fileId)
{
    test::cloud::Client client;
    return client.connect() ? QString::fromStdString(test::cloud::downloadedCopy(client, fileId.toStdString()))
                            : QString();
}

// The text of version \a version of the cloud file \a id, as the service stored it.
QByteArray storedVersion(const QString &id, int version)
{
    return test::readFile(QStringLiteral("%1/cloud/store/%2/v%3").arg(os::dataDir(), id).arg(version));
}

// Has \a shell's document stored in the cloud; the id of its cloud file once stored, empty when it was not.
QString uploadedToCloud(Shell &shell)
{
    shell.client->docUploadToCloud([](Client *) {}, shell.heard->id);
    const auto &states = shell.heard->cloudStates;
    const bool stored =
        QTest::qWaitFor([&] { return !states.isEmpty() && states.last().value("fileState") == "2"; }, test::Patience);
    return stored ? states.last().value("fileId") : QString();
}

// Writes \a text to the local document \a local and has an earlier process, gone by the time this returns, store it
// in the cloud; the id of its cloud file, empty when it was not stored.
QString storedByAnEarlierProcess(const QString &local, const QByteArray &text)
{
    test::writeFile(local, text);
    Shell first;
    if (!QTest::qCompare(first.open(local), 0, "first.open(local)", "0", __FILE__, __LINE__))
        return QString();
    return uploadedToCloud(first);
}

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
        const QString id = put("c.txt");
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
        QCOMPARE(storedVersion(id, 2), test::readFile(copy));

        // Changes that are not saved yet are told too.
        type("three");
        EVENTUALLY(shell.heard->cloudStates.last().value("isModify") == "1");
        QCOMPARE(shell.heard->cloudStates.last().value("fileState"), QStringLiteral("2"));
    }

    // The shell forgets a copy's state when its window closes, so a copy opened again is told again.
    void aCloudFileOpenedAgainIsToldAgain()
    {
        Cloud cloud;
        const QString id = put("r.txt");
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
        const QString id = put("k.txt");
        QVERIFY(id.toLongLong() > 0);
        const QString copy = QStringLiteral("%1/1/%2/k.txt").arg(dozovov::cloudCacheRoot(), id);
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        test::writeFile(copy, "one");
        const auto stored = [&](int version) { return storedVersion(id, version); };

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

    // Another machine stores a version of a cloud file while a document here holds changes of the version before,
    // live or brought back from a backup. Each way to save asks before the save goes over that version while the
    // service answers; one that the service does not answer, being held up or away, saves on this computer and the
    // service stores nothing of it over that version, says why, and the next save asks. Told to, the save replaces it.
    void aSaveAsksBeforeItGoesOverAnotherMachinesVersion_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("recovered");
        QTest::addColumn<QString>("service");
        QTest::newRow("Ctrl+S") << "ctrl+s" << false << "answers";
        QTest::newRow("the shell's Save") << "shell" << false << "answers";
        QTest::newRow("the close prompt's Save") << "close" << false << "answers";
        QTest::newRow("Save As onto its own file") << "save as" << false << "answers";
        QTest::newRow("Ctrl+S, recovered") << "ctrl+s" << true << "answers";
        QTest::newRow("Ctrl+S, held up") << "ctrl+s" << false << "held up";
        QTest::newRow("Ctrl+S, away") << "ctrl+s" << false << "away";
        QTest::newRow("Ctrl+S, recovered, held up") << "ctrl+s" << true << "held up";
        QTest::newRow("Ctrl+S, recovered, away") << "ctrl+s" << true << "away";
        QTest::newRow("the close prompt's Save, away") << "close" << false << "away";
    }
    void aSaveAsksBeforeItGoesOverAnotherMachinesVersion()
    {
        QFETCH(QString, route);
        QFETCH(bool, recovered);
        QFETCH(QString, service);
        const QString question = QStringLiteral("A newer version of “v.txt” is in the cloud");
        const QByteArray mine = "mine one";
        Cloud cloud;
        const QString id = put("v.txt");
        const QString copy = downloadedCopy(id);
        QVERIFY(!copy.isEmpty());
        const auto versions = [&] {
            return QDir(QStringLiteral("%1/cloud/store/%2").arg(os::dataDir(), id)).entryList(QDir::Files, QDir::Name);
        };
        const auto stored = [&](int version) { return storedVersion(id, version); };

        std::optional<Shell> shell;
        if (recovered) {
            Shell before;
            QCOMPARE(before.open(copy), 0);
            EVENTUALLY(!before.heard->cloudStates.isEmpty());
            type("mine ");
            const auto backedUp = [&] {
                const QString backup = BackupStore("ardo").find(copy);
                return !backup.isEmpty() && test::readFile(backup) == mine;
            };
            EVENTUALLY(backedUp());
            before.connection->close();
            QCOMPARE(before.process->awaitExit(), 0);
        }
        shell.emplace();
        QCOMPARE(recovered ? shell->recover(copy) : shell->open(copy), 0);
        EVENTUALLY(!shell->heard->cloudStates.isEmpty());
        if (!recovered)
            type("mine ");
        const QString elsewhere = m_folder->filePath("elsewhere.txt");
        test::writeFile(elsewhere, "theirs");
        QCOMPARE(run({"put", elsewhere, "--version-of", id}), QStringLiteral("2"));
        if (service == "held up")
            QVERIFY(cloud.signal(SIGSTOP));
        else if (service == "away")
            cloud.killHard();

        const auto save = [&] {
            if (route == "ctrl+s") {
                test::pressKeys("ctrl+s");
            } else if (route == "shell") {
                shell->client->docSave([](Client *) {}, shell->heard->id);
            } else if (route == "save as") {
                shell->client->docSaveAs2([](Client *) {}, shell->heard->id, copy.toStdString());
            } else {
                shell->askToClose(true);
                EVENTUALLY(os::windowTitle(os::activeWindow()) == QStringLiteral("Save changes to “v.txt”?"));
                test::pressKeys("Return");
            }
        };
        const auto awaitQuestion = [&] {
            EVENTUALLY(shell->heard->modal && os::windowTitle(os::activeWindow()) == question);
        };

        if (service == "answers") {
            save();
            awaitQuestion();
            // A window manager may hand the keyboard to the host's window itself while the question stands, as it
            // passes it on from a window that has just closed: the question takes it back.
            QVERIFY(os::setFocusWindow(shell->host.winId()));
            EVENTUALLY(os::windowTitle(os::activeWindow()) == question
                       && os::windowTitle(os::topLevelWindow(os::focusWindow())) == question);
            test::savePicture(test::grabScreen(), "cloud-version-question");
            test::pressKeys("Escape");
            if (route == "close")
                QCOMPARE(shell->answer(), -1);
            EVENTUALLY(!shell->heard->modal);
            // The window manager hands the keyboard back from the closed question in its own time: keys pressed
            // before then reach no window.
            EVENTUALLY(os::isSameOrInside(os::focusWindow(), os::WindowId(shell->wid)));
            QCOMPARE(test::readFile(copy), QByteArray("one"));
            QCOMPARE(versions(), QStringList({"v1", "v2"}));
        } else {
            save();
            // After the wait for the service, the text is saved on this computer all the same.
            EVENTUALLY(test::readFile(copy) == mine);
            if (route == "close")
                QCOMPARE(shell->answer(), 0);
            if (service == "held up")
                QVERIFY(cloud.signal(SIGCONT));
            else
                cloud.serve();
            EVENTUALLY(shell->heard->cloudStates.last().value("fileState") == "3");
            QVERIFY(shell->heard->cloudStates.last().value("errorMessage").contains("was not stored in the cloud"));
            QCOMPARE(versions(), QStringList({"v1", "v2"}));
            QCOMPARE(stored(2), QByteArray("theirs"));
            if (route == "close")
                return;
        }

        save();
        awaitQuestion();
        test::pressKeys("alt+r");
        if (route == "close")
            QCOMPARE(shell->answer(), 0);
        EVENTUALLY(stored(3) == mine);
        QCOMPARE(test::readFile(copy), mine);
        QCOMPARE(stored(2), QByteArray("theirs"));
        EVENTUALLY(shell->heard->cloudStates.last().value("fileState") == "2");
    }

    // While a save waits for a service that is held up, the window takes what comes: typing goes into the save, and
    // another Ctrl+S, the shell's Save and its Save As onto the document's own file, however its path is written, are
    // that save. A later save does not wait again for a service that has left the question unanswered. The shell's
    // close that comes while a save waits closes the tab once the text is saved, and a service lost meanwhile is
    // waited for no longer.
    void whatComesWhileASaveWaitsForTheServiceFollowsIt()
    {
        // Well within the 2 seconds that a save waits for the service.
        constexpr qint64 NoWaitMs = 1000;
        Cloud cloud;
        const QString id = put("h.txt");
        const QString copy = downloadedCopy(id);
        QVERIFY(!copy.isEmpty());
        Shell shell;
        QCOMPARE(shell.open(copy), 0);
        EVENTUALLY(!shell.heard->cloudStates.isEmpty());
        const auto waiting = [&] {
            shell.client->queryMainWindowHasSubDialogShow(shell.expect(&Client::recv_queryMainWindowHasSubDialogShow),
                                                          shell.wid);
            return shell.answer() == 1 && !shell.heard->modal;
        };

        type("mine ");
        QVERIFY(cloud.signal(SIGSTOP));
        test::pressKeys("ctrl+s");
        EVENTUALLY(waiting());
        test::pressKeys("ctrl+s");
        shell.client->docSave([](Client *) {}, shell.heard->id);
        type("more ");
        int savedAs = NoAnswer;
        const QString spelled = QFileInfo(copy).path() + QStringLiteral("/./") + QFileInfo(copy).fileName();
        shell.client->saveAs([&savedAs](Client *replied) { savedAs = replied->recv_saveAs(); }, shell.heard->id,
                             spelled.toStdString());
        EVENTUALLY(savedAs != NoAnswer);
        QCOMPARE(savedAs, 1);
        QCOMPARE(test::readFile(copy), QByteArray("mine more one"));
        EVENTUALLY(!waiting());
        QCOMPARE(shell.heard->saves, 1);

        type("last ");
        QElapsedTimer quick;
        quick.start();
        test::pressKeys("ctrl+s");
        EVENTUALLY(test::readFile(copy) == "mine more last one");
        QVERIFY2(quick.elapsed() < NoWaitMs, qPrintable(QString::number(quick.elapsed())));
        EVENTUALLY(shell.heard->saves == 2);

        QVERIFY(cloud.signal(SIGCONT));
        EVENTUALLY(shell.heard->cloudStates.last().value("fileState") == "2"
                   && shell.heard->cloudStates.last().value("fileVersion") == "2");
        QVERIFY(cloud.signal(SIGSTOP));
        type("end ");
        test::pressKeys("ctrl+s");
        EVENTUALLY(waiting());
        shell.askToClose(true);
        QElapsedTimer lost;
        lost.start();
        cloud.killHard();
        QCOMPARE(shell.answer(), 0);
        QVERIFY2(lost.elapsed() < NoWaitMs, qPrintable(QString::number(lost.elapsed())));
        QCOMPARE(test::readFile(copy), QByteArray("mine more last end one"));
        QCOMPARE(shell.heard->saves, 3);
        EVENTUALLY(shell.heard->id == 0);
        cloud.serve();
    }

    // A request of the shell's that comes together with its Save, which waits for a service that is held up, is
    // answered at once, not at the next beat of what the wait watches.
    void whatComesWithASaveThatWaitsForTheServiceIsAnsweredAtOnce()
    {
        // Well before the wait is named above the text, at 150 ms, which is what would serve it otherwise.
        constexpr qint64 AtOnceMs = 75;
        Cloud cloud;
        const QString copy = downloadedCopy(put("w.txt"));
        QVERIFY(!copy.isEmpty());
        Shell shell;
        QCOMPARE(shell.open(copy), 0);
        EVENTUALLY(!shell.heard->cloudStates.isEmpty());
        type("mine ");
        BECOMES(shell.heard->title, "w.txt *");
        QVERIFY(cloud.signal(SIGSTOP));
        QElapsedTimer asked;
        asked.start();
        qint64 answeredAfter = -1;
        shell.client->docSave([](Client *) {}, shell.heard->id);
        shell.client->queryMainWindowHasSubDialogShow([&](Client *) { answeredAfter = asked.elapsed(); }, shell.wid);
        EVENTUALLY(answeredAfter >= 0);
        QVERIFY(cloud.signal(SIGCONT));
        QVERIFY2(answeredAfter < AtOnceMs, qPrintable(QString::number(answeredAfter)));
        EVENTUALLY(test::readFile(copy) == "mine one");
    }

    // The process is told to quit while a save waits for a held-up service, of a document whose cloud file another
    // machine has given a newer version: it asks nothing and ends, the file as it was and the changes in its backup.
    void aProcessThatQuitsWhileASaveWaitsAsksNothing()
    {
        Cloud cloud;
        const QString id = put("z.txt");
        const QString copy = downloadedCopy(id);
        QVERIFY(!copy.isEmpty());
        Shell shell;
        QCOMPARE(shell.open(copy), 0);
        EVENTUALLY(!shell.heard->cloudStates.isEmpty());
        type("mine ");
        const QString elsewhere = m_folder->filePath("elsewhere.txt");
        test::writeFile(elsewhere, "theirs");
        QCOMPARE(run({"put", elsewhere, "--version-of", id}), QStringLiteral("2"));
        // Saved while the service is held up, the text stays on this computer, and the document learns of the newer
        // version.
        QVERIFY(cloud.signal(SIGSTOP));
        test::pressKeys("ctrl+s");
        EVENTUALLY(test::readFile(copy) == "mine one");
        QVERIFY(cloud.signal(SIGCONT));
        EVENTUALLY(shell.heard->cloudStates.last().value("fileState") == "3");

        type("more ");
        QVERIFY(cloud.signal(SIGSTOP));
        test::pressKeys("ctrl+s");
        EVENTUALLY([&] {
            shell.client->queryMainWindowHasSubDialogShow(shell.expect(&Client::recv_queryMainWindowHasSubDialogShow),
                                                          shell.wid);
            return shell.answer() == 1;
        }());
        shell.client->queryQuit([](Client *) {});
        QCOMPARE(shell.process->awaitExit(), 0);
        QCOMPARE(shell.heard->modals, 0);
        QCOMPARE(test::readFile(copy), QByteArray("mine one"));
        QCOMPARE(test::readFile(BackupStore("ardo").find(copy)), QByteArray("mine more one"));
        QVERIFY(cloud.signal(SIGCONT));
    }

    // A local document stored in the cloud saves twice while the service is held up, which is then killed before it
    // answers, after the second save or before it, while no service runs: the upload is asked again of the service
    // that comes back, which stores the text as the next version, and the save after that is stored too, unasked.
    void aLocalDocumentsUnansweredUploadIsAskedAgain_data()
    {
        QTest::addColumn<bool>("killedBetween");
        QTest::newRow("killed after the saves") << false;
        QTest::newRow("killed between them") << true;
    }
    void aLocalDocumentsUnansweredUploadIsAskedAgain()
    {
        QFETCH(bool, killedBetween);
        Cloud cloud;
        const QString local = m_folder->filePath("q.txt");
        test::writeFile(local, "one");
        Shell shell;
        QCOMPARE(shell.open(local), 0);
        const QString id = uploadedToCloud(shell);
        QVERIFY(!id.isEmpty());
        const auto stored = [&](int version) { return storedVersion(id, version); };

        QVERIFY(cloud.signal(SIGSTOP));
        type("mine ");
        test::pressKeys("ctrl+s");
        EVENTUALLY(test::readFile(local) == "mine one");
        type("more ");
        // Saved at once, before the document looks again at the upload that the lost connection left unanswered.
        if (killedBetween)
            cloud.killHard();
        test::pressKeys("ctrl+s");
        EVENTUALLY(test::readFile(local) == "mine more one");
        if (!killedBetween)
            cloud.killHard();
        cloud.serve();
        EVENTUALLY(stored(2) == "mine more one");
        EVENTUALLY(shell.heard->cloudStates.last().value("fileState") == "2");

        type("last ");
        test::pressKeys("ctrl+s");
        EVENTUALLY(stored(3) == "mine more last one");
        EVENTUALLY(shell.heard->cloudStates.last().value("fileState") == "2");
        QVERIFY(!shell.heard->modal);
    }

    // A local document stored in the cloud, whose cloud file another machine gives a newer version: its first save
    // asks before it goes over that version while the service answers, and Cancel leaves the file and the cloud as
    // they were. One that the service does not answer, as it is away, is kept on this computer and not stored over
    // that version, its state says why, and the save after asks. Told to, the save replaces that version.
    void aLocalDocumentsSaveAsksBeforeItGoesOverAnotherMachinesVersion_data()
    {
        QTest::addColumn<bool>("away");
        QTest::newRow("the service answers") << false;
        QTest::newRow("the service is away") << true;
    }
    void aLocalDocumentsSaveAsksBeforeItGoesOverAnotherMachinesVersion()
    {
        QFETCH(bool, away);
        const QString question = QStringLiteral("A newer version of “u.txt” is in the cloud");
        Cloud cloud;
        const QString local = m_folder->filePath("u.txt");
        test::writeFile(local, "one");
        Shell shell;
        QCOMPARE(shell.open(local), 0);
        const QString id = uploadedToCloud(shell);
        QVERIFY(!id.isEmpty());
        const auto stored = [&](int version) { return storedVersion(id, version); };
        QCOMPARE(stored(1), QByteArray("one"));
        const QString elsewhere = m_folder->filePath("elsewhere.txt");
        test::writeFile(elsewhere, "theirs");
        QCOMPARE(run({"put", elsewhere, "--version-of", id}), QStringLiteral("2"));
        const auto awaitQuestion = [&] {
            EVENTUALLY(shell.heard->modal && os::windowTitle(os::activeWindow()) == question);
        };

        type("mine ");
        if (away) {
            cloud.killHard();
            test::pressKeys("ctrl+s");
            EVENTUALLY(test::readFile(local) == "mine one");
            cloud.serve();
            EVENTUALLY(shell.heard->cloudStates.last().value("fileState") == "3");
            QVERIFY(
                shell.heard->cloudStates.last().value("errorMessage").contains("u.txt was not stored in the cloud"));
        } else {
            test::pressKeys("ctrl+s");
            awaitQuestion();
            test::pressKeys("Escape");
            EVENTUALLY(!shell.heard->modal);
            QCOMPARE(test::readFile(local), QByteArray("one"));
        }
        QVERIFY(stored(3).isEmpty());

        test::pressKeys("ctrl+s");
        awaitQuestion();
        test::pressKeys("alt+r");
        EVENTUALLY(stored(3) == "mine one");
        QCOMPARE(stored(2), QByteArray("theirs"));
        EVENTUALLY(shell.heard->cloudStates.last().value("fileState") == "2");
    }

    // An OFD document, whose upload the shell asks for, learns the version of its cloud file that it was opened at, so
    // that changes brought back from its backup after another machine stored a newer version ask at their first save.
    // Each save tells the shell the version that it began from, which the shell's request names: the one opened, or
    // the newer one that the user chose to replace.
    void anOfdDocumentTellsTheShellWhatItsSaveBeganFrom()
    {
        const QString question = QStringLiteral("A newer version of “p.ofd” is in the cloud");
        Cloud cloud;
        const QString id = put("p.ofd");
        const QString copy = downloadedCopy(id);
        QVERIFY(!copy.isEmpty());
        {
            Shell before(QStringLiteral("ofd"));
            QCOMPARE(before.open(copy), 0);
            type("mine ");
            const auto backedUp = [&] {
                const QString backup = BackupStore("ofd").find(copy);
                const std::optional<FileBase> base = BackupStore::baseOf(backup);
                return !backup.isEmpty() && test::readFile(backup) == "mine one" && base && base->cloudVersion == 1;
            };
            EVENTUALLY(backedUp());
            before.connection->close();
            QCOMPARE(before.process->awaitExit(), 0);
        }
        const QString elsewhere = m_folder->filePath("elsewhere.txt");
        test::writeFile(elsewhere, "theirs");
        QCOMPARE(run({"put", elsewhere, "--version-of", id}), QStringLiteral("2"));

        Shell shell(QStringLiteral("ofd"));
        QCOMPARE(shell.recover(copy), 0);
        const auto awaitQuestion = [&] {
            EVENTUALLY(shell.heard->modal && os::windowTitle(os::activeWindow()) == question);
        };
        test::pressKeys("ctrl+s");
        awaitQuestion();
        test::pressKeys("Escape");
        EVENTUALLY(!shell.heard->modal);
        QCOMPARE(test::readFile(copy), QByteArray("one"));
        QCOMPARE(shell.heard->saves, 0);

        test::pressKeys("ctrl+s");
        awaitQuestion();
        test::pressKeys("alt+r");
        EVENTUALLY(shell.heard->savedFrom == QList<qint64>{2});
        EVENTUALLY(storedVersion(id, 3) == "mine one");

        // The document learns the version that its save became: a save while the service is away names it.
        type("more ");
        const auto learnt = [&] {
            const std::optional<FileBase> base = BackupStore::baseOf(BackupStore("ofd").find(copy));
            return base && base->cloudVersion == 3;
        };
        EVENTUALLY(learnt());
        cloud.killHard();
        test::pressKeys("ctrl+s");
        EVENTUALLY(test::readFile(copy).contains("more"));
        EVENTUALLY(shell.heard->savedFrom == QList<qint64>({2, 3}));
        cloud.serve();
        QCOMPARE(storedVersion(id, 2), QByteArray("theirs"));
    }

    // The shell asks again for the upload of a local document whose save the cloud stored, after another machine
    // stored a newer version: the save is not said to be kept out, as it is stored.
    void aStoredSaveOfALocalDocumentAskedAgainIsStillStored()
    {
        Cloud cloud;
        const QString local = m_folder->filePath("t.txt");
        test::writeFile(local, "one");
        Shell shell;
        QCOMPARE(shell.open(local), 0);
        const QString id = uploadedToCloud(shell);
        QVERIFY(!id.isEmpty());
        type("mine ");
        test::pressKeys("ctrl+s");
        EVENTUALLY(storedVersion(id, 2) == "mine one");
        EVENTUALLY(shell.heard->cloudStates.last().value("fileState") == "2");
        const QString elsewhere = m_folder->filePath("elsewhere.txt");
        test::writeFile(elsewhere, "theirs");
        QCOMPARE(run({"put", elsewhere, "--version-of", id}), QStringLiteral("3"));

        const int told = int(shell.heard->cloudStates.size());
        shell.client->docCloudUploadRightNow([](Client *) {}, shell.heard->id);
        EVENTUALLY(shell.heard->cloudStates.size() > told + 1
                   && shell.heard->cloudStates.last().value("fileState") == "2");
        for (int i = told; i < shell.heard->cloudStates.size(); ++i)
            QCOMPARE(shell.heard->cloudStates.at(i).value("errorMessage"), QString());
    }

    // A local document stored in the cloud that a new process opens again, as after a crash, a restart or from
    // another shell, is still kept in the cloud: it tells its cloud file as it opens, or once the service is back for a
    // save, and its saves go up as that file's next versions.
    void aLocalDocumentOpenedAgainIsStillKeptInTheCloud_data()
    {
        QTest::addColumn<bool>("away");
        QTest::newRow("the service is there as it opens") << false;
        QTest::newRow("the service is back for its save") << true;
    }
    void aLocalDocumentOpenedAgainIsStillKeptInTheCloud()
    {
        QFETCH(bool, away);
        Cloud cloud;
        const QString local = m_folder->filePath("k.txt");
        const QString id = storedByAnEarlierProcess(local, "one");
        QVERIFY(!id.isEmpty());
        if (away)
            cloud.killHard();
        Shell again;
        QCOMPARE(again.open(local), 0);
        const auto &states = again.heard->cloudStates;
        if (away) {
            cloud.serve();
        } else {
            EVENTUALLY(!states.isEmpty() && states.last().value("fileState") == "2");
            QCOMPARE(states.last().value("fileId"), id);
        }
        type("mine ");
        test::pressKeys("ctrl+s");
        EVENTUALLY(storedVersion(id, 2) == "mine one");
        EVENTUALLY(!states.isEmpty() && states.last().value("fileState") == "2" && states.last().value("fileId") == id);
    }

    // The copy of an older version, which the service knows as its cloud file's, is neither that file nor a local
    // document kept in the cloud: opened and saved, it tells no cloud state and stores no version.
    // A local document stored in the cloud that a new process opens again while the service cannot tell of it, being
    // away or signed out, saves on this computer: signed out, the user learns why; once the service is back or alice
    // signs in, the save goes up as its cloud file's next version without another.
    void aLocalDocumentSavedWhileTheCloudCannotTellGoesUpLater_data()
    {
        QTest::addColumn<bool>("away");
        QTest::addColumn<bool>("listensLate");
        QTest::newRow("the service is away") << true << false;
        // Its socket appears before it listens: a document that is turned away then asks again.
        QTest::newRow("the service is away and listens late") << true << true;
        QTest::newRow("nobody is signed in") << false << false;
    }
    void aLocalDocumentSavedWhileTheCloudCannotTellGoesUpLater()
    {
        QFETCH(bool, away);
        QFETCH(bool, listensLate);
        Cloud cloud;
        const QString local = m_folder->filePath("s.txt");
        const QString id = storedByAnEarlierProcess(local, "one");
        QVERIFY(!id.isEmpty());
        if (away)
            cloud.killHard();
        else
            run({"logout"});
        Shell again;
        QCOMPARE(again.open(local), 0);
        const auto &states = again.heard->cloudStates;
        type("mine ");
        test::pressKeys("ctrl+s");
        EVENTUALLY(test::readFile(local) == "mine one");
        if (!away) {
            EVENTUALLY(!states.isEmpty() && states.last().value("fileState") == "3");
            QVERIFY2(states.last().value("errorMessage").contains("Nobody is signed in"),
                     qPrintable(states.last().value("errorMessage")));
        }
        QTest::qWait(300);
        QCOMPARE(storedVersion(id, 2), QByteArray());

        if (listensLate && !cloud.serveListeningLate())
            QSKIP("No tracer is at hand to hold the service before it listens");
        else if (away && !listensLate)
            cloud.serve();
        else if (!away)
            cloud.signIn();
        EVENTUALLY(storedVersion(id, 2) == "mine one");
        EVENTUALLY(!states.isEmpty() && states.last().value("fileState") == "2" && states.last().value("fileId") == id);
    }

    // While the service runs, a local file that it does not keep is asked about as it opens, and its saves ask nothing
    // more.
    void theSavesOfALocalFileAskTheServiceNothing()
    {
        Cloud cloud;
        test::Relay relay;
        QVERIFY(relay.takeOver(cloudSocket()));
        const QString local = m_folder->filePath("p.txt");
        test::writeFile(local, "p");
        Shell shell;
        QCOMPARE(shell.open(local), 0);
        EVENTUALLY(relay.count("getFileState") == 1);
        for (int save = 1; save <= 3; ++save) {
            type("x");
            test::pressKeys("ctrl+s");
            EVENTUALLY(test::readFile(local) == QByteArray(save, 'x') + "p");
        }
        QTest::qWait(500);
        QCOMPARE(relay.count("getFileState"), 1);
        QVERIFY(shell.heard->cloudStates.isEmpty());
    }

    void anOlderVersionsCopyIsNotTheCloudFile()
    {
        Cloud cloud;
        const QString id = put("o.txt");
        QVERIFY(id.toLongLong() > 0);
        const QString copy = QStringLiteral("%1/1/%2/v1/o.txt").arg(dozovov::cloudCacheRoot(), id);
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        test::writeFile(copy, "one");

        Shell shell;
        QCOMPARE(shell.open(copy), 0);
        QTest::qWait(500);
        QVERIFY(shell.heard->cloudStates.isEmpty());
        type("x");
        test::pressKeys("ctrl+s");
        EVENTUALLY(test::readFile(copy) != "one");
        QTest::qWait(500);
        QVERIFY(shell.heard->cloudStates.isEmpty());
        QCOMPARE(storedVersion(id, 2), QByteArray());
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
    // Puts a file of that name that holds "one" in the cloud, and gives its id there.
    QString put(const QString &name) const
    {
        const QString local = m_folder->filePath(name);
        test::writeFile(local, "one");
        return run({"put", local});
    }

    std::optional<QTemporaryDir> m_folder;
};

DROV_APP_TEST_MAIN(TestDocumentCloud, ZCoreApplication)
#include "tst_documentcloud.moc"
