/*
 * Drives the cache of recent files over a fake channel that notes the outgoing calls, and plays
 * the service's part by calling the noted receiver's slot with encoded bytes or by emitting the
 * document centre's events. The list case fills the cache with four records, the refused lists
 * must leave those four, the notices bring them to three, and an accepted empty list clears them.
 * The last two cases look mainly at the arguments of what is sent when a record is added or
 * removed.
 */
#include "app/zdrovapplication.h"
#include "cloud/recent/zdrovcloudfileproxy.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/core/fileutils.h"
#include "support/files.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>

#include <thrift/protocol/TProtocolException.h>

// The cache is one per process, so the cases build on one another in their order.

namespace {

// Splits the path at its last slash: "/cloud/c.pdf" gives the name "c.pdf" and the folder
// "/cloud". The record id is the path itself, so the cases can name a record by its path. Without
// a file id the item stands for a local file.
zdc::RecentFileItem item(const std::string &path, int64_t time, const std::string &fileId = {}, int64_t type = 2)
{
    zdc::RecentFileItem item;
    item.recordId = path;
    item.fileAbsPath = path;
    item.fileName = path.substr(path.rfind('/') + 1);
    item.filePath = path.substr(0, path.rfind('/'));
    item.fileAccessTime = time;
    item.fileId = fileId;
    item.fileType = type;
    item.appType = "fromService";
    return item;
}

// Encodes a whole answer to a list request; a state other than 0 gives one that can be read but
// has to be refused.
std::string listResult(const std::vector<zdc::RecentFileItem> &items, int32_t state = 0)
{
    zdc::GetRecentRecordListResult result;
    result.state = state;
    result.recordList = items;
    return zdc::encodeBinary(result);
}

QStringList pathsOf(const RecordInfoList &records)
{
    QStringList paths;
    for (const RecordInfo &record : records)
        paths << record.filePath;
    return paths;
}

} // namespace

class TestCloudFileProxy : public QObject
{
    Q_OBJECT

    QVector<test::SentCall> calls;
    ZDrovCloudFileProxy *cache = ZDrovCloudFileProxy::instance();
    QTemporaryDir files;

    // Answers the latest list request by calling its slot directly, so the cache has already taken
    // or refused the list when this returns and the caller can compare at once. Nothing is removed
    // from the noted calls, so several data rows can answer the same request one after another. A
    // failed check in here leaves only this helper, not the case that called it.
    void answerLastListCall(bool ok, const std::string &bytes)
    {
        const QVector<test::SentCall> lists = test::callsTo(calls, "getRecentRecordList");
        QVERIFY(!lists.isEmpty());
        const test::SentCall &call = lists.last();
        QVERIFY(QMetaObject::invokeMethod(call.receiver, call.slot.toLatin1().constData(), Qt::DirectConnection,
                                          Q_ARG(bool, ok), Q_ARG(QString, call.id),
                                          Q_ARG(QByteArray, QByteArray::fromStdString(bytes))));
    }

    static ZDrovZdcEvents *events() { return qobject_cast<ZDrovZdcEvents *>(drovApp->zdcService()->eventObject()); }

    QString local(const QString &name) const { return files.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
    }

    // Has to run before the next case sets the edition's flags, since no case here sets them back.
    void withoutTheDocumentCentreNothingIsSent()
    {
        cache->addRecentRecord({{"recordType", 2}, {"filePath", local("a.docx")}});
        QVERIFY(!cache->getRecentRecordList());
        QVERIFY(!cache->removeLocalRecord("x"));
        QVERIFY(!cache->removeRemoteRecord("x"));
        QVERIFY(calls.isEmpty());
    }

