/*
 * Drives document pages inside real tabbed windows while a scripted object answers for the
 * document process. Requests from the page cross the test channel to a ScriptedWriter, which
 * records them and either answers at once or keeps the answer for the test to give. In the other
 * direction the tests emit the process host's signals to announce documents and window changes,
 * and plain widgets stand for the process's windows and note the messages sent to them. Much of
 * this is asynchronous, so results are awaited or checked after settle(). init() builds a fresh
 * window and page, and cleanup() ends the process before the window.
 */
#include "resourcemanagement/process/standinprocess.h"

#include "backup/zdrovworkarearecords.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/exceptionuiswitch.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/page/zdrovopenpreviewloadhelper.h"
#include "docpages/requests/cloudnewinstance.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "loadingpage/loading/zdrovwindowloadingwidget.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "os/paths.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/remoteconfig.h"
#include "support/shell/tabbedwindow.h"
#include "support/shell/writerchannel.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabs/tab/zdrovtab.h"
#include "util/system/windowmessage.h"

#include <QAbstractNativeEventFilter>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QWindow>

using namespace ardo::zdrov;
using Page = ZDrovArdoPage;
using SubPage = ZDrovArdoSubPage;
using Keys = QMap<QString, QString>;

// Stands outside the unnamed namespace to have external linkage, so that code in other translation
// units can link to it and receive the test launcher. The argument has to point to a writable
// pointer.
void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

namespace {

QStringList texts(const std::vector<std::string> &list)
{
    QStringList result;
    for (const std::string &text : list)
        result << QString::fromStdString(text);
    return result;
}

/// The writer's side of the channel. It keeps the requests for the test to look at and answer.
struct ScriptedWriter : zdrovservicesCobSvNull
{
    using Answer = std::function<void(const int32_t &)>;

    // Keeps the first file together with its unanswered callback, so a test decides when the open
    // completes. The list must not be empty, since at(0) throws on an empty vector.
    void openFiles(Answer answer, int64_t, const std::vector<FileItem> &files, const std::string &) override
    {
        opens.append({files.at(0), answer});
    }
    // Answers at once, which means that a print is over as soon as the request has arrived.
    void printFiles(std::function<void()> answer, const std::vector<std::string> &files) override
    {
        prints << texts(files);
        answer();
    }
    void handleExtendedFunc(std::function<void()> answer, const std::vector<std::string> &files, int64_t) override
    {
        functions << texts(files);
        answer();
    }
    // Records the page id and never calls back. The test supplies the window itself by passing
    // this id to mainWindowAdded.
    void newMainwindow(std::function<void()>, int64_t pageId) override { windowRequests << pageId; }
    void containerPageVisibleChanged(std::function<void()> answer, int64_t, bool visible) override
    {
        pageVisibility << visible;
        answer();
    }
    // The move stays undecided until the test calls the stored callback with true or false. A
    // non-empty answerMove therefore also shows that the request has arrived.
    void moveSubWindowTo(std::function<void(const bool &)> answer, int64_t, int64_t, bool) override
    {
        answerMove = answer;
    }
    // Held back like the answer to a move, so a test can look at the page while its close is still
    // pending.
    void queryCloseMainwindow(Answer answer, int64_t, bool, bool, int32_t, const std::string &) override
    {
        answerClose = answer;
    }
    // Agrees immediately and counts the request. The move test relies on the count staying 0,
    // because dropping the surplus tab must not close the document in the process.
    void queryCloseSubWindow(Answer answer, int64_t, bool, bool, const std::string &) override
    {
        ++documentCloses;
        answer(1);
    }

    QList<std::pair<FileItem, Answer>> opens;
    QList<QStringList> prints;
    QList<QStringList> functions;
    QList<qint64> windowRequests;
    QList<bool> pageVisibility;
    std::function<void(const bool &)> answerMove;
    Answer answerClose;
    int documentCloses = 0;
};

struct ClientWindow : QWidget
{
    // Keeps the latest state instead of a list of messages. A later message overwrites an earlier
    // one, so a test that waits for a value sees the last request.
    bool nativeEvent(const QByteArray &eventType, void *message, long *) override
    {
        const os::WindowMessage *arrived = os::windowMessage(eventType, message);
        if (arrived && arrived->message == WindowMessage::HostActivated)
            active = arrived->wParam != 0;
        if (arrived && arrived->message == WindowMessage::ActivateSubWindow)
            shown = qint64(quint64(arrived->wParam) << 32 | quint32(arrived->lParam));
        return arrived;
    }

    bool active = false;
    /// The document that the shell asked for last.
    qint64 shown = 0;
};

/// Counts the cancel-open messages, which the shell's own filter takes before any window sees them.
struct CancelOpenCounter : QAbstractNativeEventFilter
{
    explicit CancelOpenCounter(qint64 target)
        : target(target)
    {
        // Qt calls the native filter installed last before the earlier ones, so this one sees a
        // message before a filter installed earlier can take it.
        qApp->installNativeEventFilter(this);
    }
    ~CancelOpenCounter() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        const os::WindowMessage *arrived = os::windowMessage(eventType, message);
        // Counts a message only if it is addressed to the target and both its parameters are zero.
        if (arrived && arrived->message == WindowMessage::CancelOpenIO && qint64(arrived->window) == target
            && !arrived->wParam && !arrived->lParam)
            ++count;
        // Returning false lets the message go on to the other filters, so counting does not change
        // what the shell does with it.
        return false;
    }

    const qint64 target;
    int count = 0;
};

ZDrovProcessHost *host()
{
    return drovApp->processHost();
}

ZDrovClientProcessProxy *process()
{
    return test::processManager()->getClientProcessProxy(Page::pageArdo);
}

// Asks the central area to add a page of the type. The cast yields null if the result is not a
// document page, which init() checks for the main page.
Page *pageOf(const test::TabbedWindow &window, Page::WidgetType type = Page::pageArdo)
{
    return qobject_cast<Page *>(window->centralArea()->addPage(type));
}

// The index counts the page's own documents, not the tabs of the whole window: the Help tab is not
// among them.
SubPage *tabAt(const Page *page, int index)
{
    return qobject_cast<SubPage *>(page->subPages()->subPageAt(index));
}

QStringList paths(const Page *page)
{
    QStringList result;
    for (int index = 0; index < page->subPages()->count(); ++index)
        result << tabAt(page, index)->getDocPath();
    return result;
}

/// Gives the files tabs without loading them.
bool list(Page *page, const QStringList &files, const QVariantMap &options = {}, const QVariantList &args = {})
{
    return page->openFiles(files, args, Page::ActivateNone, nullptr, options, false);
}

