/*
 * Checks when a local file is deleted after its upload to the cloud: at once if no tab shows it,
 * otherwise when its last tab closes. Requests arrive as signals of the cloud proxy or the process
 * host, and tabs are added to and removed from real windows. The results are read from the disk,
 * the trash folder and the calls that a fake cloud channel collects. The windows and one page
 * serve most tests, while the call list is emptied before each.
 */
#include "app/zdrovapplication.h"
#include "cloud/files/zdrovclouddeletelocalmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zlumoeventobject.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/files.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

#include <QStandardPaths>

#include <optional>

using test::SentCall;
using State = QMap<QString, QString>;

namespace {

// Built from the file name alone, so files of the same name from different folders give the same
// path.
QString trashed(const QString &path)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files/"
           + QFileInfo(path).fileName();
}

ZDrovArdoSubPage *addDocument(ZDrovArdoPage *page, const QString &path)
{
    auto *subPage = new ZDrovArdoSubPage(page->subPages(), 0);
    subPage->setDocumentID(ZDrovArdoPage::nextDocumentID());
    // The path is set before the tab joins any list, so whoever watches the lists can already
    // match it with a request.
    subPage->setDocPath(path);
    page->subPages()->addSubPage(subPage);
    // A tab stands in two lists, its page's and the window's, and closing it has to take it out of
    // both. It is added without being activated.
    page->centralArea()->subPages()->addSubPage(subPage, ZDrovPage::ActivateNone, nullptr);
    return subPage;
}

} // namespace

class TestCloudDeleteLocal : public QObject
{
    Q_OBJECT

    ZDrovCloudSvrProxy *cloud = nullptr;
    // The fake channel holds the address of this list and adds to it for as long as the proxy uses
    // the channel.
    QVector<SentCall> calls;
    QString folder;
    std::optional<test::TabbedWindow> startWindow;
    // Optional, so that the windows can be made after the channel is in place and destroyed in
    // cleanupTestCase(), while the application still runs.
    std::optional<test::TabbedWindow> documentWindow;
    // Belongs to the document window; the guarded pointer turns null when the page goes with it.
    QPointer<ZDrovArdoPage> page;

    /// Leaves the window's list and then its page's, as a tab that closes does, and lets the removal end.
    void closeTab(ZDrovArdoSubPage *subPage) const
    {
        (*documentWindow)->centralArea()->subPages()->removeSubPage(subPage);
        page->subPages()->removeSubPage(subPage);
        // The removal is finished from the event loop, so without this the file would still be
        // there when the test looks.
        QCoreApplication::processEvents();
    }

    // Lists the paths whose entries were taken off the recent files, in the order of the calls;
    // other calls to the cloud are skipped.
    QStringList removedRecords() const
    {
        QStringList keys;
        for (const SentCall &call : calls) {
            const auto record = call.as<ardo::lumo::LumoIpcArg>();
            if (call.method == "lumoIpcCall" && record.method == "removeRecentRecords")
                keys << QString::fromStdString(record.argMap.at("removeKeys"));
        }
        return keys;
    }

    QString makeFile(const QString &name)
    {
        const QString path = folder + '/' + name;
        test::writeFile(path, "bytes");
        return path;
    }

    void uploaded(const QString &path)
    {
        // The receiver works within the emit: for a file without a tab, the result can be checked
        // right afterwards.
        emit cloud->lumoEventObject()->signal_notifyActionsMapDefault(
            {{"type", "deleteFileAfterToCloud"}, {"localPath", path}});
    }

private slots:
    void initTestCase()
    {
        cloud = drovApp->cloudService();
        QVERIFY(cloud);
        cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        // The proxy made it once the cloud module was ready, before any window; windows made later are watched.
        QCOMPARE(cloud->findChildren<ZDrovCloudDeleteLocalMgr *>().size(), 1);
        // A window without documents stays open beside the other one, so that a request has to
        // consider every window and not just the first.
        startWindow.emplace();
        documentWindow.emplace();
        page = qobject_cast<ZDrovArdoPage *>((*documentWindow)->centralArea()->addPage(ZDrovPage::pageArdo));
        QVERIFY(page);
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/documents";
        QVERIFY(QDir().mkpath(folder));
        // A page closes with its last tab; this one keeps the page for the others.
        addDocument(page, makeFile("stays.docx"));
    }

