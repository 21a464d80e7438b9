/*
 * Drives the application's cloud file status manager and checks what it asks of the cloud service
 * and which states it keeps. A test calls the manager or emits a signal of the process host, then
 * reads the requests that a fake channel recorded in calls, and may send a reply back through
 * answer(). The manager, the login and the switches are shared by all the tests and outlive each
 * of them, so the tests use paths of their own and put back the switches they turn on. Only the
 * recorded calls are emptied between tests. Stored states are looked up by os::pathKey(), while
 * tracked items are looked up by the plain path.
 */
#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "cloud/files/zdrovcloudfilestatus.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/core/fileutils.h"
#include "os/paths.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/files.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStandardPaths>

using State = QMap<QString, QString>;
using test::SentCall;

namespace {

// The folder 7 is the user id that signIn() sets, so these paths belong to the user who is signed
// in. For example, "12/Plan.docx" becomes the cache root followed by /7/12/Plan.docx.
QString cloudCopy(const QString &name)
{
    return dozovov::cloudCacheRoot() + "/7/" + name;
}

// A state text of the cloud service with \a count fields: uploaded, version 2 and, from position 13, the ids.
QString stateText(int count)
{
    // Starting from blank fields fixes the length of the text: it has count - 1 separators even
    // where the known values are empty or run out.
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields << QString();
    // Counted from 0, position 0 is the state, 2 the place in the cloud, 12 the version, 14 the
    // file id and 24 the version time. Moving an entry shifts all that follow it and breaks the
    // expectations of the data rows below.
    const QStringList known = {"1", "",      "Ardo Cloud\\Team\\a.docx",
                               "",  "false", "Ann",
                               "",  "",      "false",
                               "",  "",      "",
                               "2", "t9",    "12",
                               "5", "6",     "0",
                               "0", "",      "100",
                               "",  "",      "1",
                               "99"};
    // Stops at the shorter of the two lengths, so stateText(13) ends with the version at position
    // 12 and has no ids.
    for (int i = 0; i < count && i < known.size(); ++i)
        fields[i] = known[i];
    return fields.join(u'|');
}

} // namespace

// Qt Test runs the private slots in the order they are declared. That matters here, because a
// login or a stored state left by one test is still there in the next.
class TestCloudFilesStatusMgr : public QObject
{
    Q_OBJECT

    ZDrovCloudFilesStatusMgr *states() const { return drovApp->cloudFilesStatusMgr(); }
    ZDrovProcessHost *host() const { return drovApp->processHost(); }

    // Taken from the application in initTestCase(); not owned here.
    ZDrovCloudSvrProxy *cloud = nullptr;
    // The fake channel writes to this list through the pointer it was given, so it is cleared in
    // place between steps.
    QVector<SentCall> calls;

    // Returns copies, so a request kept by a test can still be answered after calls has been
    // cleared.
    QVector<SentCall> sent(const QString &method) const { return test::callsTo(calls, method); }

    // Keeps the order of sending and leaves nothing out, so comparing the whole list also proves
    // that no further request was made.
    QStringList methods() const
    {
        QStringList names;
        for (const SentCall &call : calls)
            names << call.method;
        return names;
    }

    // Plays the service's reply to a recorded request: the call holds the object, the slot name
    // and the id to answer with. The connection is direct, so the effects are there when this
    // returns. The success flag is true for every reply; a refused request is expressed through
    // the values alone. A failed QVERIFY here marks the test as failed but leaves only this
    // helper, not the test that called it.
    void answer(const SentCall &call, const std::map<std::string, std::string> &values)
    {
        ardo::lumo::ZRpcResponse response;
        response.values = values;
        QVERIFY(call.receiver);
        QVERIFY(QMetaObject::invokeMethod(call.receiver, call.slot.toLatin1().constData(), Qt::DirectConnection,
                                          Q_ARG(bool, true), Q_ARG(QString, call.id),
                                          Q_ARG(ardo::lumo::ZRpcResponse, response)));
    }