// The file is really written, because a function request opens the arguments that exist on disk
// and passes the others on as they are.
QString existingFile(const QString &name)
{
    const QString path = QDir::home().filePath(name);
    test::writeFile(path, "text");
    return path;
}

// Packs two ints into a window id, the first into the upper 32 bits: windowId(5, 2) is
// 0x500000002. Going through quint32 matters for document ids with the top bit set, which are
// negative as ints and would otherwise overwrite the upper half.
qint64 windowId(int high, int low)
{
    return qint64(quint64(quint32(high)) << 32 | quint32(low));
}

} // namespace

class TestArdoPage : public QObject
{
    Q_OBJECT

    std::optional<test::TabbedWindow> window;
    // Becomes null when the page is destroyed, which is how the closing test notices the end of
    // the page.
    QPointer<Page> page;
    // Index 0 serves the page under test, index 1 a second page or a window that belongs to nobody
    // here. Qt Test runs all the tests on one object, so the values recorded by these widgets
    // carry over from one test to the next.
    ClientWindow clientWindows[2];
    std::shared_ptr<ScriptedWriter> writer;
    test::WriterChannel shell;
    // Not reset between tests, so ids built from it do not repeat during the run.
    int serial = 0;

    qint64 wid(int index = 0) const { return qint64(clientWindows[index].winId()); }

    // Announces a process window for a page and completes its attachment. Page id 0 goes with the
    // page that started the process; a further page is addressed by the id it sent with
    // newMainwindow. finishConnected() must wait until the page holds the window, and is called
    // directly because the plain widget never reports that it has attached.
    void giveWindow(Page *target, qint64 pageId, qint64 id)
    {
        shell->mainWindowAdded([](auto *) {}, "ardo", pageId, id, true, {});
        BECOMES(qint64(target->containedWindow()), id);
        target->clientWidget()->finishConnected();
        settle();
    }

    void startWriter()
    {
        connectWriter();
        giveWindow(page, 0, wid());
    }

    // Goes no further than the connection, so a test can act before the process has a window. Each
    // call makes a new ScriptedWriter, which drops the requests recorded by the one before.
    void connectWriter()
    {
        page->load();
        writer = std::make_shared<ScriptedWriter>();
        shell.connectWriter(writer);
    }

    void killWriter() { shell.killWriter(page); }

    void settle() { shell.settle(3); }

    // Names the first client window as the owner, so the document goes to the page that hosts it.
    // The tests that need another owner emit the signal themselves.
    void announce(qint64 id, const QString &path, const QString &title = "title", bool visible = true)
    {
        emit host()->subWindowAdded(wid(), id, title, path, visible, false, false);
    }

    // Completes the oldest waiting open in the order the process uses: the document's window is
    // announced before the call is answered. The upper half of the window id carries the id from
    // the request, by which the page finds the waiting tab.
    void grantNextOpen()
    {
        EVENTUALLY(!writer->opens.isEmpty());
        const auto [file, answer] = writer->opens.takeFirst();
        announce(windowId(file.id, ++serial), QString::fromStdString(file.file));
        answer(0);
        settle();
    }

private slots:
    void initTestCase() { test::installDocumentProgram(); }

    void init()
    {
        window.emplace();
        // Gives the window a tab that is no document. It comes first in the central list, where a
        // test later activates it as tab 0.
        window->addTab("Help");
        page = pageOf(*window);
        QVERIFY(page);
    }

    // Qt Test calls this after a failed test too. The process ends while the window still exists,
    // and the page may already be gone by then.
    void cleanup()
    {
        killWriter();
        window.reset();
    }

    void eachApplicationHasItsPage()
    {
        for (const auto type : {Page::pageCalq, Page::pageSlyd, Page::pageMarrel, Page::pageOfd})
            QCOMPARE(pageOf(*window, type)->type(), type);

        const Page *spreadsheet = pageOf(*window, Page::pageCalq);
        QCOMPARE(spreadsheet->getCrashWidgetTypeByStage(), CrashWidgetType::LaunchFailure);
        // A stage message for another application type must leave this page alone. Only the one
        // for its own type turns the launch failure into a crash.
        emit host()->signalSendDrovStageMessage(Page::pageArdo, 7);
        QCOMPARE(spreadsheet->getCrashWidgetTypeByStage(), CrashWidgetType::LaunchFailure);
        emit host()->signalSendDrovStageMessage(Page::pageCalq, 7);
        QCOMPARE(spreadsheet->getCrashWidgetTypeByStage(), CrashWidgetType::Crash);
    }

    void windowsFindTheFirstDocumentPageOfEachType()
    {
        const test::TabbedWindow other;
        Page *otherWriter = pageOf(other);
        Page *otherPdf = pageOf(other, Page::pageMarrel);
        Page *ownSheet = pageOf(*window, Page::pageCalq);
        // The order in the application's list is looked up rather than assumed, so the expected
        // result does not depend on which window was created first.
        const bool ownFirst =
            drovApp->mainWindows().indexOf(window->get()) < drovApp->mainWindows().indexOf(other.get());
        Page *firstWriter = ownFirst ? page.data() : otherWriter;

        // Whichever window asks, the answer follows the application's list of windows.
        for (const ZDrovMainWindow *asking : {window->get(), other.get()}) {
            QCOMPARE(asking->findArdoPage(), firstWriter);
            QList<Page *> found;
            for (const QPointer<Page> &each : asking->findAllArdoPages())
                found << each.data();
            // Both windows have a page of the first type, yet only one of them is listed. The
            // other two types come from whichever window has them, so the result spans windows.
            QCOMPARE(found, (QList<Page *>{firstWriter, ownSheet, otherPdf}));
        }
    }

    void opensEachFileOnceAndLoadsOnlyTheLast()
    {
        // Paths that differ only in case or in folder count as different files, hence three tabs.
        // Once the process is up, only the last one is requested.
        const QStringList files{"/d/a.docx", "/d/A.docx", "/e/a.docx"};
        QVERIFY(page->openFiles(files, {}, Page::ActivateLast, nullptr, {}, false));
        QCOMPARE(paths(page), files);
        startWriter();
        QCOMPARE(writer->opens.size(), 1);
        QCOMPARE(writer->opens.first().first.file, "/e/a.docx");

        // The path is normalized before the comparison: /d/x/../a.docx is /d/a.docx, which has a
        // tab already. The call succeeds without adding one, while the two calls after it report
        // false and add none either.
        QVERIFY(list(page, {"/d/x/../a.docx"}));
        QVERIFY(!list(page, {"/d/a.docx"}, {}, {QVariantHash{{"openArgs", 1}}}));
        QVERIFY(!list(page, {}));
        QCOMPARE(paths(page), files);
    }

