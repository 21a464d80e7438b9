/*
 * Drives document tabs of the Writer page against a scripted process, to check how loading,
 * closing, reloading, crash recovery and moving behave when answers and notices come in different
 * orders. A tab's activation or close sends a call over the channel, the scripted side queues it,
 * and the test takes it from the queue and answers when it chooses. What the process would report
 * unasked is played by emitting the process host's signals with a window id and a document window
 * id. A test therefore has to connect the writer before it takes a request, and to announce a
 * document's window before it answers the open.
 */
#include "resourcemanagement/process/standinprocess.h"

#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "os/x11/windowmessages.h"
#include "pages/monitor/zdrovclosehandlermonitormanger.h"
#include "pages/monitor/zdrovcloseinfocol.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/eventually.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/tabbedwindow.h"
#include "support/shell/writerchannel.h"
#include "support/testmain.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "tabs/panes/zdrovtipnewtocloud.h"
#include "tabs/tab/zdrovtab.h"
#include "util/system/windowmessage.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"

#include <QSignalSpy>

using namespace ardo::zdrov;
using SubPage = ZDrovArdoSubPage;
using TextMap = SubPage::TextMap;
using Answer = std::function<void(const int32_t &)>;

// Defined outside the unnamed namespace so that it has external linkage and other code can link to
// it. The launcher is handed out by address and stays owned by the test support.
void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

namespace {

// Serves both to create the page and to name the page type in subWindowDestroyed, which carries a
// type instead of a window id.
constexpr auto Writer = ZDrovPage::pageArdo;

/// The writer's side of the channel. It keeps each request for the test to answer.
class ScriptedWriter : public zdrovservicesCobSvNull
{
public:
    // One call as it arrived. Holding the answer as a callable lets a test act between question
    // and answer, or answer after the tab has gone.
    struct Request
    {
        // A label for comparison, which differs from the called method for closes: "close",
        // "closeUnsaved", or "none" when nothing came.
        QString method;
        FileItem file;
        Answer answer;
    };

    // Records the first file alone; at(0) throws on an empty list, so a request without a file
    // does not pass unnoticed.
    void openFiles(Answer answer, int64_t, const std::vector<FileItem> &files, const std::string &) override
    {
        requests << Request{"openFiles", files.at(0), answer};
    }
    void recoverDocument(Answer answer, int64_t, const std::vector<FileItem> &files, const std::string &) override
    {
        requests << Request{"recoverDocument", files.at(0), answer};
    }
    void newDocument(std::function<void()> answer, int64_t, const std::vector<FileItem> &files,
                     const std::map<std::string, std::string> &, const std::string &) override
    {
        // This answer takes no number, so the wrapper drops it: answer(0) and answer(-1) both just
        // tell the tab that the call is over. Whether a document came then shows from the
        // subWindowAdded notice alone.
        requests << Request{"newDocument", files.at(0), [answer](int) { answer(); }};
    }
    void queryCloseSubWindow(Answer answer, int64_t, bool, bool saveChanges, const std::string &) override
    {
        // The label keeps the saveChanges flag visible to the tests; a close carries no file, so
        // that field stays empty.
        requests << Request{saveChanges ? "close" : "closeUnsaved", {}, answer};
    }

    // Unlike the other calls this one is answered at once, so any delay a caller sees comes from
    // the channel and not from the test.
    void hasPopupMenuShow(std::function<void(const bool &)> answer, bool forceClose) override
    {
        popupQuestions << forceClose;
        answer(true);
    }