    void cleanupTestCase()
    {
        // Resetting the windows here also ends the shared page and its remaining tab.
        documentWindow.reset();
        startWindow.reset();
    }

    // Lets each test compare the whole list and not just its end.
    void init() { calls.clear(); }

    void aFileThatNoWindowShowsGoesAtOnce()
    {
        const QString path = makeFile("closed.docx");
        uploaded(path);
        QVERIFY(!QFile::exists(path));
        QVERIFY(QFile::exists(trashed(path)));
        // Deleting the file also takes it off the recent files, with its local path as the key.
        QCOMPARE(removedRecords(), QStringList{path});
    }

    void anOpenFileWaitsForItsTab()
    {
        const QString path = makeFile("open.docx");
        ZDrovArdoSubPage *first = addDocument(page, path);
        // Two tabs with the same path, so closing one of them must not be enough.
        ZDrovArdoSubPage *second = addDocument(page, path);
        // The start window lists the file as not open; the document window has it open.
        uploaded(path);
        // Sent twice on purpose: two requests are now pending for one path, and each is used up by
        // a deletion of its own.
        uploaded(path);
        QVERIFY(QFile::exists(path));
        QVERIFY(removedRecords().isEmpty());

        // The file stays while another tab shows it.
        closeTab(first);
        QVERIFY(QFile::exists(path));
        closeTab(second);
        QVERIFY(!QFile::exists(path));
        // One deletion gives one record, although two requests were pending.
        QCOMPARE(removedRecords(), QStringList{path});
        // The second request waits for the next tab with that path.
        test::writeFile(path, "again");
        closeTab(addDocument(page, path));
        QVERIFY(!QFile::exists(path));
        // The list was not cleared within this test, so it holds the path once for each deletion.
        QCOMPARE(removedRecords(), QStringList({path, path}));
    }

    void aReadOnlyFileKeepsItsReadRights()
    {
        const QString path = makeFile("readonly.docx");
        // Nobody may write the file now, which is the case where the deletion has to change the
        // rights first.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // A privileged user may write it as it is.
        const bool privileged = QFileInfo(path).isWritable();
        uploaded(path);
        QVERIFY(!QFile::exists(path));
        // The rights are read from the file in the trash, since they move along with it.
        const QFile::Permissions rights = QFile::permissions(trashed(path));
        QVERIFY(rights.testFlag(QFile::ReadOwner) && rights.testFlag(QFile::ReadGroup)
                && rights.testFlag(QFile::ReadOther));
        // For an ordinary user isWritable() was false, so the owner's write right must have been
        // added. A privileged user could write anyway, and then the rights stay as they were.
        QCOMPARE(rights.testFlag(QFile::WriteOwner), !privileged);
    }

    void otherNoticesChangeNothing()
    {
        const QString path = makeFile("kept.docx");
        emit cloud->lumoEventObject()->signal_notifyActionsMapDefault({{"type", "other"}, {"localPath", path}});
        emit drovApp->processHost()->halvernNotify("other", {{"fileId", ""}, {"filePath", path}});
        ZDrovArdoSubPage *tab = addDocument(page, path);
        // The document is reported as roaming, but no deletion was asked for, so closing its tab
        // leaves the file in place.
        emit drovApp->processHost()->cloudFileStateChanged(path, {{"isRoaming", "1"}, {"filePath", path}});
        closeTab(tab);
        QVERIFY(QFile::exists(path));
        // Not even a call about the recent files may go out.
        QVERIFY(calls.isEmpty());
    }