    // With in set to false an empty login is stored, so the mode and the folder list are ignored.
    // The login is set before the signal goes out, so that whoever handles the signal reads the
    // new one.
    void signIn(bool in, const QString &roamingMode = "auto", const QStringList &syncFolders = {})
    {
        ZLumoIpcLoginCache login;
        login.userID = QStringLiteral("7");
        login.isLogined = in;
        login.isRoamingEnabled = true;
        login.roamingMode = roamingMode;
        login.localSyncFolderPathList = syncFolders;
        cloud->setLoginInfo(in ? login : ZLumoIpcLoginCache());
        emit cloud->userInfoChanged();
    }

private slots:
    void initTestCase()
    {
        cloud = drovApp->cloudService();
        QVERIFY(cloud);
        // The channel goes in before the first sign-in, so that requests caused by the login are
        // recorded too. The service takes ownership of it.
        cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        signIn(true);
    }

    // Runs before each test and before each data row, so requests from initTestCase() or an
    // earlier test are not counted. Tracked items and stored states are not reset here.
    void init() { calls.clear(); }

    void trackingTellsTheService()
    {
        const QString path = cloudCopy("12/Plan.docx");
        states()->addItem(path);
        // Adding a path that is already tracked sends nothing: the two calls together make one
        // query and one notice.
        states()->addItem(path);
        QCOMPARE(methods(), QStringList({"getFileState", "fileActionNotify"}));
        const QString pid = QString::number(QCoreApplication::applicationPid());
        QCOMPARE(sent("getFileState")[0].as<QStringList>(), QStringList({pid, path + "|false|false|"}));
        QCOMPARE(sent("fileActionNotify")[0].as<QStringList>(), QStringList({path, "opened"}));
        QVERIFY(states()->getItem(path));
        QCOMPARE(states()->getItem(path)->filePath(), path);

        calls.clear();
        // Additions are not counted, so one removal ends the tracking although the path was added
        // twice.
        states()->removeItem(path);
        QVERIFY(!states()->getItem(path));
        QCOMPARE(methods(), QStringList({"fileActionNotify"}));
        QCOMPARE(calls[0].as<QStringList>(), QStringList({path, "closed"}));

        // A local document that does not roam is tracked without asking the service.
        calls.clear();
        states()->addItem("/home/u/local.docx");
        QVERIFY(states()->getItem("/home/u/local.docx"));
        states()->removeItem("/home/u/local.docx");
        // Removing a path that was never added is allowed and silent.
        states()->removeItem("/home/u/never.docx");
        QVERIFY(calls.isEmpty());
    }

    void stateRepliesFeedTheDocuments_data()
    {
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("fileState");
        QTest::addColumn<QString>("fileId");
        QTest::addColumn<QString>("fileVersionTime");
        // The rows sit at the edges where one more group of fields is read. Twelve fields stop
        // before the version at position 12, so the whole text is dropped; thirteen just include
        // it. Nineteen hold only six of the seven id fields at positions 13 to 19, so not even the
        // file id at 14 is taken. Twenty-four have those seven but lack position 24, so the
        // version time stays empty.
        QTest::newRow("too few fields") << 12 << ""
                                        << ""
                                        << "";
        QTest::newRow("the first thirteen") << 13 << "2"
                                            << ""
                                            << "";
        QTest::newRow("the ids need all seven") << 19 << "2"
                                                << ""
                                                << "";
        QTest::newRow("one short of the last pair") << 24 << "2"
                                                    << "12"
                                                    << "";
        QTest::newRow("every field") << 25 << "2"
                                     << "12"
                                     << "99";
    }

