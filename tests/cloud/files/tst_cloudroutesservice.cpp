/*
 * Runs links, launches and downloads of the application against a real cloud service process and
 * checks what arrives at the document pages. The suite starts the service and signs in once, and
 * each test then gets a new window holding a RecordingPage as its writer. Files go in through the
 * service's command line, the application is called through its managers, and the outcome is read
 * from RecordingPage::calls and lastOptions. Those two are static and shared by every such page,
 * so they have to be empty before a test starts. Most outcomes arrive through the event loop,
 * hence the waits in front of the comparisons.
 */
#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "cloud/files/zdrovlaunchaimgr.h"
#include "cloud/recordingpage.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/account/lumorecords.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/cloudcommand.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "util/account/zdrovaccountutil.h"
#include "zrt/product.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <optional>

namespace {

using test::RecordingPage;

/// Takes the answers of generic calls to the service.
class Answers : public QObject
{
    Q_OBJECT

public:
    // One entry per answer in order of arrival. A failed call, or one without a "response" entry,
    // adds {"failed": true}, so a waiter is released by a bad answer too.
    QList<QJsonObject> responses;

public slots:
    void onAnswer(bool ok, const QString &, const ardo::lumo::LumoIpcResult &result)
    {
        // The comparison with end() below has to come before the dereference. Text that is no JSON
        // object becomes an empty object, which differs from the failure mark.
        const auto response = result.resultMap.find("response");
        responses << (ok && response != result.resultMap.end()
                          ? QJsonDocument::fromJson(QByteArray::fromStdString(response->second)).object()
                          : QJsonObject{{"failed", true}});
    }
};

} // namespace

/// The routes that leave the document pages, against the running cloud service and its pages.
class TestCloudRoutesService : public QObject
{
    Q_OBJECT

    std::optional<test::Peer> service;
    // Optional, so that each test can build its window anew and close it while the application
    // keeps running.
    std::optional<test::TabbedWindow> window;
    // Ties the markdown page type to RecordingPage, so that opening a markdown file is recorded
    // like the writer's calls.
    ZDrovPluginWidgetFactoryItem<RecordingPage> m_markdownPages{ZDrovPage::pageMd};
    QTemporaryDir folder;

    // Gives the service a file with these bytes and returns the command's output, which the
    // callers use as the file's id.
    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        test::writeFile(path, bytes);
        return test::cloudServiceOutput({"put", path});
    }

    // Makes the asynchronous call look synchronous by running the event loop until the answer
    // comes or Patience ends. A time-out gives an empty object, whose lookups yield empty strings,
    // so the caller's own comparison fails.
    QJsonObject fileInfo(const QString &fileId)
    {
        Answers answers;
        // The receiver is named by its slot as text, so renaming onAnswer would still compile but
        // leave the call unanswered.
        drovApp->cloudService()->lumoIpcCall(cloudLumoArg("getFileInfoV5", {{"fileId", fileId.toStdString()}}),
                                             &answers, "onAnswer");
        if (!QTest::qWaitFor([&answers] { return !answers.responses.isEmpty(); }, test::Patience))
            return {};
        return answers.responses.first();
    }

    static ardo::lumo::LumoIpcArg cloudLumoArg(const std::string &method,
                                               const std::map<std::string, std::string> &arguments)
    {
        ardo::lumo::LumoIpcArg record;
        record.method = method;
        record.argMap = arguments;
        return record;
    }