    void aTabChosenWhileTheProcessStartsStaysInFront()
    {
        page->openFiles({"/d/a.docx", "/d/b.docx"}, {}, Page::ActivateLast, nullptr, {}, false);
        tabAt(page, 0)->activate();
        startWriter();
        // Two opens are due: choosing the first tab requests its file in addition to the last
        // one's. Neither arrival may take the front from the chosen tab.
        grantNextOpen();
        grantNextOpen();
        QCOMPARE((*window)->centralArea()->subPages()->currentSubPage(), tabAt(page, 0));
    }

    // The process shows a document as soon as it has it, and may act afterwards on a request to show another that was
    // sent before it had: when the document arrives and takes the front, the process is asked last for it.
    void asksLastForTheDocumentInFrontWhenOneArrives_data()
    {
        QTest::addColumn<bool>("chosenAgain");
        QTest::newRow("waiting tab chosen again") << true;
        QTest::newRow("other tab chosen last") << false;
    }

    void asksLastForTheDocumentInFrontWhenOneArrives()
    {
        QFETCH(bool, chosenAgain);
        startWriter();
        // The upper half of the id is 0 and the path has no tab yet, so the announcement itself
        // creates the tab.
        announce(windowId(0, 1), "/d/a.docx");
        const SubPage *opened = tabAt(page, 0);
        QVERIFY(page->openFiles({"/d/b.docx"}, {}, Page::ActivateLast, nullptr, {}, false));
        tabAt(page, 0)->activate();
        // Wait until the first document has been asked for, so that the request checked at the end
        // is known to come after it.
        EVENTUALLY(clientWindows[0].shown == opened->getID());
        if (chosenAgain)
            tabAt(page, 1)->activate();
        grantNextOpen();

        const SubPage *arrived = tabAt(page, 1);
        // The arriving document takes the front even if the other tab was chosen last. This
        // differs from documents that arrive after a tab was chosen during the start of the
        // process.
        QCOMPARE((*window)->centralArea()->subPages()->currentSubPage(), arrived);
        EVENTUALLY(clientWindows[0].shown == arrived->getID());
    }

    // The window that the process activates names no document, and the process may bring one forward that the user has
    // left since: it is asked for the tab that comes to the front, or that was there.
    void asksForTheDocumentInFrontWhenTheProcessActivatesItsWindow_data()
    {
        QTest::addColumn<bool>("otherPageInFront");
        QTest::newRow("another page in front") << true;
        QTest::newRow("its tab in front") << false;
    }

    void asksForTheDocumentInFrontWhenTheProcessActivatesItsWindow()
    {
        QFETCH(bool, otherPageInFront);
        startWriter();
        announce(windowId(0, 1), "/d/a.docx");
        // The second document comes to the front on arrival, so the first one has to be chosen
        // explicitly afterwards.
        announce(windowId(0, 2), "/d/b.docx");
        SubPage *chosen = tabAt(page, 0);
        const SubPage *left = tabAt(page, 1);
        chosen->activate();
        EVENTUALLY(clientWindows[0].shown == chosen->getID());
        if (otherPageInFront)
            window->addTab("Other");
        // Lets requests that are still under way arrive now. Otherwise one of them could overwrite
        // the value set by hand below and make the test pass for the wrong reason.
        settle();
        // By itself, the process shows the other document again.
        clientWindows[0].shown = left->getID();

        emit host()->mainWindowActivated(wid(), false);
        QCOMPARE((*window)->centralArea()->subPages()->currentSubPage(), chosen);
        EVENTUALLY(clientWindows[0].shown == chosen->getID());
    }

    void activatesAClientWhoseDocumentCameBeforeItHadAttached()
    {
        (*window)->activateWindow();
        // Window activation is asynchronous on X11, so the test waits until the window really is
        // active before it brings in the client.
        QVERIFY(QTest::qWaitForWindowActive(window->get(), test::Patience));
        page->openFiles({"/d/a.docx"}, {}, Page::ActivateLast, nullptr, {}, false);
        // startWriter() would also finish the attachment, which has to stay open here until the
        // document has been announced.
        connectWriter();
        shell->mainWindowAdded([](auto *) {}, "ardo", 0, wid(), true, {});
        // The reply to the open is still on its way.
        EVENTUALLY(!writer->opens.isEmpty());
        announce(windowId(tabAt(page, 0)->documentID(), 1), "/d/a.docx");
        settle();
        // Clears what earlier messages or tests have left, so that only an activation sent after
        // the attachment can set it again.
        clientWindows[0].active = false;

        page->clientWidget()->finishConnected();
        EVENTUALLY(clientWindows[0].active);
    }

    void showsTheDocumentAgainAfterPrintingAnother()
    {
        startWriter();
        announce(1, "/d/a.docx");
        page->printFiles({"/d/b.docx"});
        // The loading widget is in place as soon as printFiles() returns. The answer to the print
        // needs the event loop, and brings the document back.
        QCOMPARE(page->currentPageWidgetType(), Page::LoadingWidget);
        BECOMES(page->currentPageWidgetType(), Page::ClientWindow);
    }

    void handsTheOptionsToTheTab()
    {
        QByteArray own;
        QDataStream stream(&own, QIODevice::WriteOnly);
        stream << QVariantMap{{"own", 1}, {"extcmd", "old"}};
        // Options for a single file sit under the key of its path as a serialized map, and options
        // for the whole call lie beside it. The call's "extcmd" replaces the file's own, the
        // read-only flag becomes the permission "read", and the unknown key is dropped.
        list(page, {"/d/A.docx"},
             {{os::pathKey("/d/A.docx"), own}, {"extcmd", "new"}, {"msProtocolReadOnly", "true"}, {"other", 1}});
        const QVariantMap info = tabAt(page, 0)->getFileInfoMap();
        QCOMPARE(info["own"], 1);
        QCOMPARE(info["extcmd"], "new");
        QCOMPARE(info["permission"], "read");
        QVERIFY(!info.contains("other"));

        // A hidden open takes just the first file: the count goes from 1 to 2, and the second path
        // gets no tab.
        QVERIFY(list(page, {"/d/hidden.docx", "/d/never.docx"}, {{"visible", "false"}}));
        QCOMPARE(page->subPages()->count(), 2);
        QVERIFY(!tabAt(page, 1)->isVisible());
    }

    void aFileThatCannotOpenHereDoesNotLoseTheLaterOnes()
    {
        // This option puts the tab into download mode, so that opening the same path again cannot
        // simply reuse it.
        list(page, {"/d/busy.docx"}, {{"onlineUrlAction", QByteArray(R"({"onlineaction":"x"})").toBase64()}});
        QCOMPARE(tabAt(page, 0)->getOpenDocMode(), SubPage::DownloadMode);
        // The busy file gets no second tab, but the loop must go on to the next one, and the call
        // still counts as successful.
        QVERIFY(list(page, {"/d/busy.docx", "/d/b.docx"}));
        QCOMPARE(paths(page), (QStringList{"/d/busy.docx", "/d/b.docx"}));
    }