    void stateRepliesFeedTheDocuments()
    {
        QFETCH(int, fields);
        QFETCH(QString, fileState);
        QFETCH(QString, fileId);
        QFETCH(QString, fileVersionTime);
        // Each row has a file of its own, such as f13.docx, so a state stored by one row cannot
        // pass for the result of another.
        const QString path = cloudCopy(QString("20/f%1.docx").arg(fields));
        QSignalSpy changed(states(), &ZDrovCloudFilesStatusMgr::itemDataChanged);
        states()->addItem(path);
        // If nothing was sent, value(0) gives a default call, where an index would run out of
        // range.
        const SentCall request = sent("getFileState").value(0);
        answer(request, {{"logined", "true"}, {path.toStdString(), stateText(fields).toStdString()}});
        // An empty expected state stands for a text that is too short, which must not even raise
        // the change signal.
        if (fileState.isEmpty()) {
            QCOMPARE(changed.count(), 0);
        } else {
            QCOMPARE(changed.count(), 1);
            // The service's "1" at position 0 is stored as fileState "2", so the expected value
            // differs from the one sent.
            const State state = states()->getItemData(os::pathKey(path));
            QCOMPARE(state.value("fileState"), fileState);
            QCOMPARE(state.value("fileVersion"), "2");
            QCOMPARE(state.value("fileId"), fileId);
            QCOMPARE(state.value("fileVersionTime"), fileVersionTime);
        }
        // A reply is taken once.
        answer(request, {{"logined", "true"}, {path.toStdString(), stateText(25).replace(0, 1, "2").toStdString()}});
        // The second reply had all 25 fields and a different first one, so taking it would have
        // raised another change, even in the row with twelve fields.
        QCOMPARE(changed.count(), fileState.isEmpty() ? 0 : 1);
        states()->removeItem(path);
    }

    void failedRepliesChangeNothing()
    {
        const QString path = cloudCopy("21/f.docx");
        QSignalSpy changed(states(), &ZDrovCloudFilesStatusMgr::itemDataChanged);
        states()->addItem(path);
        // Asks again while the first query is still open, which gives two requests that can each
        // be answered with a failure of its own.
        states()->updataAllFileState();
        const QVector<SentCall> requests = sent("getFileState");
        QCOMPARE(requests.size(), 2);
        const std::string text = stateText(25).toStdString();
        // The state text is complete in these replies, so only the login value can be the reason
        // for dropping them.
        answer(requests[0], {{"logined", "false"}, {"error", "connectError"}, {path.toStdString(), text}});
        // A reply without any login value counts as not signed in.
        answer(requests[1], {{path.toStdString(), text}});
        // The path is looked up as it was sent.
        states()->updataAllFileState();
        // The login is good this time, but the text stands under the path in capitals, so it is
        // not found.
        answer(sent("getFileState").last(), {{"logined", "true"}, {path.toUpper().toStdString(), text}});
        QCOMPARE(changed.count(), 0);
        states()->removeItem(path);
    }

    void savingUploads()
    {
        const QString path = cloudCopy("22/new.docx");
        // The path is not tracked yet, so the save first adds it, which sends the query and the
        // opened notice. The upload requests come after that, and the first one says "create".
        QVERIFY(states()->handleFileSaveEvent(path));
        QCOMPARE(methods(), QStringList({"getFileState", "fileActionNotify", "notifyUploadRoamingDocument",
                                         "fileActionNotify", "wakupUpload"}));
        // The expected name follows the same mapping as the request: "ardooffice" is sent as
        // "ardo", other names unchanged.
        const QString application =
            QCoreApplication::applicationName() == "ardooffice" ? "ardo" : QCoreApplication::applicationName();
        QCOMPARE(sent("notifyUploadRoamingDocument")[0].as<QStringList>(), QStringList({path, "create", application}));
        QCOMPARE(sent("fileActionNotify")[1].as<QStringList>(), QStringList({path, "saved"}));
        QCOMPARE(sent("wakupUpload")[0].as<QStringList>(), QStringList({path, "true"}));

        // Each request names the version that the saved changes began from, when the document process told it.
        calls.clear();
        // Now that the path is tracked, there is no new query and the upload says "save" instead
        // of "create". The version 4 is added as the last argument of all three requests; in the
        // first save, which gave none, that argument is absent.
        states()->handleFileSaveEvent(path, 4);
        QCOMPARE(sent("notifyUploadRoamingDocument")[0].as<QStringList>(),
                 QStringList({path, "save", application, "4"}));
        QCOMPARE(sent("fileActionNotify")[0].as<QStringList>(), QStringList({path, "saved", "4"}));
        QCOMPARE(sent("wakupUpload")[0].as<QStringList>(), QStringList({path, "true", "4"}));

        // An unsupported suffix is told only as an explicit upload; an untracked path never.
        calls.clear();
        const QString other = cloudCopy("23/tool.exe");
        // The path has to be tracked here; otherwise the missing request would show only that it
        // was unknown, not that its suffix was turned down.
        states()->addItem(other);
        states()->notifyUpload(other, "save");
        QVERIFY(sent("notifyUploadRoamingDocument").isEmpty());
        states()->notifyUpload(other, "uploadFile");
        states()->notifyUpload(cloudCopy("24/untracked.docx"), "uploadFile");
        QCOMPARE(sent("notifyUploadRoamingDocument").size(), 1);

        // A local save is no cloud save.
        calls.clear();
        states()->handleFileSaveEvent("/home/u/local.docx");
        QVERIFY(calls.isEmpty());
        states()->removeItem(path);
        states()->removeItem(other);
    }

