/*
 * Follows cloud files down the routes that end outside the usual document pages, and watches each
 * exit with a recorder. A fake channel stores the calls to the cloud service in calls,
 * MarkdownPage stores what it should open, the opener stores links meant for other programs, and
 * Apps stores the plugin apps that were started. The service never answers by itself: a test looks
 * up a recorded call and replies through answer(). initTestCase() installs the channel, login and
 * opener once, and init() empties the shared records before each run.
 */
#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "os/opener.h"
#include "pages/model/zdrovsubpages.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/dialoganswers.h"
#include "support/files.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/widgets/zdrovtoast.h"
#include "zrt/zcc.h"

#include <QDir>

using test::SentCall;
using Values = std::map<std::string, std::string>;

namespace {

// The value that type() returns for a page made as ZDrovPage::pageArdo: the tab test below adds
// such a page and counts it with this constant.
constexpr int WriterPage = 3;

// The arguments of one openFiles() call.
struct MarkdownOpen
{
    QStringList files;
    QVariantMap options;
};
// Kept outside the page because the tests never hold a pointer to the page that the manager brings
// up. init() clears it.
QList<MarkdownOpen> markdownOpens;

/// The markdown page, which keeps what it is asked to open.
class MarkdownPage : public ZDrovPage
{
public:
    using ZDrovPage::ZDrovPage;

    WidgetType type() const override { return pageMd; }
    QString getPageTitle() const override { return "Markdown"; }
    // Reports success without loading anything, so the manager sees a file that opened.
    bool openFiles(const QStringList &files, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                   const QVariantMap &options, bool) override
    {
        markdownOpens << MarkdownOpen{files, options};
        return true;
    }
};

int pagesOfType(const test::TabbedWindow &window, int type)
{
    int count = 0;
    // Each comparison adds 0 or 1.
    for (int i = 0; i < window->centralArea()->pageCount(); ++i)
        count += window->centralArea()->pageAt(i)->type() == type;
    return count;
}

// Gives the text of the last toast found below the window, or a null string when there is none, so
// a test can also check that no toast came up.
QString toastText(const test::TabbedWindow &window)
{
    const QList<ZDrovToast *> toasts = window->findChildren<ZDrovToast *>();
    return toasts.isEmpty() ? QString() : toasts.last()->defaultText();
}

/// A local copy in the cloud service's cache, as its downloads leave them.
QString cacheCopy(const QString &fileId, const QString &name)
{
    // The folder "7" is the userID that initTestCase() signs in with, so id "41" and "notes.md"
    // give <root>/7/41/notes.md. The two must stay in step, as a copy outside the cache is
    // refused.
    const QString path = dozovov::cloudCacheRoot() + "/7/" + fileId + '/' + name;
    test::writeFile(path, "# notes\n");
    return path;
}

/// An app platform that keeps the apps that it is asked to run.
class Apps : public ZAppMgr, public ZAppRunner
{
public:
    // The interface asks for a changeable runner from a const method. The cast is well defined
    // because the object itself is not const: AppsApplication holds it as a mutable member.
    ZAppRunner *getAppRunner() const override { return const_cast<Apps *>(this); }
    bool isLoaded() const override { return true; }
    void setupIconLoader() override {}
    QIcon bindIconColor(const QIcon &icon, const QString &) const override { return icon; }
    // Writes one entry to each list, so the same index in runs and switches belongs to the same
    // start. An entry of runs reads like "whiteboard ohos_open_local_file".
    bool runApp(const QString &appId, std::shared_ptr<ZAppContext> context, QObject *, int) override
    {
        runs << appId + ' ' + context->source;
        switches << context->switches;
        return true;
    }

    QStringList runs;
    QList<QVariantMap> switches;
};

// Puts the recording platform in place of the real one, so plugin files start no app.
class AppsApplication : public test::ShellApplication
{
public:
    using test::ShellApplication::ShellApplication;

    ZAppMgr *getAppMgr() const override { return &apps; }

    // mutable, since getAppMgr() is const but hands out a pointer through which the records are
    // filled.
    mutable Apps apps;
};

Apps &apps()
{
    // The cast holds only because the main macro at the end creates an AppsApplication. Change the
    // class there and this must change too.
    return static_cast<AppsApplication *>(drovApp)->apps;
}

} // namespace