    void findsCloudDocumentsByTheirKeys_data()
    {
        QTest::addColumn<Keys>("keys");
        // The index of the tab expected to match, or -1 for none.
        QTest::addColumn<int>("found");
        QTest::newRow("no id") << Keys{} << -1;
        // The stored information has no historyid, and a requested "0" matches that. The "3" in
        // the next row names another version and finds nothing.
        QTest::newRow("current version") << Keys{{"fileId", "7"}, {"historyid", "0"}} << 1;
        QTest::newRow("other version") << Keys{{"fileId", "7"}, {"historyid", "3"}} << -1;
        // The source is recognized in either case. For a relayed document the uuid has to match as
        // well: with "v" the equal fileId does not suffice, while "w" alone finds the tab that has
        // no fileId.
        QTest::newRow("relay") << Keys{{"fileId", "7"}, {"source", "WorkArea_Relay"}, {"uuid", "u"}} << 1;
        QTest::newRow("other relay") << Keys{{"fileId", "7"}, {"source", "workarea_relay"}, {"uuid", "v"}} << -1;
        QTest::newRow("relay without ids") << Keys{{"source", "workarea_relay"}} << -1;
        QTest::newRow("local relay") << Keys{{"source", "workarea_relay"}, {"uuid", "w"}} << 2;
    }

    void findsCloudDocumentsByTheirKeys()
    {
        QFETCH(Keys, keys);
        QFETCH(int, found);
        list(page, {"/d/local.docx", "/d/cloud.docx", "/d/relayed.docx"});
        tabAt(page, 1)->setCloudFileInfo({{"fileId", "7"}, {"uuid", "u"}});
        tabAt(page, 2)->setCloudFileInfo({{"uuid", "w"}});
        bool sameName = false;
        QCOMPARE(page->findSubPage(keys, sameName), found < 0 ? nullptr : tabAt(page, found));
    }

    void bindsAnnouncedWindowsToTheirTabs()
    {
        startWriter();
        list(page, {"/d/a.docx", "/d/b.docx", "/d/c.ofd"});
        // The upper half names the second tab while the announced path names the first. The id
        // wins, and the first tab stays without a window.
        const qint64 byId = windowId(tabAt(page, 1)->documentID(), 1);
        announce(byId, "/d/a.docx", "a", false);
        QCOMPARE(tabAt(page, 1)->getID(), byId);
        QCOMPARE(tabAt(page, 0)->getID(), 0);

        // For an OFD file the document id is in the lower half instead. Folder and name differ
        // from the tab's path on purpose, and the upper-case extension must still be recognized.
        const qint64 ofd = windowId(2, tabAt(page, 2)->documentID());
        announce(ofd, "/e/renamed.OFD", "c", false);
        QCOMPARE(tabAt(page, 2)->getID(), ofd);
        // No tab has an id that fits this window, so the path decides.
        announce(3, "/d/a.docx", "a", false);
        QCOMPARE(tabAt(page, 0)->getID(), 3);

        // The owner is a window that this page does not host, so the announcement adds no tab.
        emit host()->subWindowAdded(wid(1), 4, "elsewhere", {}, true, false, false);
        QCOMPARE(page->subPages()->count(), 3);
        // Without a path the document gets a new tab. The asterisk at the end of the title marks
        // it as modified, and being visible it takes the front.
        announce(4, {}, "Document1 *");
        SubPage *own = tabAt(page, 3);
        QVERIFY(own->isDirty());
        QCOMPARE((*window)->centralArea()->subPages()->currentSubPage(), own);

        // A tab that may not be removed outlives the end of its document window. The same signal
        // removes it once the ban is lifted.
        own->setCanRemove(false);
        emit host()->subWindowRemoved(wid(), 4);
        QCOMPARE(page->subPages()->count(), 4);
        own->setCanRemove(true);
        emit host()->subWindowRemoved(wid(), 4);
        QCOMPARE(page->subPages()->count(), 3);
        QVERIFY(!(*window)->centralArea()->subPages()->hasSubPage(own));
    }

    void replaysEveryWaitingRequestOnce()
    {
        const QSignalSpy printed(page, &Page::printFinshed);
        // The process is not running yet, so all four requests have to wait, and are expected in
        // their original order.
        page->printFiles({"/d/a.docx"});
        page->printFiles({"/d/b.docx"});
        page->handleExtendedFunc({"exportpdf", "1"});
        page->handleExtendedFunc({"file2pdf", "2"});
        startWriter();
        // Repeats the signal that the window is there. Requests replayed the first time must have
        // left the queue, or they would now be sent twice.
        emit page->containedWindowAdded();
        settle();
        QCOMPARE(writer->prints, (QList<QStringList>{{"/d/a.docx"}, {"/d/b.docx"}}));
        QCOMPARE(writer->functions, (QList<QStringList>{{"exportpdf", "1"}, {"file2pdf", "2"}}));
        QCOMPARE(printed.size(), 2);
    }

    void runsAFunctionWhenItsFilesAreOpenAndTheNextOneAfterIt()
    {
        const QStringList first{existingFile("a.docx"), "/missing.docx", existingFile("b.docx")};
        const QStringList second{existingFile("c.docx")};
        startWriter();
        page->handleExtendedFunc(first);
        page->handleExtendedFunc(second);
        // The first function waits for two files, so one arrival is not enough. After the second
        // it runs with all its arguments, including the missing path, which is not waited for. The
        // third arrival then releases the second function.
        grantNextOpen();
        QVERIFY(writer->functions.isEmpty());
        grantNextOpen();
        QCOMPARE(writer->functions, QList<QStringList>{first});
        grantNextOpen();
        QCOMPARE(writer->functions, (QList<QStringList>{first, second}));
    }

    void aFunctionDoesNotWaitForAClosedTab()
    {
        startWriter();
        page->handleExtendedFunc({existingFile("a.docx"), existingFile("b.docx")});
        // Closing the tab ends the wait for its file and also takes the path out of the arguments.
        // A path that never existed is kept, as the test before this one shows.
        tabAt(page, 0)->close();
        grantNextOpen();
        QCOMPARE(writer->functions, QList<QStringList>{{existingFile("b.docx")}});
    }

    void aFunctionAcceptsARecoveredFile()
    {
        const QString file = existingFile("a.docx");
        startWriter();
        page->handleExtendedFunc({file});
        announce(windowId(tabAt(page, 0)->documentID(), 1), file);
        // The open request is never answered here. The end of a recovery has to count as the file
        // being open, or the function would wait for good.
        emit tabAt(page, 0)->recoverDocumentFinished();
        BECOMES(writer->functions, QList<QStringList>{{file}});
    }