    void roamingDocumentsAreAskedApart()
    {
        // The switch must be on before the file is added, since adding is what sends the query
        // checked below.
        test::setSwitches({{"CloudDocs", true}});
        const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/roams.ofd";
        test::writeFile(path, "ofd");
        states()->addItem(path);
        // One roaming query replaces the usual pair: no getFileState and no opened notice is sent
        // for such a file.
        QCOMPARE(methods(), QStringList({"getRoamingFileState"}));
        const QString pid = QString::number(QCoreApplication::applicationPid());
        QCOMPARE(calls[0].as<QStringList>(), QStringList({pid, path + "|false|false|"}));

        // A local roaming document takes only an OFD place in the cloud; its "1" is uploaded.
        QSignalSpy changed(states(), &ZDrovCloudFilesStatusMgr::itemDataChanged);
        // Thirteen fields are enough for the state and the version; the ids are not needed for
        // this case.
        QStringList fields = stateText(13).split(u'|');
        fields[2] = "Ardo Cloud\\a.docx";
        answer(calls[0], {{"logined", "true"}, {path.toStdString(), fields.join(u'|').toStdString()}});
        QCOMPARE(changed.count(), 1);
        const State state = states()->getItemData(os::pathKey(path));
        QCOMPARE(state.value("fileState"), "2");
        QCOMPARE(state.value("isRoaming"), "1");
        // The stored place is the local path, not the cloud place sent at position 2.
        QCOMPARE(state.value("virtualPath"), path);

        calls.clear();
        states()->notifyUpload(path, "open");
        QCOMPARE(methods(), QStringList({"notifyUploadRoamingDocument"}));
        states()->removeItem(path);
        // Ending the tracking is not relied on to drop the stored state, so this signal removes
        // it. A roaming state left behind could add to the deletions that
        // roamingStatesAreForgotten() counts.
        emit host()->cloudFileStateChanged(path, {{"isManualRoamingRemoved", "1"}});
        test::setSwitches({{"CloudDocs", false}});
    }

    void onlyOfdWindowsAreTracked()
    {
        const QString path = cloudCopy("25/w.ofd");
        // The path ends in .ofd and lies in the cloud cache, yet a window reported with these
        // arguments is neither tracked nor asked about.
        emit host()->subWindowAdded(4242, 1, "w", path, true, false, false);
        QVERIFY(!states()->getItem(path));
        QVERIFY(calls.isEmpty());
    }

    void cloudOfdFilesAreCounted()
    {
        test::setSwitches({{"OfdComponent", true}});
        const QStringList paths = {cloudCopy("26/a.ofd"), cloudCopy("27/b.ofd"), cloudCopy("28/c.OFD"),
                                   "/home/u/d.ofd"};
        for (const QString &path : paths)
            states()->addItem(path);
        // The process id is part of the key, so each running process keeps a count of its own.
        const QString name =
            QString("user_file_count/%1.%2").arg(zrt::dirs::launchName()).arg(QCoreApplication::applicationPid());
        zrt::ZPluginsSettings settings;
        settings.beginGroup("halvern");
        // Four files are tracked but two are counted: a.ofd and b.ofd. The suffix in capitals and
        // the file outside the cloud cache do not count.
        QCOMPARE(settings.value(name).toString(), "2");
        states()->removeItem(paths[0]);
        // A new settings object has no group open, so the key is given in full. Dropping a.ofd
        // takes the count from 2 to 1 at once.
        QCOMPARE(zrt::ZPluginsSettings().value("halvern/" + name).toString(), "1");
        // This removes paths[0] a second time, which does nothing.
        for (const QString &path : paths)
            states()->removeItem(path);
        test::setSwitches({{"OfdComponent", false}});
    }