    void theListComesNewestFirstAndStable()
    {
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0x40000"}}}});
        cache->init();
        // A second init() must not ask again: one request is expected after both.
        cache->init();
        QCOMPARE(test::callsTo(calls, "getRecentRecordList").size(), 1);
        QVERIFY(test::callsTo(calls, "getRecentRecordList")[0].record.canConvert<zdc::GetRecentRecordListArg>());

        // Of the local files in the list only b.xlsx is on the disk; a.docx and d.xyz must be
        // listed although they are missing.
        test::writeFile(local("b.xlsx"), "b");
        QSignalSpy changed(cache, &ZDrovCloudFileProxy::recordsChanged);
        // a.docx and c.pdf share the time 100 and must keep the order in which they came, after
        // b.xlsx with 300 and before d.xyz with 50.
        answerLastListCall(
            true, listResult({item(local("a.docx").toStdString(), 100), item(local("b.xlsx").toStdString(), 300),
                              item("/cloud/c.pdf", 100, "17", 5), item(local("d.xyz").toStdString(), 50)}));
        QCOMPARE(changed.count(), 1);
        const RecordInfoList records = cache->recentRecords();
        QCOMPARE(pathsOf(records), (QStringList{local("b.xlsx"), local("a.docx"), "/cloud/c.pdf", local("d.xyz")}));
        QCOMPARE(records[0].appName, "calq");
        QCOMPARE(records[1].appName, "ardo");
        QCOMPARE(records[1].displayName, "a.docx");
        QCOMPARE(records[1].accessTime, QDateTime::fromSecsSinceEpoch(100));
        // A file ending that no application is known for gives an empty name; the record itself
        // stays.
        QCOMPARE(records[3].appName, QString());
        // c.pdf, the one item with a file id, is not among the local records.
        QCOMPARE(pathsOf(cache->localRecords()), (QStringList{local("b.xlsx"), local("a.docx"), local("d.xyz")}));
    }