private slots:
    void initTestCase()
    {
        // The account has to exist before the sign-in below, which uses the same name.
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        service.emplace("zcloudservice", QStringList{"serve"});
        EVENTUALLY(drovApp->cloudService()->checkLumoRunning());
        // Starts at -1, so the wait for 0 cannot pass before the callback has run.
        int signedIn = -1;
        drovApp->cloudService()->signIn("alice", "secret", false, "test", this,
                                        [&signedIn](int result) { signedIn = result; });
        BECOMES(signedIn, 0);
        EVENTUALLY(!currentAccountIdString().isEmpty());
        // The service records where its pages are once it serves them.
        EVENTUALLY((zrt::zcmc::reload(), !zrt::product::serverUrl("nimbra").isEmpty()));
        QVERIFY(zrt::zcc::setValue(zrt::zcc::commonPerfix() + "zmarkdown/enableardomarkdown", true));
        QVERIFY(zrt::zcc::setValue(zrt::zcc::commonPerfix() + "zmarkdown/enableardocloudmarkdown", true));
    }

    void cleanupTestCase()
    {
        // The window goes first, while the service still runs. The quit command then asks the
        // process to end before its Peer is destroyed.
        window.reset();
        test::runCloudService({"quit"});
        service.reset();
    }

    void init()
    {
        window.emplace();
        auto *writer = new RecordingPage((*window)->centralArea(), ZDrovPage::pageArdo);
        (*window)->centralArea()->addPage(writer);
        // The lists are cleared after this call, so nothing recorded while the page is set up
        // counts in a test's size() == 1.
        writer->init({});
        RecordingPage::calls.clear();
        RecordingPage::lastOptions.clear();
    }

    void cleanup() { window.reset(); }

    void aMarkdownFileOpensFromItsDownloadedCopy()
    {
        const QString id = put("notes.md", "# Plan\n\nfirst & second\n");
        QVERIFY(!id.isEmpty());
        drovApp->cloudFilesMgr()->downloadAndOpen(
            {{"fileid", id}, {"fileName", "notes.md"}, {"appName", "ardo"}, {"csource", "cmdline"}}, nullptr);
        EVENTUALLY(RecordingPage::calls.size() == 1);
        // Takes everything from the third word on, so a path with spaces stays whole: "open 92
        // /x/my notes.md" gives "/x/my notes.md".
        const QString path = RecordingPage::calls[0].section(' ', 2);
        QCOMPARE(RecordingPage::calls[0].section(' ', 0, 1), "open 92");
        QCOMPARE(test::readFile(path), QByteArray("# Plan\n\nfirst & second\n"));
        QCOMPARE(RecordingPage::lastOptions.value("fileId").toString(), id);
        QCOMPARE(RecordingPage::lastOptions.value("isCloudFile"), QVariant(true));
    }

    void aSharedLinkOfTheServiceBecomesANewDocument()
    {
        const QString id = put("brief.docx", "brief");
        QVERIFY(test::runCloudService({"share", id, "--range", "anyone", "--permission", "read"}));
        const QString linkUrl = fileInfo(id)["fileinfo"].toObject()["link_url"].toString();
        const QString linkId = linkUrl.section('/', -1);
        QVERIFY(!linkId.isEmpty());

        drovApp->launchAiMgr()->notifyLaunchAiByCmdLine(
            {"zalardo://ai_func_key=write&isDeepLinkCall=1&fileid=" + id + "&sid=" + linkId});
        EVENTUALLY(RecordingPage::calls.size() == 1);
        const QString download = RecordingPage::lastOptions.value("templateUrl").toString();
        QVERIFY(download.endsWith("/raw/" + id));
        QCOMPARE(RecordingPage::calls[0], "new 3 " + download);

        // Once the link is off, its address answers no more and nothing is made; a later launch of an open link
        // is made alone.
        QVERIFY(test::runCloudService({"share", id, "--range", "anyone", "--permission", "read", "--off"}));
        const QString other = put("other.docx", "other");
        QVERIFY(test::runCloudService({"share", other, "--range", "anyone", "--permission", "read"}));
        const QString otherLink = fileInfo(other)["fileinfo"].toObject()["link_url"].toString().section('/', -1);
        RecordingPage::calls.clear();
        // The closed link stands first in the same launch, so the arrival of the second document
        // also shows that the refused one does not stop the rest of the list.
        drovApp->launchAiMgr()->notifyLaunchAiByCmdLine(
            {"zalardo://ai_func_key=write&isDeepLinkCall=1&fileid=" + id + "&sid=" + linkId,
             "zalardo://ai_func_key=write&isDeepLinkCall=1&fileid=" + other + "&sid=" + otherLink});
        EVENTUALLY(!RecordingPage::calls.isEmpty());
        // The address differs from the first download in its last part alone, so ".../raw/A"
        // becomes ".../raw/B".
        QCOMPARE(RecordingPage::calls, QStringList{"new 3 " + download.section('/', 0, -2) + '/' + other});
    }

    void aColdAiFunctionFiresOnTheDocumentPageOnceSignedIn()
    {
        auto *page = new ZDrovArdoPage((*window)->centralArea(), ZDrovPage::pageArdo);
        (*window)->centralArea()->addPage(page);
        page->init({});
        drovApp->launchAiMgr()->notifyLaunchAiByCmdLine(
            {"zalardo://ai_func_key=summary&isOpenLocalFile=1&open_position=file_radar&isDeepLinkCall=1&localFilePath="
             + QString::fromLatin1(QByteArray("/tmp/c.docx").toBase64())});
        // Compared without a wait, so the file has to be opened within the launch call itself,
        // while the AI function follows later. The path travels as "L3RtcC9jLmRvY3g=", whose
        // closing "=" must survive the splitting into keys and values.
        QCOMPARE(RecordingPage::calls, QStringList{"open 3 /tmp/c.docx"});
        QVERIFY(!RecordingPage::lastOptions.contains("ai_func_key"));
        // The function leaves no recorded call here, so the log is what shows that it fired.
        EVENTUALLY(test::logText().contains("TOUCHPOINT_COLD triggerAi loginReady fire"));
        QVERIFY(test::logText().contains(QRegularExpression("loginReady fire t=\\d+ open_position=file_radar "
                                                            "ai_func_key=summary")));
        QVERIFY(test::logText().contains("trigger ai entry"));
        QVERIFY(!test::logText().contains("TOUCHPOINT_COLD triggerAi giveUp"));
    }

    void callsThatTheServiceDoesNotServeGoOneWay()
    {
        drovApp->cloudFilesMgr()->downloadAndOpen3rdCloud({{"fileName", "archive.zip"}, {"fileId", "5"}}, nullptr);
        drovApp->cloudFilesMgr()->notifyAiCanvasSessionHostStarted();
        // They are answered by nobody, and the channel goes on serving.
        const QString id = put("after.docx", "x");
        // A full round trip through the same proxy shows that the two calls before it did not
        // block the channel. It also lets the event loop run before the check that no page was
        // opened.
        QCOMPARE(fileInfo(id)["fileinfo"].toObject()["fname"].toString(), "after.docx");
        QVERIFY(RecordingPage::calls.isEmpty());
    }
};

// The moc output is included below because the Q_OBJECT classes are defined in this source file
// and not in a header.
DROV_APP_TEST_MAIN(TestCloudRoutesService, test::ShellApplication)
#include "tst_cloudroutesservice.moc"