/// The routes of cloud files that no document page of the suite opens: the markdown page, the cloud launcher and the
/// cloud module's downloads of other providers' files.
class TestCloudOtherRoutes : public QObject
{
    Q_OBJECT

    QVector<SentCall> calls;
    // Links passed to the opener, in the order of their arrival.
    QStringList opened;
    // Ties MarkdownPage to pageMd, so that a markdown file the manager opens ends up in
    // markdownOpens.
    ZDrovPluginWidgetFactoryItem<MarkdownPage> m_markdownPages{ZDrovPage::pageMd};

    QVector<SentCall> sent(const QString &method) const { return test::callsTo(calls, method); }

    /// The one-way generic calls of that cloud-module method, in order.
    QVector<ardo::lumo::LumoIpcArg> lumoCalls(const std::string &method) const
    {
        // Generic calls share the one channel method "lumoIpcCall", and the real name sits in the
        // record. Hence two filters: first by channel method, then by record.method.
        QVector<ardo::lumo::LumoIpcArg> found;
        for (const SentCall &call : sent("lumoIpcCall")) {
            const auto record = call.as<ardo::lumo::LumoIpcArg>();
            if (record.method == method)
                found << record;
        }
        return found;
    }

    // Replies to a recorded call by invoking the receiver's slot by name; the argument types must
    // match that slot or the invocation fails. The connection is direct, so the receiver has dealt
    // with the reply when this returns. A failed QVERIFY leaves only this helper, and the calling
    // test goes on.
    static void answer(const SentCall &call, bool ok, const Values &values)
    {
        QVERIFY(call.receiver);
        ardo::lumo::ZRpcResponse response;
        response.values = values;
        QVERIFY(QMetaObject::invokeMethod(call.receiver, call.slot.toLatin1().constData(), Qt::DirectConnection,
                                          Q_ARG(bool, ok), Q_ARG(QString, call.id),
                                          Q_ARG(ardo::lumo::ZRpcResponse, response)));
    }

    /// Starts a markdown download and has the service accept it with the copy at \a cachePath.
    void startMarkdownDownload(const QString &fileKey, const QString &cachePath)
    {
        // The file key is a parameter because requests spell it both "fileId" and "fileid".
        drovApp->cloudFilesMgr()->downloadAndOpen(
            {{fileKey, "42"}, {"fileName", "notes.md"}, {"appName", "ardo"}, {"csource", "cmdline"}}, nullptr);
        const QVector<SentCall> starts = sent("startFileDownTask");
        QCOMPARE(starts.size(), 1);
        // The first string of the record begins with the file id, up to the first colon.
        QCOMPARE(starts[0].record.toStringList().value(0).section(':', 0, 0), "42");
        // The task id given here comes back in the progress replies, where it is the key "t42" and
        // the prefix of "t42_error_code".
        answer(starts[0], true,
               {{"taskid", "t42"}, {"fileCachePath", cachePath.toStdString()}, {"error_code", "0"}, {"fver", "1"}});
    }

    // The progress query is sent some time after the download was accepted, so this waits for one
    // and answers the latest. A test that answers twice has to clear calls in between, or the
    // second answer would go to the old query.
    void answerProgress(const Values &values)
    {
        QVERIFY(QTest::qWaitFor([this] { return !sent("getAllDowningFileProgress").isEmpty(); }));
        answer(sent("getAllDowningFileProgress").last(), true, values);
    }

private slots:
    void initTestCase()
    {
        // The channel writes to the member calls and is put in place before the login, so whatever
        // the login may send is recorded as well.
        drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        ZLumoIpcLoginCache login;
        login.userID = "7";
        login.isLogined = true;
        drovApp->cloudService()->setLoginInfo(login);
        QVERIFY(zrt::zcc::setValue(zrt::zcc::commonPerfix() + "zmarkdown/enableardomarkdown", true));
        QVERIFY(zrt::zcc::setValue(zrt::zcc::commonPerfix() + "zmarkdown/enableardocloudmarkdown", true));
        // Returns true, so the caller takes the link as opened while no program starts.
        // invokeMethod() hands the text to the thread of the test object; if the opener is called
        // from another thread the entry arrives later, which is why the tests wait for opened with
        // QTRY_COMPARE.
        os::setOpener([this](const QString &target) {
            QMetaObject::invokeMethod(this, [this, target] { opened << target; });
            return true;
        });
    }