    void aRoamingDocumentGoesWithItsTab()
    {
        const QString path = makeFile("roaming.ofd");
        const QString target = makeFile("roaming-target.ofd");
        // The request comes before the tab exists and is kept until the tab closes.
        emit drovApp->processHost()->halvernNotify("deleteFileAfterToCloud", {{"filePath", path}});
        ZDrovArdoSubPage *tab = addDocument(page, path);
        // The state ties the tab's path to a second local file. Both have to go, and the user,
        // group and parent ids return in the call to the cloud.
        const State state = {{"isRoaming", "1"}, {"fileState", "0"}, {"filePath", path}, {"userId", "7"},
                             {"groupId", "3"},   {"parentId", "4"},  {"fileId", ""},     {"targetFilePath", target}};
        emit drovApp->processHost()->cloudFileStateChanged(path, state);
        closeTab(tab);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(target));
        // Just one call: unlike the other deletions, this one sends no separate removal from the
        // recent files.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].method, "remove");
        const auto record = calls[0].as<ardo::lumo::RemoveArg>();
        QCOMPARE(record.userId, "7");
        QCOMPARE(record.groupId, "3");
        QCOMPARE(record.parentId, "4");
        // The removal is complete and asks for no error bubble.
        QVERIFY(record.removeCompletely && !record.showErrorBubble);

        // The request was carried out once.
        test::writeFile(path, "again");
        // A new tab with the same path finds no request left, so the file written again survives
        // its closing.
        ZDrovArdoSubPage *again = addDocument(page, path);
        closeTab(again);
        QVERIFY(QFile::exists(path));
    }
    // A tab can move alone or, as the only one on its page, together with the page. Both ways take
    // it out of the old window's list, which must not pass for closing.
    void aFileMovedToAnotherWindowWaitsForItsTab_data()
    {
        QTest::addColumn<bool>("withItsPage");
        QTest::newRow("the tab alone") << false;
        QTest::newRow("with its page") << true;
    }

    // A tab dragged into another window is not closed: its file waits until the tab closes there.
    void aFileMovedToAnotherWindowWaitsForItsTab()
    {
        QFETCH(bool, withItsPage);
        test::TabbedWindow from;
        test::TabbedWindow to;
        auto *own = qobject_cast<ZDrovArdoPage *>(from->centralArea()->addPage(ZDrovPage::pageArdo));
        QVERIFY(own);
        const QString path = makeFile("moved.docx");
        // A guarded pointer, because the tab changes its owner during the move.
        const QPointer<ZDrovArdoSubPage> document = addDocument(own, path);
        // A second tab keeps the page in the old window, so that only the document moves.
        if (!withItsPage)
            addDocument(own, makeFile("stays.docx"));
        // The request is pending before the move, so the old window is already being watched for
        // this tab.
        uploaded(path);
        document->moveTo(to.get(), -1);
        // Makes sure that the tab really arrived; otherwise the file could be kept merely because
        // nothing moved.
        QCOMPARE(ZDrovApplication::findRelativeDrovMainWindow(document), to.get());
        // Gives a deletion triggered by the move its chance to run. Without this the next check
        // would pass too early.
        QCoreApplication::processEvents();
        QVERIFY(QFile::exists(path));
        QVERIFY(removedRecords().isEmpty());

        // Looked up in the new window, since a tab that moved alone now stands on a different page
        // than before.
        ZDrovPage *there = to->centralArea()->pageByType(ZDrovPage::pageArdo);
        QVERIFY(there);
        // The same steps as closeTab(), which is bound to the shared window and page and so cannot
        // be used here.
        to->centralArea()->subPages()->removeSubPage(document);
        there->subPages()->removeSubPage(document);
        QCoreApplication::processEvents();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(removedRecords(), QStringList{path});
    }
};

DROV_APP_TEST_MAIN(TestCloudDeleteLocal, test::ShellApplication)
#include "tst_clouddeletelocal.moc"