    void roamingStatesAreForgotten()
    {
        const State roaming = {{"isRoaming", "1"}, {"fileState", "2"}};
        // Differs from the other two states only in the manual mark, so that mark alone decides
        // what survives the change of mode.
        State manual = roaming;
        manual.insert("isManualRoaming", "1");
        emit host()->cloudFileStateChanged("/home/u/r1.ofd", roaming);
        emit host()->cloudFileStateChanged("/home/u/r2.ofd", manual);
        emit host()->cloudFileStateChanged("/home/u/r3.ofd", roaming);
        // Watches from here on, after the states are in place, so only deletions caused by the
        // logins below are counted.
        QSignalSpy deleted(states(), &ZDrovCloudFilesStatusMgr::itemDataDeleted);

        // Switching automatic roaming off keeps what the user made roam by hand.
        signIn(true, "manual");
        QCOMPARE(deleted.count(), 2);
        QCOMPARE(deleted[0][0].toString(), os::pathKey("/home/u/r1.ofd"));
        QCOMPARE(deleted[1][0].toString(), os::pathKey("/home/u/r3.ofd"));
        QVERIFY(!states()->getItemData(os::pathKey("/home/u/r2.ofd")).isEmpty());

        // Signing out also drops the state that was made to roam by hand, which brings the count
        // from 2 to 3.
        signIn(false);
        QCOMPARE(deleted.count(), 3);
        QVERIFY(states()->getItemData(os::pathKey("/home/u/r2.ofd")).isEmpty());
        // Later tests expect a signed-in user with automatic roaming.
        signIn(true);
    }

