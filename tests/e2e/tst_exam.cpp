/*
 * Puts the test process in the place of an exam host: it runs a local server, and the shell under
 * test connects to it. The roles then turn round, as the accepted connection carries a client
 * through which the test calls the shell. Answers arrive in callbacks while the test waits in the
 * event loop, so nothing can be asked before the connection exists. The tests compare those
 * answers with the files on disk, and read the shell's memory maps to see which service libraries
 * it has loaded.
 */
#include "dozovov/ipc/zipcprocessor.h"
#include "dozovov/ipc/zipcserverconnection.h"
#include "dozovov/ipc/zipcservertoclientchannel.h"
#include "dozovov/ipc/zlocalserver.h"
#include "exam/examhost.h"
#include "idl/zardoexamservices.h"
#include "os/namedmutex.h"
#include "os/x11/windowmessages.h"
#include "resourcemanagement/host/wiretypes.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

using namespace ardo::exam;
using Client = zardoexamservicesCobClient;

/// What the shell takes for an exam host.
class ExamHost : public ZLocalServer
{
public:
    // Lies outside the results compared below (0, 1 and -1), so a timeout fails the comparison
    // rather than passing for an answer.
    static constexpr qint64 NoAnswer = -1000;

    ExamHost()
        : ZLocalServer(examhost::ServerName)
    {
        // The server has to be up before the broadcast, since a shell that is already running may
        // connect as soon as it hears the message.
        serve();
        os::broadcastWindowMessage(os::registerWindowMessage(examhost::ReadyMessage));
    }

    // Null until a shell has connected; the host keeps ownership, and a later connection replaces
    // the client.
    Client *shell() const { return m_shell.get(); }

    // Turns an asynchronous call into a waiting one: the callback reads the result with the
    // matching recv function, and the wait ends once the value is no longer NoAnswer. Call and
    // receive must belong to the same service method.
    template <typename Call, typename... Arguments>
    qint64 ask(Call call, int64_t (Client::*receive)(), Arguments... arguments)
    {
        // Shared with the callback, so that an answer after the timeout still writes to live
        // memory.
        auto answer = std::make_shared<qint64>(NoAnswer);
        (shell()->*call)([=](Client *client) { *answer = (client->*receive)(); }, wire::encode(arguments)...);
        return QTest::qWaitFor([&] { return *answer != NoAnswer; }, test::Patience) ? *answer : NoAnswer;
    }

    // Without an argument, asks for all open files; otherwise, for those of the given paths that
    // are open. A timeout gives the list "no answer", which can't be confused with an empty one.
    QStringList openFiles(const QStringList &among = {})
    {
        auto answer = std::make_shared<std::optional<wire::List>>();
        if (among.isEmpty())
            shell()->queryAllOpenFiles([=](Client *client) { client->recv_queryAllOpenFiles(answer->emplace()); });
        else
            shell()->queryFilesIsOpen([=](Client *client) { client->recv_queryFilesIsOpen(answer->emplace()); },
                                      wire::encode(among));
        return QTest::qWaitFor([&] { return answer->has_value(); }, test::Patience) ? wire::decode(**answer)
                                                                                    : QStringList("no answer");
    }

protected:
    std::shared_ptr<ZIPCServerConnection> createConnection(quint32 descriptor) override
    {
        // The null handler is enough, because the calls under test go from host to shell.
        auto processor =
            ZIPCProcessor::create<zardoexamservicesAsyncProcessor>(std::make_shared<zardoexamservicesCobSvNull>());
        auto connection = std::make_shared<ZIPCServerConnection>(processor, descriptor);
        m_shell = std::make_unique<ZIPCClient<Client>>(std::make_shared<ZIPCServerToClientChannel>(connection));
        return connection;
    }

private:
    // Being a member, it is constructed before the constructor's body broadcasts that the host is
    // ready.
    os::NamedMutex m_mark{examhost::InstanceMutexes[1]};
    std::unique_ptr<Client> m_shell;
};

class TestExam : public QObject
{
    Q_OBJECT

private slots:
    void hostDrivesTheDocuments_data()
    {
        QTest::addColumn<bool>("hostFirst");
        QTest::newRow("host first") << true;
        QTest::newRow("shell first") << false;
    }

