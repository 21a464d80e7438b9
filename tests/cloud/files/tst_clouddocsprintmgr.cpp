/*
 * Exercises the print manager of cloud documents inside a running shell, with a recording writer
 * in place of the real editor process. initTestCase opens a served page and announces sub window 7
 * for /print/copy.docx; the later tests rely on that tab and on the id 7 arriving in the writer's
 * list when it is closed. Requests to open a copy are matched to a tab through its File_ID
 * property, and their outcome comes back as a JSON answer to the caller's function. The page, the
 * writer and the application's cloud service are shared, so the tests reset what they change.
 */
#include "cloud/writerpage.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovclouddocsprintmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "mainwindow/masks/zdrovtogglemodeloadingmask.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/eventually.h"
#include "support/inplace.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/shell/writerchannel.h"
#include "support/testmain.h"
#include "zrt/product.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include <optional>

using namespace ardo::zdrov;

// Hands out the launcher that the test support holds, not a new object for each caller.
void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

namespace {

/// A writer that keeps the documents that the shell asks it to close.
class Writer : public zdrovservicesCobSvNull
{
public:
    // Notes the id and leaves the callback uncalled, so the shell's question stays unanswered and
    // the tab is not closed by a reply.
    void queryCloseSubWindow(std::function<void(const int32_t &)>, int64_t id, bool, bool, const std::string &) override
    {
        closing.push_back(id);
    }

    // Keeps the method's name alone; the arguments are dropped and the callback is not called.
    void ipcCall(std::function<void(const std::map<std::string, std::string> &)>, const std::string &method,
                 const std::map<std::string, std::string> &) override
    {
        calls.push_back(method);
    }

    // Both lists grow over the whole run, so a test that compares them exactly clears them first.
    std::vector<int64_t> closing;
    std::vector<std::string> calls;
};

} // namespace

/// The shell's side of printing a cloud document: which editor opens the copy, and the answers that it gives.
class TestCloudDocsPrintMgr : public QObject
{
    Q_OBJECT

    test::WriterPage served;
    // Shared with the served page's channel, while the tests read the same object's lists.
    std::shared_ptr<Writer> writer = std::make_shared<Writer>();

private slots:
    void initTestCase()
    {
        // A failed check inside open() returns from open() alone, so the failure has to be asked
        // for before going on.
        served.open(writer);
        if (QTest::currentTestFailed())
            return;
        // Plays the editor's process reporting a new sub window: the window id leads to the served
        // page, and 7 is the id that a close request must carry later.
        emit drovApp->processHost()->subWindowAdded(qint64(served.client.winId()), 7, "copy.docx", "/print/copy.docx",
                                                    true, false, false);
        bool sameName = false;
        // Waits until the page knows the sub window by its path, since the tests that follow look
        // it up that way.
        EVENTUALLY(served.page->findSubPage(QString("/print/copy.docx"), sameName));
    }

    void cleanupTestCase() { served.close(); }