    void movesADocumentIntoAPageThatStillShowsACrash()
    {
        const test::TabbedWindow other;
        // Declared after the other window and therefore run before that window is destroyed, even
        // when a failed check leaves the function early.
        const auto stop = qScopeGuard([this] { killWriter(); });
        Page *target = pageOf(other);
        startWriter();
        announce(1, "/d/a.docx");
        // The crash reaches the other window's page too, since both belong to the same process
        // type. Only the first page is loaded again, so the target still shows it below.
        killWriter();
        startWriter();
        // The tab of the first document has survived the crash at index 0, so this one is at index
        // 1.
        announce(windowId(5, 2), "/d/b.docx");
        QVERIFY(target->isClientCrashed());

        target->attachSubPage(-1, tabAt(page, 1));
        EVENTUALLY(!writer->windowRequests.isEmpty());
        // The page asks for a window of its own before the move. Attaching that window under the
        // requested id is what lets the move request go out.
        giveWindow(target, writer->windowRequests.first(), wid(1));
        QVERIFY(writer->answerMove);
    }

    // The loading widget is drawn in the window's own picture, and only the window that takes the document's is made,
    // shown once the document's window is in it and hidden again while a page without a window covers it.
    void onlyTheDocumentsWindowHasAWindowOfItsOwn()
    {
        (*window)->centralArea()->setCurrentPage(page);
        page->showWidget(Page::LoadingWidget);
        const QWidget *container = page->clientWidget();
        const auto *loading = page->findChild<ZDrovWindowLoadingWidget *>();
        QVERIFY(loading && loading->isVisible());
        QVERIFY(container->isHidden());
        // internalWinId() returns 0 for a widget without a native window, whereas winId() would
        // create one and so spoil the very thing being checked.
        QVERIFY(!page->internalWinId() && !container->internalWinId() && !loading->internalWinId());

        startWriter();
        page->showWidget(Page::ClientWindow);
        QVERIFY(container->isVisible() && container->internalWinId());
        QCOMPARE(container->size(), page->size());
        QVERIFY(!page->internalWinId() && !loading->internalWinId());

        // The client takes its page for shown until it hears otherwise: the first show tells it nothing.
        page->showWidget(Page::LoadingWidget);
        QVERIFY(container->isHidden() && loading->isVisible());
        page->showWidget(Page::ClientWindow);
        QVERIFY(container->isVisible());
        (*window)->centralArea()->setCurrentPage(0);
        QVERIFY(!container->isVisible());
        (*window)->centralArea()->setCurrentPage(page);
        QVERIFY(container->isVisible());
        // One entry for each change after the first show: false under the loading widget, true
        // when the document returns, false when the page is left and true on coming back.
        BECOMES(writer->pageVisibility, QList<bool>({false, true, false, true}));
    }

    // The page goes to a window that is open already, and back; the window that it went to then closes.
    void theDocumentsWindowGoesWithItsPage()
    {
        startWriter();
        page->showWidget(Page::ClientWindow);
        // The blank widget covers the document while it moves, and has a window of its own too.
        page->showWidget(Page::BlankWidget);
        std::optional<test::TabbedWindow> other;
        other.emplace();
        other->addTab("Help");
        // Holds if each native window below the page is a direct child of the given window's.
        // Widgets without one are skipped, as they are drawn into their parent's.
        const auto windowsAreIn = [this](const QWidget *window) {
            const QList<QWidget *> widgets = page->findChildren<QWidget *>();
            return std::all_of(widgets.begin(), widgets.end(), [window](const QWidget *widget) {
                return !widget->windowHandle() || widget->windowHandle()->parent() == window->windowHandle();
            });
        };

        ZDrovWindowContainerWidget *container = page->clientWidget();
        container->moveTo(other->get(), -1);
        QCOMPARE(page->window(), other->get());
        QVERIFY(windowsAreIn(other->get()));
        // The page has to be back before the other window is reset, since a window destroys the
        // widgets inside it.
        container->moveTo(window->get(), -1);
        QVERIFY(windowsAreIn(window->get()));
        other.reset();
        page->showWidget(Page::ClientWindow);
        QVERIFY(container->internalWinId());
        // Two moves must not have cost the client its place: its X11 parent is still the
        // container's window, which in turn lies in the original top-level window.
        QCOMPARE(os::parentWindow(wid()), container->internalWinId());
        QCOMPARE(os::topLevelWindow(container->internalWinId()), os::topLevelWindow((*window)->winId()));
    }

    void movesADocumentOnlyWhenTheProcessAgrees_data()
    {
        QTest::addColumn<bool>("agrees");
        QTest::addColumn<bool>("readable");
        // The answer and the notice that the window has settled into the page come by different ways.
        QTest::addColumn<bool>("answerFirst");
        // The user goes to another tab and back to the one that waits, while the page still loads.
        QTest::addColumn<bool>("shownMeanwhile");
        QTest::newRow("moved") << true << true << false << false;
        QTest::newRow("moved before the window has settled") << true << true << true << false;
        QTest::newRow("refused") << false << true << false << false;
        QTest::newRow("refused before the window has settled") << false << true << true << false;
        QTest::newRow("refused before the window has settled, its tab shown meanwhile")
            << false << true << true << true;
        QTest::newRow("unreadable answer") << false << false << false << false;
    }