    void hostDrivesTheDocuments()
    {
        QFETCH(bool, hostFirst);
        test::SuiteRun run;
        const QString answers = run.path("answers.docx"), notes = run.path("notes.docx"),
                      backup = run.path("copy.docx");
        test::writeFile(answers, "");
        test::writeFile(notes, "notes");

        // Optional, so that one variable can be filled before or after the shell starts and still
        // last to the end of the test.
        std::optional<ExamHost> host;
        if (hostFirst)
            host.emplace();
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        if (!hostFirst)
            host.emplace();
        E2E_VERIFY(host->shell());

        // This message must stay unanswered, and the calls after it must still get their answers.
        host->shell()->sendMsg([](Client *) { QFAIL("answered"); }, "unheard");
        QCOMPARE(host->ask(&Client::notifyOpenFile, &Client::recv_notifyOpenFile, notes, true), 0);
        QVERIFY(run.await("QPlainTextEdit", "notes"));
        QCOMPARE(host->ask(&Client::notifyOpenFile, &Client::recv_notifyOpenFile, answers, true), 0);
        QVERIFY(run.awaitEditing(QString()));
        QCOMPARE(host->openFiles(), (QStringList{notes, answers}));
        // Notes.docx differs from the open notes.docx in case alone and is not reported, so paths
        // are compared case-sensitively.
        QCOMPARE(host->openFiles({run.path("Notes.docx"), answers}), QStringList{answers});

        run.type("42");
        QVERIFY(run.await("QPlainTextEdit", "42"));
        // A backup writes the unsaved text to the copy and leaves the document's own file empty
        // until the save below.
        QCOMPARE(host->ask(&Client::notifyFileBackup, &Client::recv_notifyFileBackup, answers, backup), 0);
        QCOMPARE(test::readFile(backup), "42");
        QCOMPARE(test::readFile(answers), "");
        QCOMPARE(host->ask(&Client::notifySaveFile, &Client::recv_notifySaveFile, answers), 0);
        QCOMPARE(test::readFile(answers), "42");
        // The copy exists on disk but is not open, so saving it gives 1 and backing it up gives
        // -1.
        QCOMPARE(host->ask(&Client::notifySaveFile, &Client::recv_notifySaveFile, backup), 1);
        QCOMPARE(host->ask(&Client::notifyFileBackup, &Client::recv_notifyFileBackup, backup, answers), -1);

        host->shell()->notifyCloseFiles([](Client *) {}, {notes.toStdString()});
        // The close call's callback carries no result, so its effect is seen by asking for the
        // open files.
        E2E_COMPARE(host->openFiles(), QStringList{answers});

        // The end of an exam does not ask about unsaved work.
        QVERIFY(run.click("QPlainTextEdit"));
        run.type("!");
        QVERIFY(run.await("QPlainTextEdit", "42!"));
        host->shell()->notifyApplicationQuit([](Client *) {});
        QCOMPARE(run.awaitExit(*shell), 0);
        QCOMPARE(test::readFile(answers), "42");
    }

    // A start loads no service's code, the cloud service's included; each comes with the first peer that speaks its
    // service.
    void servicesAreLoadedWhenFirstNeeded()
    {
        test::SuiteRun run;
        test::writeFile(run.path("notes.docx"), "notes");
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        QCOMPARE(mappedServices(shell->processId()), QStringList());

        // The second start exits with 0 while the first shell shows the file, which makes it the
        // peer that brings in the first service library.
        QCOMPARE(run.awaitExit(run.launch({"notes.docx"})), 0);
        QVERIFY(run.await("QPlainTextEdit", "notes"));
        QCOMPARE(mappedServices(shell->processId()), QStringList{"libzdrovservices.so"});

        ExamHost host;
        E2E_VERIFY(host.shell());
        QCOMPARE(host.openFiles(), QStringList{run.path("notes.docx")});
        // The order is that of the list in mappedServices, not of loading: the exam library came
        // second.
        QCOMPARE(mappedServices(shell->processId()), (QStringList{"libzardoexamservices.so", "libzdrovservices.so"}));
    }

    void hostIsNotServedWithoutTheServiceCode()
    {
        test::SuiteRun run;
        run.uninstall("libzardoexamservices.so");
        test::writeFile(run.path("notes.docx"), "notes");
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));

        ExamHost host;
        // Waiting for the log line first shows that the shell has noticed the host, so the null
        // client below means a refusal and not a connection still to come.
        E2E_VERIFY(isLogged("cannot serve the exam host: the exam service's code cannot be loaded"));
        QVERIFY(!host.shell());
        QCOMPARE(run.awaitExit(run.launch({"notes.docx"})), 0);
        QVERIFY(run.await("QPlainTextEdit", "notes"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }

private:
    static QStringList mappedServices(qint64 pid)
    {
        const QByteArray maps = test::readFile(QString("/proc/%1/maps").arg(pid));
        QStringList mapped;
        for (const char *library : {"libzardoexamservices.so", "libzdrovservices.so", "liblumo.so"}) {
            // The slash ties the match to the start of a file name in the mapped path.
            if (maps.contains(QByteArray("/") + library))
                mapped << library;
        }
        return mapped;
    }

    static bool isLogged(const QByteArray &text)
    {
        // Searches from the directory above home downwards, and one log with the text is enough.
        for (QDirIterator logs(QDir::homePath() + "/..", {"ardo.log"}, QDir::Files, QDirIterator::Subdirectories);
             logs.hasNext();) {
            if (test::readFile(logs.next()).contains(text))
                return true;
        }
        return false;
    }
};

DROV_GUI_TEST_MAIN(TestExam)
#include "tst_exam.moc"