    void aChangedSyncFolderListForgetsLocalStates()
    {
        const QString local = QStringLiteral("/home/u/sync/l.docx");
        const QString inCloud = cloudCopy("29/c.docx");
        QSignalSpy deleted(states(), &ZDrovCloudFilesStatusMgr::itemDataDeleted);
        // The first list is only kept.
        signIn(true, "auto", {"/home/u/sync", "/home/u/work"});
        emit host()->cloudFileStateChanged(local, {{"fileState", "2"}});
        emit host()->cloudFileStateChanged(inCloud, {{"fileState", "2"}});
        // The same two folders in another order are no change, so the lists are not compared
        // position by position.
        signIn(true, "auto", {"/home/u/work", "/home/u/sync"});
        QCOMPARE(deleted.count(), 0);

        // Another list of the same length is a change.
        signIn(true, "auto", {"/home/u/work", "/home/u/other"});
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted[0][0].toString(), os::pathKey(local));
        // Only the local state goes; the one under the cloud cache does not depend on the sync
        // folders.
        QVERIFY(!states()->getItemData(os::pathKey(inCloud)).isEmpty());
    }

    void aDocumentProcessReportsItsCloudState()
    {
        QSignalSpy changed(states(), &ZDrovCloudFilesStatusMgr::itemDataChanged);
        const QString path = QStringLiteral("/cache/1/12/Plan.docx");
        const State uploading = {{"fileId", "12"}, {"fileState", "1"}};
        emit host()->cloudFileStateChanged(path, uploading);
        // Repeating an equal state raises no second signal, which is why the count stays at 1.
        emit host()->cloudFileStateChanged(path, uploading);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toString(), os::pathKey(path));
        // The path was never added with addItem(): a reported state is kept without tracking, and
        // exactly as it was sent.
        QCOMPARE(states()->getItemData(os::pathKey(path)), uploading);
        QVERIFY(states()->isCloudOrRoamingFile(os::pathKey(path)));
        // Paths keep their case: another letter case is another document.
        QVERIFY(states()->getItemData(os::pathKey("/cache/1/12/plan.docx")).isEmpty());

        // One value that differs, here fileState going from 1 to 2, is enough for a new signal.
        emit host()->cloudFileStateChanged(path, {{"fileId", "12"}, {"fileState", "2"}});
        QCOMPARE(changed.count(), 2);
    }

    void teamFilesAndManualRoaming()
    {
        QSignalSpy deleted(states(), &ZDrovCloudFilesStatusMgr::itemDataDeleted);
        const QString team = QStringLiteral("/cache/1/13/t.docx");
        emit host()->cloudFileStateChanged(team, {{"virtualPath", "Ardo Cloud\\Cloud Team Document\\t.docx"}});
        QVERIFY(states()->isTeamFile(os::pathKey(team)));
        const QString other = QStringLiteral("/cache/1/14/t.docx");
        // The same place in small letters is not taken for the team folder, so the comparison
        // minds letter case.
        emit host()->cloudFileStateChanged(other, {{"virtualPath", "ardo cloud\\cloud team document\\t.docx"}});
        QVERIFY(!states()->isTeamFile(os::pathKey(other)));

        // A removal of a document never reported is nothing.
        emit host()->cloudFileStateChanged("/never.docx", {{"isManualRoamingRemoved", "1"}});
        QCOMPARE(deleted.count(), 0);
        // The removal mark acts as an order and is not stored as a state of its own.
        QVERIFY(states()->getItemData(os::pathKey("/never.docx")).isEmpty());
        emit host()->cloudFileStateChanged(team, {{"isManualRoamingRemoved", "1"}});
        QCOMPARE(deleted.count(), 1);
        // The team mark comes from the stored place, so it is gone together with the state.
        QVERIFY(!states()->isTeamFile(os::pathKey(team)));
    }

    void backupStatesFromQueriesAreNotKept()
    {
        QSignalSpy backups(states(), &ZDrovCloudFilesStatusMgr::itemBackupStatusChanged);
        const QString path = QStringLiteral("/home/u/B.docx");
        const State backup = {{"backupState", "1"}, {"backupTaskId", "t"}, {"backupFileId", "f"}};
        State queried = backup;
        queried.insert("backupFromQuery", "1");
        emit host()->backupFileStateChanged(path, queried);
        QCOMPARE(backups.count(), 1);
        // This signal carries the path as it was reported, while itemDataDeleted carries the path
        // key.
        QCOMPARE(backups[0][0].toString(), path);
        // The queried state was passed on through the signal but not stored; the same values
        // without the query mark are stored below.
        QVERIFY(!states()->isBackupFile(os::pathKey(path)));
        emit host()->backupFileStateChanged(path, backup);
        QVERIFY(states()->isBackupFile(os::pathKey(path)));
    }

    void aConflictForgetsAnotherFilesState()
    {
        QSignalSpy deleted(states(), &ZDrovCloudFilesStatusMgr::itemDataDeleted);
        const QString key = os::pathKey("/cache/1/15/c.docx");
        emit host()->cloudFileStateChanged("/cache/1/15/c.docx", {{"fileId", "15"}});
        // Returns true only when a stored state is dropped. The same id 15 is no conflict, and an
        // unknown key has nothing to drop; id 16 against the stored 15 is a conflict.
        QVERIFY(!states()->handleConflictStatus(key, {{"fileId", "15"}}));
        QVERIFY(!states()->handleConflictStatus(os::pathKey("/unknown"), {{"fileId", "1"}}));
        QVERIFY(states()->handleConflictStatus(key, {{"fileId", "16"}}));
        // A single deletion shows that the two calls that returned false left the state alone.
        QCOMPARE(deleted.count(), 1);
        QVERIFY(states()->getItemData(key).isEmpty());
    }
};

DROV_APP_TEST_MAIN(TestCloudFilesStatusMgr, test::ShellApplication)
#include "tst_cloudfilesstatusmgr.moc"
