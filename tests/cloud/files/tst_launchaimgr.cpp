#include "app/zdrovapplication.h"
#include "cloud/files/zdrovlaunchaimgr.h"
#include "cloud/recordingpage.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/i18n.h"
#include "zrt/product.h"

#include <QDir>
#include <QTemporaryDir>

#include <optional>

namespace {

/// A document page that notes the cloud files that it is asked to open as well, as "cloud 17 77".
class RecordingPage : public test::RecordingPage
{
public:
    using test::RecordingPage::RecordingPage;

    bool openCloudFile(const QMap<QString, QString> &file, ProxyStrategy, ZDrovSubPage *,
                       const QVariantMap &extra) override
    {
        return note("cloud", file.value("fileId"), extra);
    }
};

QString base64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace

class TestLaunchAiMgr : public QObject
{
    Q_OBJECT

    std::optional<test::TabbedWindow> m_window;
    test::FakeAccount m_account;

    static void launch(const QStringList &links) { drovApp->launchAiMgr()->notifyLaunchAiByCmdLine(links); }

private slots:
    void initTestCase()
    {
        drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&m_account));
        test::setSwitches({{"PDFComponent", true}, {"OfdComponent", true}});
    }

    void init()
    {
        m_account.user.clear();
        m_window.emplace();
        for (const auto type : {ZDrovPage::pageArdo, ZDrovPage::pageCalq, ZDrovPage::pageSlyd, ZDrovPage::pageMarrel}) {
            auto *page = new RecordingPage((*m_window)->centralArea(), type);
            (*m_window)->centralArea()->addPage(page);
            page->init({});
        }
        RecordingPage::calls.clear();
        RecordingPage::lastOptions.clear();
    }

    void cleanup() { m_window.reset(); }

    void aQuestionCreatesABlankDocumentOfTheLinksApplication()
    {
        launch({"zalardo://intentioncode=write&question=hello%20you"});
        QCOMPARE(RecordingPage::calls, QStringList{"new 3 "});
        QCOMPARE(RecordingPage::lastOptions.value("intentionCode").toString(), "write");
        QCOMPARE(RecordingPage::lastOptions.value("question").toString(), "hello you");
        QCOMPARE(RecordingPage::lastOptions.value("activeSubPage"), QVariant(true));
        QCOMPARE(RecordingPage::lastOptions.value("isDeepLinkCall"), QVariant(false));
        QCOMPARE(RecordingPage::lastOptions.value("theme").toString(), QString());
    }

    void eachLinkLaunchesInOrder()
    {
        launch({"zalcalq://theme=dark/", "zalslyd://theme=light", "question=q"});
        QCOMPARE(RecordingPage::calls, (QStringList{"new 4 ", "new 5 ", "new 3 "}));
        QCOMPARE(RecordingPage::lastOptions.value("activeSubPage"), QVariant(true));
        QCOMPARE(RecordingPage::lastOptions.value("question").toString(), "q");
    }

    void theApplicationNameIsReadWithoutCase()
    {
        drovApp->launchAiMgr()->cmdLaunchAi({{"appName", "SLYD"}}, false, nullptr);
        QCOMPARE(RecordingPage::calls, QStringList{"new 5 "});
    }

    void aLocalFileOpensWithTheAiFunction()
    {
        launch({"zalardo://ai_func_key=summary&isOpenLocalFile=1&open_position=Radar&isDeepLinkCall=1&localFilePath="
                + base64("/tmp/a b.docx")});
        QCOMPARE(RecordingPage::calls, QStringList{"open 3 /tmp/a b.docx"});
        QCOMPARE(RecordingPage::lastOptions.value("ai_func_key").toString(), "summary");
    }

    void aColdAiFunctionWaitsForTheLoginAndGivesUp()
    {
        launch({"zalardo://ai_func_key=summary&isOpenLocalFile=true&open_position=radar&isDeepLinkCall=true"
                "&localFilePath="
                + base64("/tmp/c.docx")});
        QCOMPARE(RecordingPage::calls, QStringList{"open 3 /tmp/c.docx"});
        QVERIFY(!RecordingPage::lastOptions.contains("ai_func_key"));
        QVERIFY(!RecordingPage::lastOptions.contains("isDeepLinkCall"));
        QVERIFY(test::logText().contains("TOUCHPOINT_COLD defer ai_func_key=summary open_position=radar"));
        QTRY_VERIFY_WITH_TIMEOUT(test::logText().contains("TOUCHPOINT_COLD triggerAi giveUp (not logged in)"), 15000);
        QVERIFY(!test::logText().contains("triggerAi loginReady fire"));
    }

    void aPdfLinkWithoutLocalFileIsACloudDocument()
    {
        launch({"zalpdf://fileid=77&displayname=" + base64("a.pdf")});
        QTRY_COMPARE(RecordingPage::calls, QStringList{"cloud 17 77"});
        RecordingPage::calls.clear();
        launch({"zalpdf://ai_func_key=k&isOpenLocalFile=1&localFilePath=" + base64("/tmp/b.pdf")});
        QCOMPARE(RecordingPage::calls, QStringList{"open 17 /tmp/b.pdf"});
    }

    void aSharedLinkBecomesANewDocumentFromItsDownload_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("linkOpen");
        QTest::newRow("signed in") << true << true;
        QTest::newRow("signed out") << false << true;
        QTest::newRow("link closed") << true << false;
    }
    void aSharedLinkBecomesANewDocumentFromItsDownload()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, linkOpen);
        test::PageServer server;
        const QString download = server.trustedUrl("/raw/9").toString();
        if (linkOpen)
            server.addPage("/api/v5/links/s%2F1", "{}", "application/json");
        server.addPage("/api/v3/office/file/9/download", R"({"download_url":")" + download.toUtf8() + R"("})",
                       "application/json");
        const QString root = server.trustedUrl().toString().chopped(1);
        test::setSwitches({{"Servers", QJsonObject{{"drive", root}, {"nimbra", root}}}});
        // The server stands in for the cloud service's pages.
        test::trustOrigins({root});
        if (signedIn)
            m_account.user = "7";

        launch({"zalardo://ai_func_key=k&isDeepLinkCall=1&fileid=9&sid=s%252F1"});
        if (!signedIn) {
            QCOMPARE(RecordingPage::calls, QStringList{"new 3 "});
            QCOMPARE(server.requests("/api/v5/links/s%2F1"), 0);
            return;
        }
        QVERIFY(RecordingPage::calls.isEmpty());
        if (!linkOpen) {
            EVENTUALLY(server.requests("/api/v5/links/s%2F1") == 1);
            QCoreApplication::processEvents();
            QCOMPARE(server.requests("/api/v3/office/file/9/download"), 0);
            QVERIFY(RecordingPage::calls.isEmpty());
            return;
        }
        QTRY_COMPARE(RecordingPage::calls, QStringList{"new 3 " + download});
        QCOMPARE(RecordingPage::lastOptions.value("templateUrl").toString(), download);
        QCOMPARE(server.requests("/api/v5/links/s%2F1"), 1);
    }

    void uniqueFileNames()
    {
        const QTemporaryDir folder;
        const QString dir = folder.path();
        QCOMPARE(ZDrovLaunchAiMgr::_getUniqueFilePath(dir + "/missing", "a.pptx"), QString());
        QCOMPARE(ZDrovLaunchAiMgr::_getUniqueFilePath(dir, "a.b.pptx"), dir + "/a.b.pptx");
        test::writeFile(dir + "/a.b.pptx", "x");
        QCOMPARE(ZDrovLaunchAiMgr::_getUniqueFilePath(dir, "a.b.pptx"), dir + "/a (2).pptx");
        test::writeFile(dir + "/a (2).pptx", "x");
        QCOMPARE(ZDrovLaunchAiMgr::_getUniqueFilePath(dir, "a.b.pptx"), dir + "/a (3).pptx");
    }

    void aPresentationBesideAMissingFolderIsNotMade()
    {
        launch({"zalslyd://savepath=/nowhere/at/all/x.pptx"});
        // The international interface makes no file beside the path, and creates a blank presentation instead.
        QCOMPARE(RecordingPage::calls, zrt::i18n::internationalUi() ? QStringList{"new 5 "} : QStringList{});
    }
};

DROV_APP_TEST_MAIN(TestLaunchAiMgr, test::ShellApplication)
#include "tst_launchaimgr.moc"