    // The opener has captured this, so it must be gone before the test object is.
    void cleanupTestCase() { os::setOpener({}); }

    // Qt Test calls this before every test and every data row, so counts such as "one start" refer
    // to the current run alone.
    void init()
    {
        markdownOpens.clear();
        calls.clear();
        opened.clear();
    }

    // The request names a copy that exists in the cache. The page must open it during the call
    // itself, marked as a cloud file, and without a download task.
    void aCachedMarkdownCopyOpensWithoutDownload()
    {
        const test::TabbedWindow window;
        const QString copy = cacheCopy("41", "notes.md");
        drovApp->cloudFilesMgr()->downloadAndOpen({{"fileid", "41"},
                                                   {"fileName", "notes.md"},
                                                   {"appName", "ardo"},
                                                   {"csource", "cmdline"},
                                                   {"cachePath", copy}},
                                                  nullptr);
        QCOMPARE(markdownOpens.size(), 1);
        QCOMPARE(markdownOpens[0].files, QStringList{copy});
        QCOMPARE(markdownOpens[0].options.value("isCloudFile"), QVariant(true));
        QCOMPARE(markdownOpens[0].options.value("fileId").toString(), "41");
        QVERIFY(sent("startFileDownTask").isEmpty());
    }

    // Either spelling of the key must start the download, and the page gets the id as "fileId" in
    // both cases.
    void aMarkdownDownloadOpensThePageWhenItEnds_data()
    {
        QTest::addColumn<QString>("fileKey");
        QTest::newRow("fileId") << "fileId";
        QTest::newRow("only fileid") << "fileid";
    }
    void aMarkdownDownloadOpensThePageWhenItEnds()
    {
        QFETCH(QString, fileKey);
        const test::TabbedWindow window;
        const QString copy = cacheCopy("42", "notes.md");
        startMarkdownDownload(fileKey, copy);
        // 50 is a download still under way, so the page has to wait.
        answerProgress({{"t42", "50"}, {"t42_error_code", "0"}});
        QVERIFY(markdownOpens.isEmpty());
        // Drops the answered query, so that the next answerProgress() waits for a fresh one.
        calls.clear();
        // The service leaves the whole download beside the copy, for the shell to put in place.
        test::writeFile(copy + ".t42.part", "# notes, as the cloud has them\n");
        // -1 together with error code 0 ends the download well. The part file, named after the
        // copy and the task id, has to exist by now, because this reply makes the shell put it in
        // place of the copy. The changed text read back below proves the replacement.
        answerProgress({{"t42", "-1"}, {"t42_error_code", "0"}});
        QCOMPARE(markdownOpens.size(), 1);
        QCOMPARE(markdownOpens[0].files, QStringList{copy});
        QCOMPARE(test::readFile(copy), QByteArray("# notes, as the cloud has them\n"));
        QCOMPARE(markdownOpens[0].options.value("fileId").toString(), "42");
        QCOMPARE(toastText(window), QString());
    }

    // Two ways to fail at the end of a download: the service reports an error for a copy in the
    // cache, or it reports none but names a path outside the cache. The second shows that error
    // code 0 alone is not enough.
    void aFailedMarkdownDownloadShowsTheToast_data()
    {
        QTest::addColumn<bool>("inCache");
        QTest::addColumn<QString>("errorCode");
        QTest::newRow("error code") << true << "-1";
        QTest::newRow("copy outside the cache") << false << "0";
    }
    void aFailedMarkdownDownloadShowsTheToast()
    {
        QFETCH(bool, inCache);
        QFETCH(QString, errorCode);
        const test::TabbedWindow window;
        const QString elsewhere = QDir::temp().filePath("notes.md");
        test::writeFile(elsewhere, "x");
        startMarkdownDownload("fileId", inCache ? cacheCopy("42", "notes.md") : elsewhere);
        answerProgress({{"t42", "-1"}, {"t42_error_code", errorCode.toStdString()}});
        QTRY_COMPARE(toastText(window), "Failed to open \"notes.md\"");
        QVERIFY(markdownOpens.isEmpty());
        // A failure notice that comes up at once and stays for three seconds.
        const ZDrovToast *toast = window->findChildren<ZDrovToast *>().last();
        QCOMPARE(toast->messageType(), ZLiteToastWidget::ErrorMessage);
        QCOMPARE(toast->showUpDuration(), 100);
        QCOMPARE(toast->showStayDuration(), 3000);
    }