    // In order of arrival. nextRequest() removes what it returns, so an empty list means that no
    // call is left unlooked at.
    QList<Request> requests;
    QList<bool> popupQuestions;
};

// Tests emit this object's signals directly, in place of the notices a real process would send.
ZDrovProcessHost *host()
{
    return drovApp->processHost();
}

// The cast gives null if the area made another kind of page; init() checks for that.
ZDrovArdoPage *writerPage(const test::TabbedWindow &window)
{
    return qobject_cast<ZDrovArdoPage *>(window->centralArea()->addPage(Writer));
}

/// A tab that has not been loaded yet.
SubPage *addTab(ZDrovArdoPage *page, const QString &path, SubPage::OpenDocMode mode = SubPage::OpenDocumentMode)
{
    auto *subPage = new SubPage(page->subPages(), 0);
    // The id has to be set before loading, since requests name the document by it and grant()
    // builds the window id from it.
    subPage->setDocumentID(ZDrovArdoPage::nextDocumentID());
    subPage->setOpenDocMode(mode);
    subPage->setDocPath(path);
    subPage->setWindowTitle(QFileInfo(path).fileName());
    page->subPages()->addSubPage(subPage);
    // The tab goes into two lists, the page's own and that of the central area. ActivateNone
    // leaves it unchosen, so no load starts until a test activates it.
    page->centralArea()->subPages()->addSubPage(subPage, ZDrovPage::ActivateNone, nullptr);
    return subPage;
}

/// What a tab hands its loading page.
struct LoadingArgs : SubPage
{
    // Naming the member through the derived struct gives access to a protected method, while the
    // pointer's type still belongs to the base. It can thus be applied to a plain tab, and no
    // LoadingArgs object is ever made.
    static QVariantMap of(SubPage *subPage)
    {
        QVariantMap args;
        (subPage->*&LoadingArgs::makeShowLoadingArgs)(args);
        return args;
    }
};

} // namespace

// Each test function gets a new window and page from init(), while the members without a reset,
// such as the client window and the serial, last for the whole run.
class TestArdoSubPage : public QObject
{
    Q_OBJECT

    std::optional<test::TabbedWindow> window;
    // Guarded, because the page belongs to the window and becomes null here when it is destroyed.
    QPointer<ZDrovArdoPage> page;
    // Plays the process's window: its native id is the window id that the notices carry.
    QWidget clientWindow;
    // Replaced at each connect, so after a crash the new writer starts with empty lists and an old
    // request cannot be mistaken for a new one.
    std::shared_ptr<ScriptedWriter> writer;
    test::WriterChannel shell;
    // Not reset between tests, so that two grants do not give the same window id even for the same
    // document.
    quint32 serial = 0;

    qint64 wid() const { return qint64(clientWindow.winId()); }

    /// Plays the start of the process that a load has launched; \a attach also lets its window attach.
    void connectWriter(bool attach = true)
    {
        writer = std::make_shared<ScriptedWriter>();
        shell.connectWriter(writer);
        // A failed check inside a helper returns from that helper alone, so the failure has to be
        // asked for here before going on.
        if (QTest::currentTestFailed())
            return;
        // The window is shown first and attached second; stopping in between leaves the page
        // waiting for its window.
        shell.showWindow(page, wid());
        if (attach && !QTest::currentTestFailed())
            attachWindow();
    }

    void attachWindow() { shell.attachWindow(page, wid()); }

    void killWriter() { shell.killWriter(page); }

    void settle() { shell.settle(2); }

    // Waits for a call and takes it off the queue. On a timeout it returns a request named "none"
    // whose answer does nothing, so the caller's comparison of the method fails instead of a call
    // on an empty list.
    ScriptedWriter::Request nextRequest()
    {
        if (!QTest::qWaitFor([this] { return !writer->requests.isEmpty(); }, test::Patience))
            return {"none", {}, [](int) {}};
        return writer->requests.takeFirst();
    }

    // Plays a successful open: the document's window is announced first and the call answered with
    // 0 afterwards, so the tab has its id by the time the answer arrives. The settling lets both
    // take effect before the test looks.
    void grant(const ScriptedWriter::Request &request)
    {
        const QString path = QString::fromStdString(request.file.file);
        // The document id fills the upper 32 bits and the serial the lower ones: document 5 with
        // serial 3 gives 21474836483. The cast to quint32 keeps a negative id from spreading its
        // sign, and the serial, raised before use, keeps the result from being 0.
        const auto id = qint64(quint64(quint32(request.file.id)) << 32 | ++serial);
        emit host()->subWindowAdded(wid(), id, QFileInfo(path).fileName(), path, true, false, false);
        request.answer(0);
        settle();
    }

    void load(SubPage *subPage)
    {
        subPage->activate();
        // The first load launches the process and needs a writer on the channel; later tabs share
        // the one already connected.
        if (!shell.isConnected())
            connectWriter();
    }

    SubPage *open(const QString &path)
    {
        SubPage *subPage = addTab(page, path);
        load(subPage);
        grant(nextRequest());
        return subPage;
    }