    void aListThatCannotBeTakenKeepsTheCache_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray empty = QByteArray::fromStdString(listResult({}));
        // The list header follows the state: i32 field 1 (7 bytes), then type, id and element type (4 bytes).
        constexpr int CountAt = 7 + 4;
        // The first count is negative when it is read as a signed number, the second is the
        // largest positive one, and 65537 looks modest but still promises far more items than the
        // few bytes left can hold.
        for (const quint32 count : {0x80000000u, 0x7fffffffu, 65537u}) {
            QByteArray huge = empty;
            // Writes the count with its highest byte first: 65537 becomes the bytes 0, 1, 0, 1.
            for (int byte = 0; byte < 4; ++byte)
                huge[CountAt + byte] = char(count >> (24 - 8 * byte));
            QTest::addRow("list count %u", count) << true << huge;
        }
        QTest::newRow("cut short") << true << empty.left(empty.size() - 3);
        // The same bytes are accepted as an empty list in a later case, so here the flag alone has
        // to refuse them.
        QTest::newRow("not ok") << false << empty;
        // A readable list again, refused for its state alone.
        QTest::newRow("state 3") << true << QByteArray::fromStdString(listResult({}, 3));
        QTest::newRow("no such thing") << true << QByteArray("\x01\x02\x03", 3);
    }

    void aListThatCannotBeTakenKeepsTheCache()
    {
        QFETCH(bool, ok);
        QFETCH(QByteArray, bytes);
        const RecordInfoList before = cache->recentRecords();
        // Relies on the four records of the list case, so this case fails when it is run by
        // itself. From the second row on it also shows that the row before left the cache alone.
        QCOMPARE(before.size(), 4);
        answerLastListCall(ok, bytes.toStdString());
        QCOMPARE(pathsOf(cache->recentRecords()), pathsOf(before));
    }

    void noticesChangeTheCache()
    {
        QSignalSpy changed(cache, &ZDrovCloudFileProxy::recordsChanged);
        // A local file has no file id; it is not taken for another local record.
        NotifyDocFileCreationArg created;
        // The second item's file id is the path of a.docx, which is that record's id. It must
        // neither replace a.docx nor be added, so the count goes from 4 to 5 for e.docx alone.
        created.itemList = {item("/new/e.docx", 400), item("/x/abc", 10, local("a.docx").toStdString())};
        emit events()->signalNotifyFileCreation(created);
        QCOMPARE(pathsOf(cache->recentRecords()).first(), "/new/e.docx");
        QCOMPARE(cache->recentRecords().size(), 5);

        // An item without a file id changes nobody's record; one with a known id replaces its record in place.
        NotifyDocFilePropertyArg property;
        property.itemList = {item("/nobody.docx", 999), item("/cloud/renamed.pdf", 100, "17", 5)};
        emit events()->signalNotifyFilePropertyChanged(property);
        QCOMPARE(pathsOf(cache->recentRecords()),
                 (QStringList{"/new/e.docx", local("b.xlsx"), local("a.docx"), "/cloud/renamed.pdf", local("d.xyz")}));

        NotifyDocFileActionArg actions;
        // The first action keeps its default key and must remove nothing. The second names its
        // record by path, the third by file id.
        actions.actionList.resize(3);
        actions.actionList[1].key = local("d.xyz").toStdString();
        actions.actionList[2].key = "17";
        emit events()->signalNotifyFileAction(actions);
        QCOMPARE(pathsOf(cache->recentRecords()), (QStringList{"/new/e.docx", local("b.xlsx"), local("a.docx")}));
        // Three notices changed four records: one was added, one replaced and two removed.
        QCOMPARE(changed.count(), 4);
    }

    void aChangeOrALoginAsksForTheListAgain()
    {
        const int before = test::callsTo(calls, "getRecentRecordList").size();
        // Each of the two signals has to bring a request of its own, even though the first request
        // is still unanswered when the second signal comes.
        emit events()->signalRecentRecordsChanged("7", {{"userId", "7"}});
        emit events()->signalLoginStatusChanged();
        QCOMPARE(test::callsTo(calls, "getRecentRecordList").size(), before + 2);

        // An empty list that is ok empties the cache.
        answerLastListCall(true, listResult({}));
        QVERIFY(cache->recentRecords().isEmpty());
    }

    void aLocalRecordIsSentWithItsFile()
    {
        test::writeFile(local("sub/f.docx"), "12345");
        const QDateTime when = QDateTime::fromSecsSinceEpoch(1767000000);
        calls.clear();
        cache->addRecentRecord(
            {{"recordType", 2}, {"appName", "ardo"}, {"filePath", local("sub/f.docx")}, {"accessTime", when}});
        // A file below the cloud cache's root is not sent, which is why three added records give
        // only two calls.
        cache->addRecentRecord({{"recordType", 2}, {"filePath", dozovov::cloudCacheRoot() + "/1/2/g.docx"}});
        // Read before the call, so that it is a firm lower bound for the time the record gets.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        cache->addRecentRecord({{"recordType", 1}, {"filePath", local("sub")}});
        const QVector<test::SentCall> sent = test::callsTo(calls, "addRecentRecord");
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent[0].receiver.isNull());
        const zdc::RecentFileItem first = sent[0].as<zdc::AddRecentRecordArg>().record;
        QCOMPARE(first.recordId, local("sub/f.docx").toStdString());
        QCOMPARE(first.fileAbsPath, first.recordId);
        QCOMPARE(first.filePath, local("sub").toStdString());
        QCOMPARE(first.fileName, std::string("f.docx"));
        QCOMPARE(first.fileSize, int64_t(5));
        QCOMPARE(first.fileType, int64_t(2));
        QCOMPARE(first.appType, std::string("ardo"));
        QCOMPARE(first.fileAccessTime, int64_t(1767000000));
        // Without a time the record is as new as the call.
        const zdc::RecentFileItem folder = sent[1].as<zdc::AddRecentRecordArg>().record;
        QVERIFY(folder.fileAccessTime >= now && folder.fileAccessTime <= now + 5);
        // The size of a folder depends on the file system, so it is compared with what Qt reports
        // and not with a fixed number.
        QCOMPARE(folder.fileSize, QFileInfo(local("sub")).size());
    }

    void removingAsksTheServiceTwice()
    {
        // The case before left the cache empty, so one record is fetched first to have something
        // to remove.
        QVERIFY(cache->getRecentRecordList());
        answerLastListCall(true, listResult({item(local("a.docx").toStdString(), 100)}));
        calls.clear();
        // The record leaves the cache at once, without waiting for an answer, and two requests go
        // out. The local one names it by deletion key, the remote one by file id; this record has
        // no file id, so its path is sent in that place.
        cache->removeRecentRecord(local("a.docx"));
        QVERIFY(cache->recentRecords().isEmpty());
        QCOMPARE(test::callsTo(calls, "removeLocalRecord").size(), 1);
        QCOMPARE(test::callsTo(calls, "removeLocalRecord")[0].as<zdc::RemoveLocalRecordArg>().deletionKey,
                 local("a.docx").toStdString());
        const auto remote = test::callsTo(calls, "removeRemoteRecord")[0].as<zdc::RemoveRemoteRecordArg>();
        QCOMPARE(remote.fileId, local("a.docx").toStdString());
        QVERIFY(!remote.isDeleteFile);
    }
};

DROV_APP_TEST_MAIN(TestCloudFileProxy, test::ShellApplication)
#include "tst_cloudfileproxy.moc"