    // With neither an id nor a cached copy there is nothing to ask the service for. The toast is
    // there when the call returns, hence the plain QCOMPARE.
    void aMarkdownFileThatCannotBeFetchedFailsAtOnce()
    {
        const test::TabbedWindow window;
        drovApp->cloudFilesMgr()->downloadAndOpen(
            {{"fileName", "notes.md"}, {"appName", "ardo"}, {"csource", "cmdline"}}, nullptr);
        QCOMPARE(toastText(window), "Failed to open \"notes.md\"");
        QVERIFY(sent("startFileDownTask").isEmpty());
    }

    void filesThatNoPageTakesGoToTheCloudLauncher()
    {
        // The id and the code hold characters with a meaning in links, so they appear escaped:
        // "9&x=1" as 9%26x%3D1 and "c#1" as c%231. The latter also shows that intentionCode wins
        // over intentioncode. Values that the request lacks are written as empty parameters.
        drovApp->cloudFilesMgr()->downloadAndOpen({{"fileid", "9&x=1"},
                                                   {"fileName", "a.zip"},
                                                   {"intentioncode", "c"},
                                                   {"intentionCode", "c#1"},
                                                   {"extendParam", QVariantMap{{"a", 1}, {"b", "x"}}}},
                                                  nullptr);
        // The map becomes "a=1&b=x&" in key order, with an "&" after every pair. These 8 bytes
        // take 11 characters in the URL alphabet once the padding is left off, so no "=", "+" or
        // "/" gets into the link.
        const QString extend = QString::fromLatin1(
            QByteArray("a=1&b=x&").toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        QTRY_COMPARE(opened, QStringList{"duzevad:////type=open&fileid=9%26x%3D1&intentioncode=c%231&open_position="
                                         "&ai_func_key=&extendParam="
                                         + extend + "/"});
    }

    void theDocumentCentreEditionOpensThroughItsLink()
    {
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0x40000"}}}});
        drovApp->cloudFilesMgr()->downloadAndOpen(
            {{"fileid", "f1"}, {"fileName", "a.zip"}, {"requestKey", "r/1"}, {"isDeepLinkCall", true}}, nullptr);
        // Put back before the checks, since a failing check leaves the function and the flags
        // would stay on for later tests.
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0"}}}});
        QTRY_COMPARE(opened, QStringList{"dizoradidozi:////type=open&fileid=f1&requestKey=r%2F1/"});
        // The link that was run goes into the suite's common log.
        const QByteArray log = test::readFile(QFileInfo(ZxLoggerLite::filePath()).dir().filePath("zallog.log"));
        // The whole log is the failure message, so a changed wording can be seen at once.
        QVERIFY2(
            log.contains("[zdrovane] ZDrovCloudFilesMgr::_openWithOtherProgram: "
                         "func:_openWithOtherProgram:cmdLine:dizoradidozi:////type=open&fileid=f1&requestKey=r%2F1/\n"),
            log.constData());
    }

    // Neither a zip nor a pom file gets a page here; both go to the cloud module, in the order of
    // the calls. The arguments become strings: the number 12 turns into "12", and a nested map,
    // which has no text form, stays as an empty string under its key.
    void otherProvidersFilesThatNoPageTakesGoToTheCloudModule()
    {
        const test::TabbedWindow window;
        drovApp->cloudFilesMgr()->downloadAndOpen3rdCloud(
            {{"fileName", "archive.zip"}, {"fileId", "5"}, {"fileSize", 12}, {"nested", QVariantMap{{"a", 1}}}},
            nullptr);
        drovApp->cloudFilesMgr()->downloadAndOpen3rdCloud({{"fileName", "flow.pom"}, {"fileId", "6"}}, nullptr);
        const QVector<ardo::lumo::LumoIpcArg> downloads = lumoCalls("downloadOtherCloudFile");
        QCOMPARE(downloads.size(), 2);
        QCOMPARE(downloads[0].nameSpace, std::string());
        const std::map<std::string, std::string> expected{
            {"fileName", "archive.zip"}, {"fileId", "5"}, {"fileSize", "12"}, {"nested", ""}};
        QVERIFY(downloads[0].argMap == expected);
        QCOMPARE(downloads[1].argMap.at("fileName"), std::string("flow.pom"));
        QCOMPARE(pagesOfType(window, WriterPage), 0);
        // Nothing waits for an answer.
        for (const SentCall &call : sent("lumoIpcCall"))
            QVERIFY(!call.receiver);
    }

    // No tab shows this path, so the route does two things: it adds the writer page and still
    // leaves the download to the cloud module.
    void anOtherProvidersDocumentWithoutTabAddsItsPageAndGoesToTheCloudModule()
    {
        const test::TabbedWindow window;
        drovApp->cloudFilesMgr()->downloadAndOpen3rdCloud(
            {{"fileName", "report.docx"}, {"cachePath", "/nowhere/report.docx"}}, window.get());
        QCOMPARE(pagesOfType(window, WriterPage), 1);
        QCOMPARE(lumoCalls("downloadOtherCloudFile").size(), 1);
    }

    void anOtherProvidersDocumentOpenInATabBringsTheTabForward()
    {
        const test::TabbedWindow window;
        auto *page = qobject_cast<ZDrovArdoPage *>(window->centralArea()->addPage(ZDrovPage::pageArdo));
        QVERIFY(page);
        const QString path = QDir::temp().filePath("report.docx");
        // Two tabs with different paths, so that the right one has to be found by its path and not
        // by being the only one.
        auto *other = new ZDrovArdoSubPage(page->subPages(), 0);
        other->setDocumentID(ZDrovArdoPage::nextDocumentID());
        other->setDocPath(QDir::temp().filePath("other.docx"));
        auto *shown = new ZDrovArdoSubPage(page->subPages(), 0);
        shown->setDocumentID(ZDrovArdoPage::nextDocumentID());
        shown->setDocPath(path);
        // A tab has to be in the list of its page and in that of the window. ActivateNone keeps
        // the adding from changing the current tab.
        for (ZDrovArdoSubPage *subPage : {shown, other}) {
            page->subPages()->addSubPage(subPage);
            window->centralArea()->subPages()->addSubPage(subPage, ZDrovPage::ActivateNone, nullptr);
        }
        // The wrong tab is brought to the front first; otherwise the test would pass even if
        // nothing were activated. The check that follows confirms this starting point.
        other->activate(QString(), true);
        QCOMPARE(window->centralArea()->subPages()->currentSubPage(), other);

        drovApp->cloudFilesMgr()->downloadAndOpen3rdCloud({{"fileName", "report.docx"}, {"cachePath", path}},
                                                          window.get());
        QCOMPARE(window->centralArea()->subPages()->currentSubPage(), shown);
        QCOMPARE(pagesOfType(window, WriterPage), 1);
        QVERIFY(lumoCalls("downloadOtherCloudFile").isEmpty());
    }

    // The page knows its process by the id of the window it contains. A request with that id plus
    // one belongs to another process and must be ignored, while the same request with the exact id
    // is passed on once.
    void aDocumentPageTakesTheRequestsOfItsOwnProcessOnly()
    {
        const test::TabbedWindow window;
        QWidget hosted;
        hosted.setAttribute(Qt::WA_NativeWindow);
        auto *page = new ZDrovArdoPage(window->centralArea(), ZDrovPage::pageArdo);
        window->centralArea()->addPage(page);
        page->init({});
        page->clientWidget()->setContainedWindow(hosted.winId(), false);

        emit drovApp->processHost()->notifyDrovOpen3rdCloudFile(qint64(hosted.winId()) + 1, {{"fileName", "a.zip"}});
        QVERIFY(lumoCalls("downloadOtherCloudFile").isEmpty());
        emit drovApp->processHost()->notifyDrovOpen3rdCloudFile(qint64(hosted.winId()), {{"fileName", "a.zip"}});
        QCOMPARE(lumoCalls("downloadOtherCloudFile").size(), 1);
        // hosted is declared after window and so is destroyed before it. Letting go of its id here
        // keeps the page from holding a window that no longer exists.
        page->clientWidget()->setContainedWindow(0, false);
    }

    void anOtherProvidersPluginFileOpensInItsApp_data()
    {
        QTest::addColumn<QString>("pathKey");
        QTest::addColumn<QString>("fileId");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("sentId");
        // "fileid" is asked only when "fileId" is empty; "-1" names no file.
        QTest::newRow("local") << "filePath"
                               << "-1"
                               << "ohos_open_local_file" << QString();
        QTest::newRow("cloud") << "cachePath"
                               << ""
                               << "ohos_open_cloud_file"
                               << "9";
    }
    void anOtherProvidersPluginFileOpensInItsApp()
    {
        QFETCH(QString, pathKey);
        QFETCH(QString, fileId);
        QFETCH(QString, action);
        QFETCH(QString, sentId);
        test::setSwitches({{"PluginFileRouter", QJsonObject{{"wbd", "whiteboard"}}}});
        const QString path = QDir::temp().filePath("board.wbd");
        test::writeFile(path, "x");
        // init() does not touch these records, and this test runs once per row, so it clears them
        // itself.
        apps().runs.clear();
        apps().switches.clear();
        // The path is given with a double slash, and the app must receive it with a single one.
        drovApp->cloudFilesMgr()->downloadAndOpen3rdCloud({{"fileName", "board.wbd"},
                                                           {pathKey, QDir::temp().path() + "//board.wbd"},
                                                           {"fileId", fileId},
                                                           {"fileid", "9"}},
                                                          nullptr);
        // The router is emptied before the checks, so that a failed check cannot leave the plugin
        // suffix behind.
        test::setSwitches({{"PluginFileRouter", QJsonObject{}}});
        QCOMPARE(apps().runs, QStringList{"whiteboard " + action});
        QCOMPARE(apps().switches[0].value("file").toString(), path);
        QCOMPARE(apps().switches[0].value("fileId").toString(), sentId);
        // Without a usable id the key is left out, not sent empty. In the first row "-1" drops it,
        // although "fileid" holds 9; in the second the empty "fileId" lets the 9 through.
        QCOMPARE(apps().switches[0].contains("fileId"), !sentId.isEmpty());
        QVERIFY(lumoCalls("downloadOtherCloudFile").isEmpty());
    }

    // The name fits several applications and the request chooses none, so the dialog asks. After a
    // cancel, not even the cloud module may get the file.
    void aCancelledTypeChoiceOpensNothing()
    {
        test::DialogAnswers answers;
        drovApp->cloudFilesMgr()->downloadAndOpen3rdCloud({{"fileName", "data.xml"}}, nullptr);
        QCOMPARE(answers.seen(), QStringList{"ZDrovaneOpenSelectorDlg"});
        QVERIFY(lumoCalls("downloadOtherCloudFile").isEmpty());
    }

    // Exactly one reset may go out, with the flag as the text "true". The parentheses round the
    // expected map protect the comma in its template arguments from the macro.
    void theFirstWindowResetsThePresentationCanvas()
    {
        drovApp->cloudFilesMgr()->notifyAiCanvasSessionHostStarted();
        const QVector<ardo::lumo::LumoIpcArg> resets = lumoCalls("updateSlydAiCanvasStatus");
        QCOMPARE(resets.size(), 1);
        QVERIFY(resets[0].argMap == (std::map<std::string, std::string>{{"slydAiCanvasSessionReset", "true"}}));
    }
};

// apps() casts drovApp to this class, so the two have to name the same one.
DROV_APP_TEST_MAIN(TestCloudOtherRoutes, AppsApplication)
#include "tst_cloudotherroutes.moc"
