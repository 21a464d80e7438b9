/*
 * Checks which answers ZExamServicesClientHandler gives for a save and a backup when the document
 * process replies to a call with an exception. The test stands in for that process: a Writer page
 * starts one, and the test then connects to the pipe in its place, with a processor that refuses
 * one chosen method. Each data row names the method, sends a save and then a backup through the
 * handler, and compares the collected answers. Window and connection are set up once for all rows,
 * so a row resets only the refused name and the answer lists.
 */
#include "resourcemanagement/process/standinprocess.h"

#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "exam/zardoexamclientprocess.h"
#include "exam/zexamservicesclienthandler_p.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/eventually.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

using namespace ardo::zdrov;

void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

namespace {

constexpr auto Writer = ZDrovPage::pageArdo;

// Compared at each dispatch, so a row can change it while the same processor stays connected.
std::string refusedMethod;

/// Answers one method with an exception, and all others with success.
class RefusingProcessor : public zdrovservicesAsyncProcessor
{
public:
    using zdrovservicesAsyncProcessor::zdrovservicesAsyncProcessor;
    using Protocol = apache::thrift::protocol::TProtocol;

    void dispatchCall(std::function<void(bool)> done, Protocol *in, Protocol *out, const std::string &method,
                      int32_t sequence) override
    {
        // The generated Thrift code answers a name it has no entry for with an exception, under
        // the same sequence number, so the caller gets a proper reply and not a lost connection.
        zdrovservicesAsyncProcessor::dispatchCall(done, in, out, method == refusedMethod ? "unknown" : method,
                                                  sequence);
    }
};

} // namespace

class TestExamRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::installDocumentProgram();
        test::writeFile(m_path, "");
        m_window.emplace();
        ZDrovPage *page = (*m_window)->centralArea()->addPage(Writer);
        QVERIFY(page->openFiles({m_path}, {}, ZDrovPage::ActivateLast, nullptr, {}, true));
        BECOMES(process()->status(), ZDrovClientProcessProxy::StatusStarting);

        // The processor is set before connecting, so that the first call to arrive finds one to
        // answer it.
        m_channel->setServiceProcessor(
            ZIPCProcessor::create<RefusingProcessor>(std::make_shared<zdrovservicesCobSvNull>()));
        QVERIFY(m_channel->connectToServer(test::processManager()->getPipeToken(), test::Patience));
        // Connecting alone is not enough: the wait below ends once the host has a client for
        // Writer, which the handler's requests need.
        m_shell.applicationConnected([](auto *) {}, "ardo", {});
        EVENTUALLY(ZDrovProcessHost::getGoodCobClient(Writer));
    }

    void cleanupTestCase()
    {
        test::killProcess(process());
        m_channel->disconnectFromServer();
        BECOMES(process()->status(), ZDrovClientProcessProxy::StatusNone);
        m_window.reset();
    }

    // Success is 0 for both requests, but failure is 1 for a save and -1 for a backup. Refusing
    // activeSubWindow fails the save and leaves the backup at 0.
    void exceptionOfTheDocumentProcessIsAFailure_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QList<qint64>>("saveAnswers");
        QTest::addColumn<QList<qint64>>("backupAnswers");
        QTest::newRow("none") << "" << QList<qint64>{0} << QList<qint64>{0};
        QTest::newRow("activation") << "activeSubWindow" << QList<qint64>{1} << QList<qint64>{0};
        QTest::newRow("save") << "docSave" << QList<qint64>{1} << QList<qint64>{0};
        QTest::newRow("backup") << "docBackup" << QList<qint64>{0} << QList<qint64>{-1};
    }

    void exceptionOfTheDocumentProcessIsAFailure()
    {
        QFETCH(QString, refused);
        refusedMethod = refused.toStdString();
        m_saveAnswers.clear();
        m_backupAnswers.clear();

        m_handler.notifySaveFile([this](int64_t answer) { m_saveAnswers << answer; }, m_path.toStdString());
        EVENTUALLY(!m_saveAnswers.isEmpty());
        m_handler.notifyFileBackup([this](int64_t answer) { m_backupAnswers << answer; }, m_path.toStdString(), "copy");
        EVENTUALLY(!m_backupAnswers.isEmpty());
        QTEST(m_saveAnswers, "saveAnswers");
        QTEST(m_backupAnswers, "backupAnswers");
    }

private:
    static ZDrovClientProcessProxy *process() { return test::processManager()->getClientProcessProxy(Writer); }

    const QString m_path = QDir::home().filePath("answers.docx");
    std::optional<test::TabbedWindow> m_window;
    const std::shared_ptr<ZIPCClientChannel> m_channel = std::make_shared<ZIPCClientChannel>();
    ZIPCClient<zdrovservicesCobClient> m_shell{m_channel};
    ZArdoExamClientProcess m_client;
    // Holds the address of m_client, so it is declared after it and destroyed before it.
    ZExamServicesClientHandler m_handler{&m_client};
    QList<qint64> m_saveAnswers;
    QList<qint64> m_backupAnswers;
};

DROV_APP_TEST_MAIN(TestExamRequests, test::ShellApplication)
#include "tst_examrequests.moc"
