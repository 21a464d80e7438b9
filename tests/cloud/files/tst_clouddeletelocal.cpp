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

QString trashed(const QString &path)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files/"
           + QFileInfo(path).fileName();
}

ZDrovArdoSubPage *addDocument(ZDrovArdoPage *page, const QString &path)
{
    auto *subPage = new ZDrovArdoSubPage(page->subPages(), 0);
    subPage->setDocumentID(ZDrovArdoPage::nextDocumentID());
    subPage->setDocPath(path);
    page->subPages()->addSubPage(subPage);
    page->centralArea()->subPages()->addSubPage(subPage, ZDrovPage::ActivateNone, nullptr);
    return subPage;
}

} // namespace

class TestCloudDeleteLocal : public QObject
{
    Q_OBJECT

    ZDrovCloudSvrProxy *cloud = nullptr;
    QVector<SentCall> calls;
    QString folder;
    std::optional<test::TabbedWindow> startWindow;
    std::optional<test::TabbedWindow> documentWindow;
    QPointer<ZDrovArdoPage> page;

    void closeTab(ZDrovArdoSubPage *subPage) const
    {
        (*documentWindow)->centralArea()->subPages()->removeSubPage(subPage);
    }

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
        startWindow.emplace();
        documentWindow.emplace();
        page = qobject_cast<ZDrovArdoPage *>((*documentWindow)->centralArea()->addPage(ZDrovPage::pageArdo));
        QVERIFY(page);
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/documents";
        QVERIFY(QDir().mkpath(folder));
    }

    void cleanupTestCase()
    {
        documentWindow.reset();
        startWindow.reset();
    }

    void init() { calls.clear(); }

    void aFileThatNoWindowShowsGoesAtOnce()
    {
        const QString path = makeFile("closed.docx");
        uploaded(path);
        QVERIFY(!QFile::exists(path));
        QVERIFY(QFile::exists(trashed(path)));
        QCOMPARE(removedRecords(), QStringList{path});
    }

    void anOpenFileWaitsForItsTab()
    {
        const QString path = makeFile("open.docx");
        ZDrovArdoSubPage *first = addDocument(page, path);
        ZDrovArdoSubPage *second = addDocument(page, path);
        // The start window lists the file as not open; the document window has it open.
        uploaded(path);
        uploaded(path);
        QVERIFY(QFile::exists(path));
        QVERIFY(removedRecords().isEmpty());

        closeTab(first);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(removedRecords(), QStringList{path});
        // The second request waits for the next tab with that path.
        test::writeFile(path, "again");
        closeTab(second);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(removedRecords(), QStringList({path, path}));
    }

    void aReadOnlyFileKeepsItsReadRights()
    {
        const QString path = makeFile("readonly.docx");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // A privileged user may write it as it is.
        const bool privileged = QFileInfo(path).isWritable();
        uploaded(path);
        QVERIFY(!QFile::exists(path));
        const QFile::Permissions rights = QFile::permissions(trashed(path));
        QVERIFY(rights.testFlag(QFile::ReadOwner) && rights.testFlag(QFile::ReadGroup)
                && rights.testFlag(QFile::ReadOther));
        QCOMPARE(rights.testFlag(QFile::WriteOwner), !privileged);
    }

    void otherNoticesChangeNothing()
    {
        const QString path = makeFile("kept.docx");
        emit cloud->lumoEventObject()->signal_notifyActionsMapDefault({{"type", "other"}, {"localPath", path}});
        emit drovApp->processHost()->halvernNotify("other", {{"fileId", ""}, {"filePath", path}});
        ZDrovArdoSubPage *tab = addDocument(page, path);
        emit drovApp->processHost()->cloudFileStateChanged(path, {{"isRoaming", "1"}, {"filePath", path}});
        closeTab(tab);
        QVERIFY(QFile::exists(path));
        QVERIFY(calls.isEmpty());
    }

    void aRoamingDocumentGoesWithItsTab()
    {
        const QString path = makeFile("roaming.ofd");
        const QString target = makeFile("roaming-target.ofd");
        emit drovApp->processHost()->halvernNotify("deleteFileAfterToCloud", {{"filePath", path}});
        ZDrovArdoSubPage *tab = addDocument(page, path);
        const State state = {{"isRoaming", "1"}, {"fileState", "0"}, {"filePath", path}, {"userId", "7"},
                             {"groupId", "3"},   {"parentId", "4"},  {"fileId", ""},     {"targetFilePath", target}};
        emit drovApp->processHost()->cloudFileStateChanged(path, state);
        closeTab(tab);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(target));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].method, "remove");
        const auto record = calls[0].as<ardo::lumo::RemoveArg>();
        QCOMPARE(record.userId, "7");
        QCOMPARE(record.groupId, "3");
        QCOMPARE(record.parentId, "4");
        QVERIFY(record.removeCompletely && !record.showErrorBubble);

        // The request was carried out once.
        test::writeFile(path, "again");
        ZDrovArdoSubPage *again = addDocument(page, path);
        closeTab(again);
        QVERIFY(QFile::exists(path));
    }
};

DROV_APP_TEST_MAIN(TestCloudDeleteLocal, test::ShellApplication)
#include "tst_clouddeletelocal.moc"