    void movesADocumentOnlyWhenTheProcessAgrees()
    {
        QFETCH(bool, agrees);
        QFETCH(bool, readable);
        QFETCH(bool, answerFirst);
        QFETCH(bool, shownMeanwhile);
        startWriter();
        announce(1, "/d/a.docx");
        const QPointer<SubPage> source = tabAt(page, 0);
        // As a tab that opened its file itself.
        source->setOpenDocMode(SubPage::OpenDocumentMode);
        const test::TabbedWindow other;
        ZDrovSubPage *help = other.addTab("Help");
        const auto stop = qScopeGuard([this] { killWriter(); });
        Page *target = pageOf(other);

        // The target gets a placeholder tab while the source tab stays. The answer from the
        // process decides which of them survives.
        QVERIFY(target->attachSubPage(-1, source));
        const QPointer<SubPage> placeholder = tabAt(target, 0);
        EVENTUALLY(!writer->windowRequests.isEmpty());
        // Calls fail only from here on, so the request for a window has already succeeded and the
        // move is the first to be refused.
        if (!readable)
            shell.refuseEveryCall(writer);
        // Takes the steps of giveWindow() one by one, to put the answer to the move between the
        // arrival of the window and the end of its attachment.
        if (answerFirst) {
            shell->mainWindowAdded([](auto *) {}, "ardo", writer->windowRequests.first(), wid(1), true, {});
            BECOMES(qint64(target->containedWindow()), wid(1));
            EVENTUALLY(writer->answerMove);
            writer->answerMove(agrees);
            settle();
            // An early answer must not end the loading, because the window has not settled into
            // the page yet.
            QVERIFY(target->isLoading());
            if (shownMeanwhile) {
                help->activate();
                placeholder->activate();
                settle();
            }
            target->clientWidget()->finishConnected();
        } else {
            giveWindow(target, writer->windowRequests.first(), wid(1));
        }
        if (!readable) {
            // Every later call fails too, so only the failed move is followed.
            EVENTUALLY(test::logText().contains("Error [ZDrovWindowContainerPage::recv_moveSubWindowTo] "));
            // After a failed call the source tab stays and gives up its moving state, so it can be
            // used again.
            EVENTUALLY(source && !source->isAttachingOtherMainWindow());
            return;
        }
        if (!answerFirst) {
            QCOMPARE(target->subPages()->count(), 1);
            QVERIFY(writer->answerMove);
            writer->answerMove(agrees);
        }

        // The losing tab is deleted and its QPointer turns null: the source after a yes, the
        // placeholder after a no.
        EVENTUALLY(agrees ? !source : !placeholder);
        settle();
        const SubPage *kept = agrees ? placeholder : source;
        QVERIFY(kept);
        // The document keeps its id in either case, so the surviving tab still refers to the same
        // window in the process.
        QCOMPARE(kept->getID(), 1);
        QVERIFY(!kept->isAttachingOtherMainWindow());
        QCOMPARE(kept->page()->centralArea()->subPages()->currentSubPage(), kept);
        QCOMPARE(writer->documentCloses, 0);
        // The document is open once, in the tab that keeps it.
        QVERIFY(writer->opens.isEmpty());
    }

    void closesAsTheProcessAnswers()
    {
        startWriter();
        page->close();
        EVENTUALLY(writer->answerClose);
        // std::exchange empties the stored callback. Otherwise the next wait would be met by this
        // old answer and not by a new request. After -1 the page stays and can be closed again.
        std::exchange(writer->answerClose, {})(-1);
        settle();
        QVERIFY(page);

        page->close();
        EVENTUALLY(writer->answerClose);
        // An answer of 0 does not remove the page by itself. It goes when the process reports that
        // its main window is destroyed.
        std::exchange(writer->answerClose, {})(0);
        settle();
        QVERIFY(page);
        shell->mainWindowDestroyed([](auto *) {}, "ardo", wid());
        EVENTUALLY(!page);
    }

    void aCloseAnswerThatCannotBeReadIsLoggedWithItsReason()
    {
        startWriter();
        const auto stop = qScopeGuard([this] { killWriter(); });
        shell.refuseEveryCall(writer);
        page->close();
        // The reason is captured once and matched again through \1, so the three log entries must
        // carry exactly the same text.
        EVENTUALLY(test::logText().contains(QRegularExpression(
            R"(Error \[ZDrovArdoPage::queryCloseEvent\] (.+)\n.* Error \[ZDrovArdoPage\] recv_queryCloseMainwindow, )"
            R"(exceptionInfo=\1, spThis=notNull\n.* Info \[ZDrovArdoPage\] recv_queryCloseMainwindow \1\n)")));
    }

    void aCrashShowsTheCrashPageAndLetsThePageLoadAgain()
    {
        startWriter();
        announce(1, "/d/a.docx");
        killWriter();
        QVERIFY(page->isClientCrashed());
        QVERIFY(!page->containedWindow());
        QCOMPARE(page->currentPageWidgetType(), Page::CrashWidget);

        // Loading again clears the crash state at once, before a new process has connected.
        page->load();
        QVERIFY(page->isLoading() && !page->isClientCrashed());
    }

    void choosesTheFailurePageAtEveryShow()
    {
        test::setSwitches({{"EnableNewExceptionUI", true}});
        // The switch applies to the whole program, so it is put back even if a check fails, and
        // later tests get the usual failure pages.
        const auto reset = qScopeGuard([] { test::setSwitches({{"EnableNewExceptionUI", false}}); });
        test::writeRemoteGroup(83836, {{"EnableNewExceptionUI", true}});
        // The remote setting is not in force at once, so the test waits until both sources allow
        // the new pages.
        EVENTUALLY(isNewExceptionUiEnabled());
        Page *spreadsheet = pageOf(*window, Page::pageCalq);
        const auto show = [spreadsheet] {
            spreadsheet->showWidget(Page::CrashWidget);
            return qobject_cast<QStackedLayout *>(spreadsheet->layout())->currentWidget()->metaObject()->className();
        };
        QCOMPARE(show(), "ZExceptionLaunchFailAdapter");
        // The page object stays the same while its stage changes. The second show must therefore
        // choose the widget anew and not reuse the launch failure.
        emit host()->signalSendDrovStageMessage(Page::pageCalq, 7);
        QCOMPARE(show(), "ZExceptionCrashWidgetAdapter");
    }

    void takesTheSourceFromEachLoadingRequest()
    {
        (*window)->centralArea()->setCurrentPage(page);
        // The last request has an empty source again, which must clear the relay label left by the
        // second one.
        for (const QString source : {"", "workarea_relay", ""}) {
            page->showWidget(Page::LoadingWidget, {{"needInit", true}, {"drovaneDocId", ++serial}, {"source", source}});
            QCOMPARE(page->isLabelRelaying(), !source.isEmpty());
        }
    }

    void aFailedLaunchEndsTheCloseThatWaitedForIt()
    {
        page->openFiles({"/d/a.docx"}, {}, Page::ActivateLast, nullptr, {}, false);
        // Wait for the launch to be under way, so that the close has something to wait for.
        BECOMES(process()->status(), ZDrovClientProcessProxy::StatusStarting);
        (*window)->close();
        EVENTUALLY((*window)->isClosing());
        killWriter();
        // Either outcome ends the wait: the window is gone, or it has stopped closing.
        EVENTUALLY(!window->get() || !(*window)->isClosing());
    }