    void theEditorFollowsTheSuffix_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("name");
        // The upper case shows that the suffix is compared without regard to case.
        QTest::newRow("a document") << "DOCX"
                                    << "ardo";
        QTest::newRow("text, which three editors open") << "txt"
                                                        << "ardo";
        QTest::newRow("xml") << "xml"
                             << "ardo";
        QTest::newRow("a spreadsheet") << "csv"
                                       << "calq";
        QTest::newRow("a presentation") << "pptx"
                                        << "slyd";
        // The expected name for PDF and OFD is asked of the product's own table rather than
        // written out, so the test follows that table.
        QTest::newRow("a PDF") << "pdf" << zrt::componentTypeName(3);
        QTest::newRow("an OFD") << "ofd" << zrt::componentTypeName(3);
        // A suffix that no editor takes gives an empty name, as an empty suffix does.
        QTest::newRow("nothing") << "zip"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void theEditorFollowsTheSuffix()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, name);
        QCOMPARE(ZDrovCloudDocsPrintMgr::appNameBySuffix(suffix), name);
    }

    // The shortcut closes the print copy's own tab, though another window is in front, and no tab without one.
    void theShortcutClosesTheTabOfThePrintCopy()
    {
        // This window becomes the current one, which the comparison below makes sure of; a manager
        // that looked for the tab in the current window would then miss the copy.
        const test::TabbedWindow front;
        front.addTab("front");
        QCOMPARE(drovApp->currentDrovMainWindow(), front.get());
        ZDrovCloudDocsPrintMgr manager(drovApp->cloudService());
        manager.shortcutClosePrintPreview("/print/other.docx");
        // A wrong close request would reach the writer with a delay, so the shell settles before
        // the list is found empty.
        served.shell.settle(2);
        QVERIFY(writer->closing.empty());
        manager.shortcutClosePrintPreview("/print/copy.docx");
        EVENTUALLY(writer->closing == std::vector<int64_t>{7});
        QVERIFY(front->centralArea()->currentPage());
    }

    // The copy opens in the tab of the cloud document under a mask that goes by itself after a minute; then the caller
    // hears what did not finish: the opening, or the print preview, whose copy closes.
    void theMaskTimesOutAfterAMinute()
    {
        // Must equal the "42" given to notifyOpenPrintFiles, or the request ends with no matching
        // tab.
        served.page->setProperty("File_ID", "42");
        // A failed comparison returns early from the test; the guard still clears the id from the
        // page that the other tests share.
        const auto unset = qScopeGuard([this] { served.page->setProperty("File_ID", QVariant()); });
        ZDrovCloudDocsPrintMgr manager(drovApp->cloudService());
        QList<QJsonObject> answers;
        const auto keep = [&answers](const QJsonObject &answer) { answers << answer; };
        const QString copy = QStringLiteral("/print/copy.docx");
        // The shortcut's test may have left its 7 here, which would spoil the check for emptiness
        // further down.
        writer->closing.clear();
        // Spares the test the minute: once the mask shows and its timer runs, the text and the
        // interval of 60000 ms are checked, and then the timeout's slot is called directly. It
        // gives false instead of failing, so that the caller's QVERIFY ends the test itself.
        const auto timeOut = [this] {
            auto *mask = served.window->get()->findChild<ZDrovToggleModeLoadingMask *>();
            if (!mask)
                return false;
            if (!QTest::qWaitFor([mask] { return mask->isMaskShowing() && mask->runningDelayHideInterval() > 0; },
                                 test::Patience))
                return false;
            if (mask->tipText() != "print preview is being generated" || mask->runningDelayHideInterval() != 60000)
                return false;
            mask->onTimeoutDelayHide();
            return true;
        };

        manager.notifyOpenPrintFiles(served.window->get(), copy, "42", "", keep);
        // The empty path names no file and still gets true while the copy is being opened.
        QVERIFY(manager.isPrintFileBusy(QString()));
        QVERIFY(timeOut());
        QCOMPARE(answers, (QList<QJsonObject>{{{"result", false}, {"reason", "open file timeout"}}}));
        QVERIFY(!manager.isPrintFileBusy(copy));
        // The opening had not finished, so this timeout asks for no tab to be closed.
        QVERIFY(writer->closing.empty());

        answers.clear();
        writer->calls.clear();
        manager.notifyOpenPrintFiles(served.window->get(), copy, "42", "", keep);
        // This moves the copy from opening to entering the preview, so the same timeout now gives
        // another reason and also closes the copy's tab.
        manager.notifyOpenFileFinished(copy);
        EVENTUALLY(writer->calls == std::vector<std::string>{"enterPrintPreviewMode"});
        // The copy's own tab closes, though another window is in front.
        const test::TabbedWindow front;
        front.addTab("front");
        QCOMPARE(drovApp->currentDrovMainWindow(), front.get());
        QVERIFY(timeOut());
        QCOMPARE(answers, (QList<QJsonObject>{{{"result", false}, {"reason", "enter print preview timeout"}}}));
        EVENTUALLY(writer->closing == std::vector<int64_t>{7});
        writer->closing.clear();
    }

    // The cloud service's proxy stops a second request for a copy on its way into print preview, answered or not.
    void aCopyInPrintPreviewIsNotOpenedAgain()
    {
        served.page->setProperty("File_ID", "42");
        const auto unset = qScopeGuard([this] { served.page->setProperty("File_ID", QVariant()); });
        // The application's own proxy is used here and not a separate manager, so what it
        // remembers of the copy outlives this test.
        ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
        cloud->onLumoInited();
        QList<QJsonObject> answers;
        const auto keep = [&answers](const QJsonObject &answer) { answers << answer; };
        const QString copy = QStringLiteral("/print/copy.docx");
        const auto masks = [this] { return served.window->get()->findChildren<ZDrovToggleModeLoadingMask *>(); };
        // Masks of earlier tests may still be children of the window, so the counts below are
        // relative to this one.
        const auto before = masks();

        cloud->notifyOpenPrintFiles(served.window->get(), copy, "42", "", keep);
        QCOMPARE(masks().size(), before.size() + 1);
        // The pointer turns null when the mask is deleted, which tells a mask that stayed from one
        // that was replaced by another.
        const QPointer<ZDrovToggleModeLoadingMask> running = masks().last();
        // The first repeat has no function to answer to and must be stopped without calling one;
        // the second has one and gets the refusal. That makes a single answer for two repeats.
        cloud->notifyOpenPrintFiles(served.window->get(), copy, "42", "", nullptr);
        cloud->notifyOpenPrintFiles(served.window->get(), copy, "42", "", keep);
        // Carries out pending deletions now, so that a mask already given up by mistake would be
        // gone before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(running);
        QCOMPARE(masks().size(), before.size() + 1);
        QCOMPARE(answers, (QList<QJsonObject>{{{"result", false}, {"reason", "The document is in print preview"}}}));

        // Once the preview shows, the copy may be printed again.
        cloud->onHalvernNotify("notifyClosePrintPreviewModeLoadingMask", {{"filePath", copy}});
        cloud->notifyOpenPrintFiles(served.window->get(), copy, "42", "", keep);
        // Still the one earlier refusal: the new request was taken on and has nothing to report
        // yet.
        QCOMPARE(answers.size(), 1);
        // The old mask goes by way of the event loop, so for a moment there may be one too many.
        QTRY_COMPARE(masks().size(), before.size() + 1);
        QVERIFY(!running);
        // Ends the second preview as well, so that the shared proxy does not hold the copy as busy
        // afterwards.
        cloud->onHalvernNotify("notifyClosePrintPreviewModeLoadingMask", {{"filePath", copy}});
    }

    // A change of the login takes the user's print copies away; a link in the place of their folder stays with all
    // that it leads to.
    void aLoginChangeRemovesThePrintCopies_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("the print copies' folder") << false;
        QTest::newRow("a link to a folder of the user's in its place") << true;
    }
    void aLoginChangeRemovesThePrintCopies()
    {
        QFETCH(bool, linked);
        // Nothing is called on it; it has to exist while the login changes.
        const ZDrovCloudDocsPrintMgr manager(drovApp->cloudService());
        const QString root = QDir::temp().filePath("printroot");
        const QString folder = root + "/vodaVeviPrintTmp";
        // Filled in the linked row alone; being declared out here, the link lasts until the end of
        // the test.
        std::optional<test::LinkToUsersFolder> link;
        if (linked) {
            link.emplace(folder);
            QVERIFY(link->made());
        } else {
            // The inner folder makes the print folder non-empty, so removing it takes a recursive
            // removal.
            QVERIFY(QDir().mkpath(folder + "/inner"));
        }
        ZLumoIpcLoginCache login;
        login.cacheRootPath = root;
        login.userID = "7";
        login.isLogined = true;
        drovApp->cloudService()->setLoginInfo(login);
        // Ties the prepared folder to the one that the manager works on. Without this, a link left
        // alone would prove nothing, since another path might have been cleaned.
        QCOMPARE(ZDrovCloudDocsPrintMgr::printTempFolder(), folder);
        if (linked)
            QVERIFY2(link->leftAsItIs(), qPrintable(link->state()));
        else
            QVERIFY(!QFileInfo::exists(folder));
        // The removal stops at the print folder and spares the cache root above it.
        QVERIFY(QDir(root).exists());
        // Signs out again, so that the login made up here does not reach the tests that follow.
        drovApp->cloudService()->setLoginInfo({});
    }

    void aTabWithoutTheFileIdIsNoMatch()
    {
        const test::TabbedWindow window;
        ZDrovSubPage *plain = window.addTab("plain");
        // A page whose two ids are empty never matches, not even empty ids.
        plain->page()->setProperty("File_ID", QString());

        ZDrovCloudDocsPrintMgr manager(drovApp->cloudService());
        QList<QJsonObject> answers;
        const auto keep = [&answers](const QJsonObject &answer) { answers << answer; };
        // Empty ids are asked for while the tab's File_ID is empty too, so a bare comparison for
        // equality would match.
        manager.notifyOpenPrintFiles(window.get(), "/print/a.docx", "", "", keep);
        window.addTab("other")->page()->setProperty("File_ID", "9");
        // Now a tab has an id, 9, and neither 5 nor 6 equals it.
        manager.notifyOpenPrintFiles(window.get(), "/print/a.docx", "5", "6", keep);
        const QJsonObject noMatch{{"result", false}, {"reason", "Not match any tab page"}};
        QCOMPARE(answers, (QList<QJsonObject>{noMatch, noMatch}));
        // A request that found no tab must leave no trace, or a later print of the same copy would
        // be refused.
        QVERIFY(!manager.isPrintFileBusy("/print/a.docx"));
        QVERIFY(!manager.isPrintFileBusy(QString()));
    }
};

DROV_APP_TEST_MAIN(TestCloudDocsPrintMgr, test::ShellApplication)
#include "tst_clouddocsprintmgr.moc"