    // Leaves the recovery request unanswered in the queue, for the caller to grant or refuse.
    void crashAndRecover(SubPage *subPage)
    {
        killWriter();
        // The mode may change only after the tab has noticed the crash; loading earlier would act
        // on a tab that still counts as alive.
        EVENTUALLY(subPage->isCrash());
        subPage->setOpenDocMode(SubPage::RecoverDocumentMode);
        subPage->load();
        connectWriter();
    }

private slots:
    void initTestCase() { test::installDocumentProgram(); }

    void init()
    {
        window.emplace();
        window->addTab("Help");
        page = writerPage(*window);
        QVERIFY(page);
    }

    // Qt Test runs this after a failed test too. The process ends first, while the window and page
    // it is tied to still exist.
    void cleanup()
    {
        killWriter();
        window.reset();
    }

    void splitsTheDirtyMark_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("plain");
        // The mark is a blank and a star together. Without the blank the star is part of the name,
        // and a title that is nothing but the mark stays whole, as no name would be left.
        QTest::newRow("dirty") << "a.docx *"
                               << "a.docx";
        QTest::newRow("no blank") << "a.docx*"
                                  << "a.docx*";
        QTest::newRow("mark alone") << " *"
                                    << " *";
    }

    void splitsTheDirtyMark()
    {
        QFETCH(QString, title);
        QFETCH(QString, plain);
        QString out;
        // The result says whether a mark was removed: true for "a.docx *", false for the other two
        // rows. The output is filled in either way.
        QCOMPARE(SubPage::splitTtileInfo(title, out), title != plain);
        QCOMPARE(out, plain);
    }

    void composesTitles()
    {
        const QDateTime time({2024, 5, 6}, {7, 8, 9});
        // The name holds "%2", which QString::arg would take for a placeholder, so the title must
        // not be composed by passing it through another arg. The time 2024-05-06 07:08:09 shows up
        // as 20240506070809 followed by 000.
        const QString backup = "/backups/" + ZBackupCenterHelper::encodeBackupFileName("/docs/100%2.docx", time);
        SubPage *subPage = addTab(page, backup);
        QCOMPARE(subPage->windowTitle(), "100%2[20240506070809000 Backup].docx");

        const QString title = "a.docx (Shared) (READ-ONLY) (Working group)";
        QString name = "a.docx";
        // The marks come out in front of the name in the reverse of their order in the title. With
        // false as the last argument only the group mark remains.
        subPage->setupFileStatus(title, name, true);
        QCOMPARE(name, "[Working group][Read-only][Shared]a.docx");
        // The name is changed in place, so it must be set again or the second call would add to
        // the first result.
        name = "a.docx";
        subPage->setupFileStatus(title, name, false);
        QCOMPARE(name, "[Working group]a.docx");
    }

    void keepsTheDriveId()
    {
        SubPage *subPage = addTab(page, "/docs/a.docx");
        subPage->setCloudFileInfo({{"driveId", "7"}});
        // The second call merges into the first: driveId stays 7 although 8 is offered, and
        // historyId is also stored under the lower-case key historyid.
        subPage->setCloudFileInfo({{"historyId", "3"}, {"driveId", "8"}});
        QCOMPARE(subPage->getClouldFileInfo(), TextMap({{"driveId", "7"}, {"historyId", "3"}, {"historyid", "3"}}));
    }

    // A file that another open downloads names its address, its key and its name to the loading page; without an
    // address of its own, the document path is the address.
    // The sign-in that a start hears may come while a cloud document is still on its way; until its window has come
    // the tab keeps the identity by which the file's link finds it.
    void aSignInEmptiesTheCloudIdentityOnlyOfALoadedDocument()
    {
        // Static, because the attached SDK is given its address and stays with the application
        // after this test.
        static test::FakeAccount account;
        account.user = "7";
        if (!drovApp->getAccountSDK()->isAttached())
            drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&account));
        SubPage *subPage = addTab(page, "/docs/cloud.docx");
        const TextMap identity{{"fileId", "12"}, {"historyid", ""}};
        subPage->setCloudFileInfo(identity);
        load(subPage);
        // The request is held back here, so the tab counts as opened while its document has no
        // window yet.
        const auto request = nextRequest();
        QCOMPARE(request.method, "openFiles");
        QVERIFY(subPage->isOpened());
        emit drovApp->getAccountSDK()->currentAccountChanged();
        QCOMPARE(subPage->getClouldFileInfo().value("fileId"), "12");

        grant(request);
        // Checked between the grant and the second signal, to show that the sign-in empties the
        // identity and not the loading itself.
        QCOMPARE(subPage->getClouldFileInfo().value("fileId"), "12");
        emit drovApp->getAccountSDK()->currentAccountChanged();
        QCOMPARE(subPage->getClouldFileInfo().value("fileId"), QString());
    }

    void aDownloadTellsTheLoadingPageWhatToFetch()
    {
        SubPage *subPage = addTab(page, "res/a.docx", SubPage::DownloadMode);
        subPage->setDownloadInfo({{"url", "https://files.test/a?b=1"},
                                  {"downloadKey", "k"},
                                  {"downloadFileName", "a.docx"},
                                  {"filepath", "/dl/a.docx"}});
        QVariantMap args = LoadingArgs::of(subPage);
        QCOMPARE(args["url"].toString(), "https://files.test/a?b=1");
        QCOMPARE(args["downloadKey"].toString(), "k");
        QCOMPARE(args["fileName"].toString(), "a.docx");
        QCOMPARE(args["filepath"].toString(), "/dl/a.docx");
        QVERIFY(args["downloadfile"].toBool());

        // The new map replaces the old one, so the earlier address is gone and the document path
        // takes its place.
        subPage->setDownloadInfo({{"downloadKey", "k"}, {"downloadFileName", "a.docx"}});
        QCOMPARE(LoadingArgs::of(subPage)["url"].toString(), "res/a.docx");
    }

    void opensOnlyTheChosenTab()
    {
        SubPage *chosen = addTab(page, "/docs/a.docx");
        SubPage *waiting = addTab(page, "/docs/b.docx");
        chosen->setPassword("own");
        // Two passwords are offered, and the one in the file info is expected in the request,
        // ahead of the tab's own.
        chosen->setFileInfoMap({{"pwd", "given"}, {"enforceEditFlag", false}});
        chosen->setOpenCloudFileArgs({{"fileId", "12"}});
        QSignalSpy finished(chosen, &SubPage::openFilesFinished);
        load(chosen);
        // A second activation during the load must not ask again; the empty queue at the end of
        // the test shows it.
        chosen->activate();

        const auto request = nextRequest();
        QCOMPARE(request.method, "openFiles");
        QCOMPARE(request.file.id, chosen->documentID());
        // Values travel as text, so the boolean becomes "false", and the cloud argument fileId is
        // sent as cloudFileId.
        const std::map<std::string, std::string> parameters = {
            {"pwd", "given"}, {"enforceEditFlag", "false"}, {"cloudFileId", "12"}};
        QVERIFY(request.file.extraParam == parameters);
        QVERIFY(chosen->isLoading() && !chosen->isMoveAble());

        grant(request);
        QVERIFY(chosen->getID() != 0 && !chosen->isLoading());
        QCOMPARE(finished.count(), 1);

        // The window's answer travels apart from the calls, and may come last.
        emit page->containedWindowSetParentCompleted();
        settle();
        QCOMPARE(page->centralArea()->subPages()->currentSubPage(), chosen);
        QVERIFY(!waiting->isOpened() && writer->requests.isEmpty());
    }

    void closesWhenNoWindowComes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("method");
        QTest::newRow("new") << int(SubPage::NewDocumentMode) << "newDocument";
        QTest::newRow("open") << int(SubPage::OpenDocumentMode) << "openFiles";
        QTest::newRow("recover") << int(SubPage::RecoverDocumentMode) << "recoverDocument";
    }

    void closesWhenNoWindowComes()
    {
        QFETCH(int, mode);
        // A second document that is already open shows that the failure closes the one tab and
        // leaves its neighbour.
        const QPointer<SubPage> other = open("/docs/other.docx");
        const QPointer<SubPage> subPage = addTab(page, "/docs/a.docx", SubPage::OpenDocMode(mode));
        load(subPage);
        const auto request = nextRequest();
        QTEST(request.method, "method");
        // Answered without a subWindowAdded before it. For a new document the -1 is dropped on the
        // way, so there the missing window is the sole sign of failure.
        request.answer(-1);
        EVENTUALLY(!subPage);
        QVERIFY(other);
    }

    void followsOnlyItsOwnNotices()
    {
        // Before its page has a window, a tab has neither a window nor an id of its own, and answers to no window 0.
        const SubPage *waiting = addTab(page, "/docs/w.docx");
        emit host()->subWindowTitleChanged(0, 0, "other *");
        QCOMPARE(waiting->windowTitle(), "w.docx");

        SubPage *subPage = open("/docs/a.docx");
        const qint64 id = subPage->getID();
        QSignalSpy dirty(subPage, &SubPage::dirtyChanged);
        emit host()->subWindowTitleChanged(wid(), id + 1, "other *");
        // This window id differs above the lower 32 bits alone; a comparison cut to 32 bits would
        // take it for the tab's own.
        emit host()->subWindowTitleChanged(wid() | qint64(1) << 32, id, "other *");
        QCOMPARE(subPage->windowTitle(), "a.docx");
        // Two dirty titles in a row change the name twice but the dirty state once, hence one
        // dirtyChanged.
        emit host()->subWindowTitleChanged(wid(), id, "b.docx *");
        emit host()->subWindowTitleChanged(wid(), id, "A.docx *");
        QCOMPARE(subPage->windowTitle(), "A.docx");
        QCOMPARE(dirty.count(), 1);

        QSignalSpy saved(subPage, &SubPage::afterSave);
        emit host()->subWindowDocAfterSave(wid(), id, "/docs/a.docx", 0);
        emit host()->subWindowDocAfterSave(wid(), id, "/docs/A.docx", 0);
        // The flag tells whether the path changed, and the path is the one before the save. Going
        // from a.docx to A.docx counts as a change, so paths are compared with case.
        QCOMPARE(QList<QVariantList>(saved), QList<QVariantList>({{false, "/docs/a.docx"}, {true, "/docs/a.docx"}}));
        QCOMPARE(subPage->getRecoverFileId(), "/docs/A.docx");

        emit host()->notifyDrovTabColor(wid(), id, 0x0000FF);
        // The colour has red in its lowest byte: 0x0000FF is red here, though Qt's own RGB order
        // would read it as blue.
        QCOMPARE(subPage->getTab()->palette().color(QPalette::Window), QColor(Qt::red));
    }

    void idZeroNamesNoWaitingTab()
    {
        // The page has its window, and a second tab still waits for its document, with the id 0.
        const SubPage *subPage = open("/docs/a.docx");
        const QPointer<SubPage> waiting = addTab(page, "/docs/w.docx");
        QCOMPARE(waiting->getID(), 0);

        // The window is the right one in these notices, so the id 0 alone must keep them from
        // matching the waiting tab.
        emit host()->subWindowTitleChanged(wid(), 0, "other *");
        emit host()->subWindowRemoved(wid(), 0);
        emit host()->subWindowDestroyed(Writer, 0, {});
        settle();
        QVERIFY(waiting);
        QCOMPARE(waiting->windowTitle(), "w.docx");
        QVERIFY(!waiting->isDirty());
        QVERIFY(page->subPages()->hasSubPage(waiting));
        QCOMPARE(page->subPages()->count(), 2);
        QCOMPARE(subPage->windowTitle(), "a.docx");

        emit host()->popupNewToCloudTip(0);
        // The tip would be a window of its own, so it is looked for among the top-level widgets.
        const auto tips = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(tips.begin(), tips.end(), [](const QWidget *widget) {
            return qobject_cast<const ZDrovTipNewToCloud *>(widget) && widget->isVisible();
        }));
    }

    void tabMenuDoesNotWaitForTheProcessPopupAnswer()
    {
        SubPage *subPage = addTab(page, "/docs/a.docx");
        const ZDrovTabMenu withoutProcess(nullptr, subPage->getTab());
        QVERIFY(!withoutProcess.hasPopupWidgetShow());

        open("/docs/b.docx");
        const ZDrovTabMenu menu(nullptr, subPage->getTab());
        // The process says yes, but over a channel its answer comes after the question has returned.
        QVERIFY(!menu.hasPopupWidgetShow());
        // Exactly one question arrived, with forceClose false: the menu did ask, and simply went
        // on without the answer.
        EVENTUALLY(writer->popupQuestions == QList<bool>{false});
        settle();
    }

    void closesAsTheProcessAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("closes");
        // An answer of 1 closes the tab and -1 refuses. 0 leaves it open until a notice decides:
        // destroyed closes it, cancelled keeps it.
        QTest::newRow("yes") << 1 << "" << true;
        QTest::newRow("no") << -1 << "" << false;
        QTest::newRow("later yes") << 0 << "destroyed" << true;
        QTest::newRow("later no") << 0 << "cancelled" << false;
    }

    void closesAsTheProcessAnswers()
    {
        QFETCH(int, answer);
        QFETCH(QString, notice);
        QFETCH(bool, closes);
        open("/docs/other.docx");
        const QPointer<SubPage> subPage = open("/docs/a.docx");
        const qint64 id = subPage->getID();
        subPage->close();
        const auto request = nextRequest();
        QCOMPARE(request.method, "close");
        request.answer(answer);
        settle();
        // In the rows with a notice the answer was 0, and that alone must not have closed the tab.
        if (!notice.isEmpty())
            QVERIFY(subPage);
        if (notice == "destroyed")
            emit host()->subWindowDestroyed(Writer, id, {});
        else if (notice == "cancelled")
            emit host()->cancelSubWindowDestroyed(wid(), id);
        if (closes) {
            EVENTUALLY(!subPage);
            return;
        }

        settle();
        QVERIFY(subPage && subPage->getID() == id);
        // A refused tab keeps its id and can be closed again; with force set, the process is asked
        // to close without saving.
        subPage->setForceClose(true);
        subPage->close();
        QCOMPARE(nextRequest().method, "closeUnsaved");
    }

    void anAnswerForATabThatHasGoneDescribesNothing()
    {
        // Only the close of a window is watched, and so recorded.
        const QPointer<SubPage> subPage = open("/docs/a.docx");
        open("/docs/b.docx");
        (*window)->close();
        const auto request = nextRequest();
        QCOMPARE(request.method, "close");
        // Deleted between question and answer, so the answer finds no tab. It must then record
        // neither a class type nor a process id, just that the tab was gone and the result.
        delete subPage.data();
        request.answer(1);
        settle();

        const ZDrovCloseInfoCol *steps = ZDrovCloseHandlerMonitorManger::instance()->getInfoCol();
        // Copied before the window is deleted and compared after it, since a failing comparison
        // returns at once and would leave the waiting window behind.
        const auto last = std::make_tuple(steps->getClassType(), steps->getSubType(), steps->getPid());
        // The window's close waits for the tab that has gone; only the hang monitor would end it.
        delete window->get();
        QCOMPARE(last, std::make_tuple(QString(), QString("queryCloseSubWindow_thisNull result=1"), 0));
    }

    void aTabClosedWhileItsDocumentLoadsClosesOnceLoaded()
    {
        open("/docs/other.docx");
        const QPointer<SubPage> subPage = addTab(page, "/docs/a.docx");
        load(subPage);
        const auto request = nextRequest();
        QCOMPARE(request.method, "openFiles");
        QVERIFY(subPage->isLoadingStopClose() && subPage->getTab());
        subPage->setCloseMode(SubPage::ClosedByShortcut);
        subPage->getTab()->tryClose();
        settle();
        // The close is remembered but not sent, because the document has no window yet that could
        // be closed.
        QVERIFY(subPage && writer->requests.isEmpty());

        grant(request);
        const auto close = nextRequest();
        QCOMPARE(close.method, "close");
        close.answer(1);
        EVENTUALLY(!subPage);
    }

    // The page may still wait for its window when the document has loaded.
    void aTabClosedWhileItsPageLoadsClosesOnceThePageHasLoaded()
    {
        const QPointer<SubPage> subPage = addTab(page, "/docs/a.docx");
        subPage->activate();
        // The process's window is left unattached, so the page goes on loading after the document
        // has arrived.
        connectWriter(false);
        const auto request = nextRequest();
        QCOMPARE(request.method, "openFiles");
        subPage->setCloseMode(SubPage::ClosedByShortcut);
        subPage->getTab()->tryClose();
        grant(request);
        // The document is ready and the page is not; the remembered close has to wait for both.
        QVERIFY(subPage && !subPage->isLoading() && page->isLoading() && writer->requests.isEmpty());

        attachWindow();
        const auto close = nextRequest();
        QCOMPARE(close.method, "close");
        close.answer(1);
        EVENTUALLY(!subPage);
    }

    // The process may refuse the close that a reload asks for; a tab closed meanwhile still closes.
    void aTabClosedWhileItReloadsClosesWhenTheReloadIsRefused_data()
    {
        QTest::addColumn<bool>("notified");
        QTest::newRow("answer") << false;
        QTest::newRow("notice") << true;
    }

    void aTabClosedWhileItReloadsClosesWhenTheReloadIsRefused()
    {
        QFETCH(bool, notified);
        const QPointer<SubPage> subPage = open("/docs/a.docx");
        emit host()->reloadDocument(wid(), subPage->getID(), subPage->documentID(), "/docs/b.docx", true);
        const auto question = nextRequest();
        // A reload first closes the old document, so its question looks the same as that of a
        // user's close.
        QCOMPARE(question.method, "close");
        subPage->setCloseMode(SubPage::ClosedByShortcut);
        subPage->getTab()->tryClose();
        settle();
        // The user's close sends no second question while the reload's is open.
        QVERIFY(subPage && writer->requests.isEmpty());

        if (notified)
            emit host()->cancelSubWindowDestroyed(wid(), subPage->getID());
        else
            question.answer(-1);
        // The refusal ends the reload, and the close now asked for is the user's own.
        const auto close = nextRequest();
        QCOMPARE(close.method, "close");
        close.answer(1);
        EVENTUALLY(!subPage);
    }

    void reloadSurvivesAnotherTabsCancel_data()
    {
        QTest::addColumn<bool>("answersFirst");
        QTest::newRow("answer, then the window goes") << true;
        QTest::newRow("the window goes, then the answer") << false;
    }

    void reloadSurvivesAnotherTabsCancel()
    {
        QFETCH(bool, answersFirst);
        const SubPage *other = open("/docs/other.docx");
        const QPointer<SubPage> subPage = open("/docs/a.docx");
        emit host()->reloadDocument(wid(), subPage->getID(), subPage->documentID(), "/docs/b.docx", true);
        const auto question = nextRequest();
        // 0 means that the destroyed notice will decide, and the two rows put that notice after
        // and before the answer. Both have to be in before the new file is opened.
        if (answersFirst)
            question.answer(0);
        settle();
        // Names the other tab's id in the same window; matching by window alone would call this
        // reload off.
        emit host()->cancelSubWindowDestroyed(wid(), other->getID());
        emit host()->subWindowDestroyed(Writer, subPage->getID(), {});
        if (!answersFirst)
            question.answer(0);

        const auto request = nextRequest();
        QCOMPARE(request.method, "openFiles");
        // The path and the macro flag both come from the reload notice.
        QVERIFY(request.file.file == "/docs/b.docx" && request.file.bEnableMacros);
        grant(request);
        QVERIFY(subPage && subPage->getID() != 0 && subPage->canRemove() && !subPage->isLoadingStopClose());
    }

    void everyTabGetsANewIdAfterACrash()
    {
        SubPage *first = addTab(page, "/docs/first.docx");
        SubPage *second = addTab(page, "/docs/second.docx");
        SubPage *current = open("/docs/a.docx");
        crashAndRecover(current);
        const auto recovery = nextRequest();
        QCOMPARE(recovery.method, "recoverDocument");
        // Recovery asks under an id that is not 0, and the next tab must get a different one, or
        // the notices could not tell them apart.
        QVERIFY(recovery.file.id != 0);
        grant(recovery);

        second->activate();
        const auto request = nextRequest();
        QVERIFY(request.file.id != 0 && request.file.id != recovery.file.id);
        grant(request);
        QVERIFY(second->getID() != 0);
        // A tab that was never chosen gets no window, even though a crash and a recovery have
        // passed around it.
        QCOMPARE(first->getID(), 0);
    }

    void missingBackupKeepsTheTab()
    {
        const QPointer<SubPage> subPage = open("/docs/a.docx");
        crashAndRecover(subPage);
        const auto recovery = nextRequest();
        // The notice goes by document id, as no document window exists yet, and comes before the
        // answer. The answer 0 without a window must then not close the tab.
        emit host()->notFoundDocWhenRecover(wid(), recovery.file.id);
        recovery.answer(0);
        settle();
        QVERIFY(subPage && !subPage->isLoading());
        QCOMPARE(page->currentPageWidgetType(), ZDrovArdoPage::NotFoundWidget);
    }

    void notFoundForWindowZeroMissesAWindowlessTab()
    {
        SubPage *subPage = addTab(page, "/docs/a.docx", SubPage::RecoverDocumentMode);
        QCOMPARE(page->containedWindow(), WId(0));
        // The page's window id is 0 as well, so a bare comparison would match; the tab must first
        // have a window.
        emit host()->notFoundDocWhenRecover(0, subPage->documentID());
        QVERIFY(!subPage->property("notFoundDocWhenRecover").isValid());
        QCOMPARE(subPage->getDocPath(), "/docs/a.docx");
    }

    void unnamedDocumentComesBackAsNewAndRecoversLater()
    {
        SubPage *subPage = addTab(page, "Document1", SubPage::RecoverDocumentMode);
        load(subPage);
        const auto recovery = nextRequest();
        emit host()->notFoundDocWhenRecover(wid(), recovery.file.id);
        recovery.answer(0);
        // Without a backup, a name that is no path leads to a new document, where a document with
        // a path shows the not-found page.
        const auto creation = nextRequest();
        QCOMPARE(creation.method, "newDocument");
        grant(creation);
        // Changes the name by which the document is recovered, so the next crash asks for
        // Document2 and not for the Document1 the tab began with.
        emit host()->updateBackupRecoverId(wid(), subPage->getID(), "Document2", false);

        crashAndRecover(subPage);
        const auto second = nextRequest();
        QVERIFY(second.file.file == "Document2");
        grant(second);
        QVERIFY(subPage->getID() != 0 && !subPage->isLoading());
    }

    void movedTabListensToItsNewPage()
    {
        // Stays behind on the old page, whose signal is emitted further down.
        addTab(page, "/docs/other.docx");
        SubPage *subPage = addTab(page, "/docs/a.docx", SubPage::NoOpenMode);
        const test::TabbedWindow target;
        subPage->moveTo(target.get(), 0);
        auto *newPage = qobject_cast<ZDrovArdoPage *>(subPage->page());
        QVERIFY(newPage && newPage->window() == target.get());

        // The same document id is sent from the old page and then from the new one; only the new
        // page's signal may reach the tab.
        emit page->signalLoadingFile(subPage->documentID());
        QVERIFY(!subPage->checkIsShowLoadingWidget());
        emit newPage->signalLoadingFile(subPage->documentID());
        QVERIFY(subPage->checkIsShowLoadingWidget());
        emit newPage->signalLoadFile(subPage->documentID());
        QVERIFY(newPage->isLoading());
        killWriter();
        EVENTUALLY(!newPage->isLoading());
    }

    // Chosen again after another document while its own is on the way, a tab that was chosen before the process's
    // window came asks for it no second time and shows its loading page in place of the window, which shows the
    // other document.
    void tabChosenAgainWhileItsDocumentComesShowsItsLoadingPage()
    {
        SubPage *shown = addTab(page, "/docs/a.docx");
        SubPage *coming = addTab(page, "/docs/b.docx");
        shown->activate();
        coming->activate();
        connectWriter();
        auto request = nextRequest();
        auto other = nextRequest();
        // Both tabs were chosen before the process was there, and the order of their requests is
        // not relied on.
        if (request.file.file == "/docs/a.docx")
            std::swap(request, other);
        QCOMPARE(QString::fromStdString(request.file.file), "/docs/b.docx");
        grant(other);
        QVERIFY(shown->getID() != 0);
        const auto *container = page->findChild<ZDrovWindowContainerWidget *>();
        QVERIFY(container);

        // Goes round twice, so that coming back to the loading page is tested after the window has
        // been shown again too.
        for (int chosen = 0; chosen < 2; ++chosen) {
            shown->activate();
            QCOMPARE(page->currentPageWidgetType(), ZDrovArdoPage::ClientWindow);
            QVERIFY(!container->isHidden());
            coming->activate();
            QCOMPARE(page->currentPageWidgetType(), ZDrovArdoPage::LoadingWidget);
            QVERIFY(container->isHidden());
        }
        settle();
        // Choosing the tab twice more has sent no further request; the first one, still held,
        // completes it.
        QVERIFY(writer->requests.isEmpty());
        grant(request);
        QVERIFY(coming->getID() != 0);
    }
};

// The class is declared in a source file, so its generated meta-object code has to be included
// after it.
DROV_APP_TEST_MAIN(TestArdoSubPage, test::ShellApplication)
#include "tst_ardosubpage.moc"