    void followsOnlyItsOwnWindow()
    {
        // A page that waits for its window hosts none, and so not window 0.
        emit host()->mainWindowMinimumSizeChanged(0, 700, 500);
        QCOMPARE(page->minimumHeight(), 0);

        startWriter();
        emit host()->mainWindowMinimumSizeChanged(wid(1), 700, 500);
        // A width of 0 makes the whole size invalid, so the usable height of 500 is not applied
        // either.
        emit host()->mainWindowMinimumSizeChanged(wid(), 0, 500);
        QCOMPARE(page->minimumHeight(), 0);
        emit host()->mainWindowMinimumSizeChanged(wid(), 700, 500);
        QCOMPARE(page->minimumSize(), QSize(700, 500));

        emit host()->mainWindowSetGeometry(wid(), 20, 30, 900, 700);
        // A position far outside the screen is ignored, and the window has to end up at the
        // rectangle sent before it.
        emit host()->mainWindowSetGeometry(wid(), -5000, 30, 800, 700);
        BECOMES((*window)->geometry(), QRect(20, 30, 900, 700));
        emit host()->changeMainWindowWindowState(wid(), Qt::WindowMaximized);
        EVENTUALLY((*window)->isMaximized());
        // A state of -1 takes the window out of the maximized state.
        emit host()->changeMainWindowWindowState(wid(), -1);
        EVENTUALLY(!(*window)->isMaximized());
    }

    void recoversTabsWithoutLoadingThem()
    {
        // Stands for a document that was never saved. Its bare name gets an extension on recovery,
        // so "Document1" becomes "Document1.doc", and the lock is carried over to the tab.
        ZDrovWorkAreaRecoverItem unsaved;
        unsaved.type = Page::pageArdo;
        unsaved.path = "Document1";
        unsaved.extraData = {{"isNewCreate", true}};
        unsaved.locked = true;
        // With a fileId the item is recovered as a cloud document. Its name is filled in as
        // fileName and its origin is set to "crashRecover".
        ZDrovWorkAreaRecoverItem cloud;
        cloud.name = "c.docx";
        cloud.extraData = {{"fileId", "7"}, {"shareAndCooperation", "1"}};

        QVERIFY(page->recoverFiles({unsaved, cloud}, Page::ActivateNone, nullptr));
        QCOMPARE(tabAt(page, 0)->getDocPath(), "Document1.doc");
        QCOMPARE(tabAt(page, 0)->getOpenDocMode(), SubPage::RecoverDocumentMode);
        QVERIFY(tabAt(page, 0)->getTab()->isLock());
        QCOMPARE(tabAt(page, 1)->getOpenDocMode(), SubPage::OpenCloudMode);
        QCOMPARE(tabAt(page, 1)->getClouldFileInfo()["fileName"], "c.docx");
        QCOMPARE(tabAt(page, 1)->getClouldFileInfo()["from"], "crashRecover");
        QVERIFY(!page->isLoading());
    }

    void anOpenPreviewLoadsOneDocumentAtATime()
    {
        startWriter();
        list(page, {"/d/a.docx", "/d/closing.docx", "/d/c.docx"});
        const QPointer<SubPage> closing = tabAt(page, 1);
        closing->setCloseMode(SubPage::ClosedByButton);
        ZDrovOpenPreviewLoadHelper *queue = page->getOpenPreviewLoadHelper();
        queue->setSubPage(tabAt(page, 0));
        // The first tab is still loading, so this second call must not replace it.
        queue->setSubPage(tabAt(page, 2));
        QCOMPARE(queue->subPage(), tabAt(page, 0));
        // This tab is already closing when its turn comes. The queue has to pass over it to the
        // next one, and the tab is deleted in the end.
        queue->append(closing);
        SubPage *next = tabAt(page, 2);
        queue->append(next);

        emit tabAt(page, 0)->newDocumentFinished();
        QCOMPARE(queue->subPage(), next);
        EVENTUALLY(!closing);
    }

    void buildsTheNewInstanceLinkOfACloudFile_data()
    {
        QTest::addColumn<Keys>("args");
        QTest::addColumn<QString>("link");
        // These four values are present in the link even when they are empty. The four-argument
        // arg() fills all the places in one pass, so a "%26" inside a value is not mistaken for
        // another place marker.
        const QString base = "zalcalq://type=open&newinstance=true&fileid=%1&historyid=%2&displayname=%3&from=%4";
        const QString name = QString::fromLatin1(QString("b\u00e4d.xlsx").toUtf8().toBase64());
        // The numeric extras appear only when they are usable: "0" and "x" are both left out. In
        // the next row "05" is written as the number 5.
        QTest::newRow("plain") << Keys{{"fileId", "7"},         {"historyid", "2"}, {"fileName", "b\u00e4d.xlsx"},
                                       {"from", "clouddriver"}, {"fver", "0"},      {"mbcontrol", "x"}}
                               << base.arg("7", "2", name, "clouddriver");
        QTest::newRow("numbers and permission")
            << Keys{{"fileId", "7"}, {"permission", "read"}, {"fver", "3"}, {"secdoccontrol", "05"}, {"mbcontrol", "9"}}
            << base.arg("7", "", "", "") + "&permission=read&fver=3&secdoccontrol=5&mbcontrol=9";
        // Reserved characters are percent-encoded, the percent sign included: "a=b%26" becomes
        // "a%3Db%2526". A value can thus not end early and start a key of its own.
        QTest::newRow("values cannot add keys")
            << Keys{{"fileId", "7&from=evil"}, {"historyid", "1#x"}, {"from", "a=b%26"}, {"permission", "read&x=1"}}
            << base.arg("7%26from%3Devil", "1%23x", "", "a%3Db%2526") + "&permission=read%26x%3D1";
        // A relay source adds its whole group of keys, empty ones included. The device name is
        // written in Base64, so "PC" appears as "UEM=".
        QTest::newRow("relay keys, empty too")
            << Keys{{"fileId", "7"}, {"source", "WorkArea_Relay"}, {"userId", "u&1"}, {"deviceName", "PC"}}
            << base.arg("7", "", "", "")
                   + "&source=WorkArea_Relay&appId=&userId=u%261&deviceId=&ftype=&uuid=&relayBrand=&deviceName=UEM=";
    }

    void buildsTheNewInstanceLinkOfACloudFile()
    {
        QFETCH(Keys, args);
        QFETCH(QString, link);
        QCOMPARE(cloudFileNewInstanceLink(Page::pageCalq, args), link);
    }

    void opensACloudFileInANewTabOnce()
    {
        const Keys args{{"fileId", "7"},     {"fileName", "c.docx"}, {"from", "CloudDriver"},
                        {"mbcontrol", "12"}, {"secdoccontrol", "3"}, {"historyid", "0"}};
        QVERIFY(page->openCloudFile(args, Page::ActivateLast, nullptr, {{"fromStartPage", true}, {"own", 1}}));
        QCOMPARE(page->subPages()->count(), 1);
        SubPage *tab = tabAt(page, 0);
        QCOMPARE(tab->getOpenDocMode(), SubPage::OpenCloudMode);
        QCOMPARE(tab->getClouldFileInfo(), args);
        QCOMPARE(tab->windowTitle(), "c.docx");
        QCOMPARE(tab->getMbControl(), 12u);
        QCOMPARE(tab->getSecDocControl(), 3u);
        QCOMPARE(tab->getFileInfoMap()["own"], 1);
        QCOMPARE(tab->getRecordType(), 1);
        QVERIFY(tab->property("checkFileUpdateOnceFlag").toBool());
        // The top bit is set, so the id is negative as an int. This is the kind of value that
        // windowId() must pack without extending the sign.
        QVERIFY(tab->documentID() & (1 << 31));
        QVERIFY(!page->isNewCreate());
        const auto *central = (*window)->centralArea();
        QCOMPARE(central->subPages()->currentSubPage(), tab);
        QCOMPARE(central->currentPage(), page.data());

        (*window)->centralArea()->subPages()->subPageAt(0)->activate();
        // This request has no historyid while the first had "0". Both mean the current version, so
        // the existing tab comes forward and none is added.
        QVERIFY(page->openCloudFile({{"fileId", "7"}, {"fileName", "c.docx"}}, Page::ActivateLast, nullptr, {}));
        QCOMPARE(page->subPages()->count(), 1);
        QCOMPARE(central->subPages()->currentSubPage(), tab);
    }

    // The loading page's result reaches the tab that waits for it, by its cloud identity or its id, and no other.
    void aDownloadedFileLoadsTheTabThatWaitsForIt()
    {
        QVERIFY(page->openCloudFile({{"fileId", "7"}, {"fileName", "c.docx"}, {"historyid", "2"}}, Page::ActivateLast,
                                    nullptr, {}));
        SubPage *tab = tabAt(page, 0);
        auto *loading = page->findChild<ZDrovWindowLoadingWidget *>();
        QVERIFY(loading);
        QSignalSpy loads(page.data(), &Page::signalLoadFile);
        const QString copy = existingFile("c.docx");

        // Neither the file id nor the document id fits the waiting tab, so the result must not
        // start a load or set a path.
        emit loading->signalDownFinished(copy, "8", "c.docx", "2", "read", tab->documentID() + 1, 3, false);
        QCOMPARE(loads.count(), 0);
        QVERIFY(tab->getDocPath().isEmpty());

        // A login meanwhile empties the tab's cloud information; its id still names it.
        tab->setCloudFileInfo({});
        emit loading->signalDownFinished(copy, "7", "c.docx", "2", "write", tab->documentID(), 3, false);
        QCOMPARE(loads.count(), 1);
        QCOMPARE(tab->getClouldFileInfo().value("fileId"), "7");
        QCOMPARE(loads[0][0].toInt(), tab->documentID());
        QCOMPARE(tab->getDocPath(), copy);
        const QVariantMap info = tab->getFileInfoMap();
        QCOMPARE(info["permission"], "write");
        QCOMPARE(info["fileId"], "7");
        QVERIFY(!info.contains("shmId") && !info.contains("notLandFileId") && !info.contains("noLandPrintforbid"));

        // A download that another open asked for: the open request must learn of the local copy.
        SubPage *download = tabAt(page, 0);
        // This is the same tab as before, now with download data. As above, a result with the
        // neighbouring document id is ignored and the matching one starts a load.
        download->setDownloadInfo({{"url", "res/a.docx"}, {"downloadKey", "k"}, {"downloadFileName", "a.docx"}});
        emit loading->signalDownloadFinished(copy, download->documentID() + 1);
        QCOMPARE(loads.count(), 1);
        emit loading->signalDownloadFinished(copy, download->documentID());
        QCOMPARE(loads.count(), 2);
        QCOMPARE(download->getDownloadInfo()["fullpath"], copy);

        // The id is read before the tab is removed. A late result must then load nothing, although
        // its file id and document id were both right a moment ago.
        const int gone = tab->documentID();
        page->subPages()->removeSubPage(tab);
        emit loading->signalDownFinished(copy, "7", "c.docx", "2", "write", gone, 3, false);
        QCOMPARE(loads.count(), 2);
    }

    void activatesANewCloudTabUnlessAskedNotTo_data()
    {
        QTest::addColumn<QString>("activeSubPage");
        QTest::addColumn<bool>("activated");
        // A null string makes the test leave the key out, while the empty string below is passed
        // on as a value. Absent means activate, empty means do not.
        QTest::newRow("absent") << QString() << true;
        QTest::newRow("false") << "FALSE" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other") << "no" << true;
    }

    void activatesANewCloudTabUnlessAskedNotTo()
    {
        QFETCH(QString, activeSubPage);
        QFETCH(bool, activated);
        Keys args{{"fileId", "8"}, {"fileName", "d.docx"}};
        if (!activeSubPage.isNull())
            args.insert("activeSubPage", activeSubPage);
        // ActivateNone is passed in all the rows, so whether the tab comes forward depends on the
        // argument alone.
        QVERIFY(page->openCloudFile(args, Page::ActivateNone, nullptr, {}));
        QCOMPARE((*window)->centralArea()->subPages()->currentSubPage() == tabAt(page, 0), activated);
        QVERIFY(!tabAt(page, 0)->property("checkFileUpdateOnceFlag").isValid());
    }

    void cancelsAnOpenOnceTheClientWindowIsThere()
    {
        const CancelOpenCounter cancels(wid());
        // Without a client window the cancel is kept for later. Clearing it must leave nothing to
        // send when the window arrives.
        page->cancelOpenIO(4);
        page->clearPendingCancelIO();
        startWriter();
        settle();
        QCOMPARE(cancels.count, 0);

        // The window is there now, so the message goes out without waiting for another event.
        page->cancelOpenIO(4);
        EVENTUALLY(cancels.count == 1);
    }

    void cancelsAWaitingOpenWhenTheClientWindowArrives()
    {
        const CancelOpenCounter cancels(wid());
        // Unlike in the test before, the waiting cancel is not cleared, so it has to be sent
        // exactly once when the window arrives.
        page->cancelOpenIO(4);
        startWriter();
        EVENTUALLY(cancels.count == 1);
    }

    void passesOnOnlyItsOwnProcessesZdcResults()
    {
        QSignalSpy results(page, &Page::sigNotifyGetZdcResult);
        // The page has no window yet, and an id of 0 must not be taken for a match. Of the three
        // results, only the last names the page's own window.
        emit host()->notifyGetZdcResult(0, R"({"a":1})");
        startWriter();
        emit host()->notifyGetZdcResult(wid(1), R"({"a":2})");
        emit host()->notifyGetZdcResult(wid(), R"({"a":3})");
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.at(0).at(0).toJsonObject()["a"].toInt(), 3);
    }
};

DROV_APP_TEST_MAIN(TestArdoPage, test::ShellApplication)
#include "tst_ardopage.moc"
