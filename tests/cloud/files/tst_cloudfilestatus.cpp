/*
 * Feeds field maps to a ZDrovCloudFileStatus and checks what it publishes through
 * cloudFileStateChanged. A Tracked pairs a started status object with a spy on that signal, so a
 * test calls updateState or refreshState, counts the signals and reads the newest state map. The
 * incoming status and the published fileState use different numbers. The counts matter as much as
 * the values, since some updates are stored silently and show only in a later signal.
 */
#include "cloud/files/zdrovcloudfilestatus.h"
#include "dozovov/core/fileutils.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

using State = QMap<QString, QString>;

namespace {

QString cloudPath()
{
    return dozovov::cloudCacheRoot() + QStringLiteral("/7/1001/plan.docx");
}

// A status object of a cloud document whose upload has started.
struct Tracked
{
    // The spy is attached before initState runs, so a signal from it would be counted too. The
    // tests that expect a count of 0 therefore also show that initState(0) publishes nothing.
    explicit Tracked(const QString &path = cloudPath())
        : status(nullptr, path)
        , spy(&status, &ZDrovCloudFileStatus::cloudFileStateChanged)
    {
        status.initState(0);
    }

    // Argument 0 of the signal is the path, argument 1 the state map. Call it only after at least
    // one signal, because constLast needs a non-empty list.
    State last() const { return spy.constLast().at(1).value<State>(); }

    // Must stay declared above the spy: members are built in this order, and the spy connects to a
    // living status object.
    ZDrovCloudFileStatus status;
    QSignalSpy spy;
};

// The ids 7 and 1001 are the same as the folder names in cloudPath.
const State AllIds = {{"taskId", "t1"}, {"fileId", "1001"}, {"groupId", "7"},        {"parentId", "0"},
                      {"upCode", "44"}, {"downCode", "0"},  {"targetFilePath", "/t"}};

} // namespace

class TestCloudFileStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void uploadStates_data();
    void uploadStates();
    void publishesTheWholeStateOnlyOnChange();
    void idsTakeEffectWithoutAChange();
    void aRetriableFailureUploadsAgain();
    void anOlderVersionIsNoLongerUploaded();
    void localRoamingTakesOnlyOfdPaths();
    void refreshKeepsAPendingNewerVersion();
};

// Runs before the first Tracked is built, because QSignalSpy looks up the signal's argument types
// in its constructor.
void TestCloudFileStatus::initTestCase()
{
    // As the status manager registers it for its queued signals.
    qRegisterMetaType<State>("QMap<QString, QString>");
}

void TestCloudFileStatus::uploadStates_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("fileState");

    // Each tuple holds the incoming status, the expected fileState and the row name. Statuses 2
    // and 6 both give 3, and 3 and 5 both give 1.
    const QList<std::tuple<const char *, const char *, const char *>> cloud = {
        {"1", "2", "finished"},    {"2", "3", "failed"},          {"6", "3", "failed too"},
        {"3", "1", "in progress"}, {"5", "1", "in progress too"}, {"9", "0", "unknown"}};
    for (const auto &[status, state, name] : cloud)
        QTest::newRow(qPrintable(QStringLiteral("cloud, %1").arg(name))) << false << status << state;
    // The mapping depends on the kind of path: status 5 means progress for a cloud document but
    // gives 0 here.
    const QList<std::tuple<const char *, const char *, const char *>> local = {
        {"1", "2", "finished"}, {"2", "3", "failed"}, {"3", "1", "in progress"}, {"5", "0", "unknown"}};
    for (const auto &[status, state, name] : local)
        QTest::newRow(qPrintable(QStringLiteral("local roaming, %1").arg(name))) << true << status << state;
}

void TestCloudFileStatus::uploadStates()
{
    QFETCH(bool, local);
    QFETCH(QString, status);
    QFETCH(QString, fileState);
    Tracked tracked(local ? QStringLiteral("/home/u/a.ofd") : cloudPath());
    tracked.status.updateState({{"status", status}});
    // Holds for the unknown rows too: a fileState of 0 is still published.
    QCOMPARE(tracked.spy.count(), 1);
    QCOMPARE(tracked.last().value("fileState"), fileState);
    QCOMPARE(tracked.last().value("isRoaming"), local ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestCloudFileStatus::publishesTheWholeStateOnlyOnChange()
{
    Tracked tracked;
    tracked.status.updateState({{"status", "1"}, {"modifier", "alice"}, {"vpath", "Ardo Cloud\\Team\\plan.docx"}});
    QCOMPARE(tracked.spy.count(), 1);
    QCOMPARE(tracked.spy.constLast().at(0).toString(), cloudPath());
    // The signal carries all 24 entries although the update named three, so a receiver needs no
    // earlier signal to make sense of it.
    QCOMPARE(tracked.last().size(), 24);
    QCOMPARE(tracked.last().value("virtualPath"), QStringLiteral("Ardo Cloud\\Team\\plan.docx"));
    QCOMPARE(tracked.last().value("uploadPercent"), QStringLiteral("-1"));

    // The same again changes nothing; an empty modifier is no change either.
    tracked.status.updateState({{"status", "1"}, {"modifier", ""}, {"vpath", "Ardo Cloud\\Team\\plan.docx"}});
    QCOMPARE(tracked.spy.count(), 1);
    // A state of none always counts as one.
    tracked.status.updateState({{"status", "0"}});
    tracked.status.updateState({{"status", "0"}});
    QCOMPARE(tracked.spy.count(), 3);
}

void TestCloudFileStatus::idsTakeEffectWithoutAChange()
{
    Tracked tracked;
    // Leaving out upCode first checks that ids arriving in two steps are stored without a signal,
    // both when incomplete and when complete.
    State partial = AllIds;
    partial.remove("upCode");
    tracked.status.updateState(partial);
    tracked.status.updateState(AllIds);
    QCOMPARE(tracked.spy.count(), 0);
    // The last field is the taskId, which proves the silent updates were stored.
    QCOMPARE(tracked.status.requestEntry(), cloudPath() + QStringLiteral("|false|false|t1"));

    tracked.status.updateState({{"error_code", "5"}});
    QCOMPARE(tracked.spy.count(), 1);
    QCOMPARE(tracked.last().value("fileId"), QStringLiteral("1001"));
    QCOMPARE(tracked.last().value("uploadCode"), QStringLiteral("44"));
}

void TestCloudFileStatus::aRetriableFailureUploadsAgain()
{
    Tracked tracked;
    tracked.status.updateState({{"status", "2"}, {"error_message", "<b>x</b>.docx cannot be written"}});
    QCOMPARE(tracked.last().value("fileState"), QStringLiteral("3"));
    QCOMPARE(tracked.last().value("errorMessage"), QStringLiteral("<b>x</b>.docx cannot be written"));

    // The retry itself is no change; the next one publishes it.
    tracked.status.updateState({{"can_retry", "true"}});
    // Still the one signal from the failure: can_retry is stored but not announced.
    QCOMPARE(tracked.spy.count(), 1);
    tracked.status.updateState({{"error_code", "0"}});
    QCOMPARE(tracked.last().value("fileState"), QStringLiteral("1"));
    QCOMPARE(tracked.last().value("uploadPercent"), QStringLiteral("0"));
}

void TestCloudFileStatus::anOlderVersionIsNoLongerUploaded()
{
    Tracked tracked;
    tracked.status.updateState({{"status", "1"}});
    tracked.status.updateState({{"is_old_version", "true"}, {"oldFileVersion", "1"}});
    // Status 1 had given fileState 2; being an older version takes it back to 0.
    QCOMPARE(tracked.last().value("isOldVersion"), QStringLiteral("1"));
    QCOMPARE(tracked.last().value("fileState"), QStringLiteral("0"));
    // The pane shows the older version's number for it.
    QCOMPARE(tracked.last().value("oldFileVersion"), QStringLiteral("1"));
    // Still old is still told.
    tracked.status.updateState({{"is_old_version", "true"}});
    QCOMPARE(tracked.spy.count(), 3);
    // An older version is kept through a refresh.
    tracked.status.updateState({{"status", "3"}});
    // The same refresh ends in fileState 0 for a document that is not an older version, as
    // refreshKeepsAPendingNewerVersion shows.
    tracked.status.refreshState();
    QCOMPARE(tracked.last().value("fileState"), QStringLiteral("1"));
}

void TestCloudFileStatus::localRoamingTakesOnlyOfdPaths()
{
    Tracked tracked(QStringLiteral("/home/u/a.ofd"));
    // The document itself is an .ofd, so a virtual path ending in .docx is dropped without a
    // signal.
    tracked.status.updateState({{"vpath", "Ardo Cloud\\a.docx"}});
    QCOMPARE(tracked.spy.count(), 0);
    tracked.status.updateState({{"vpath", "Ardo Cloud\\a.ofd"}});
    QCOMPARE(tracked.last().value("virtualPath"), QStringLiteral("Ardo Cloud\\a.ofd"));
}

void TestCloudFileStatus::refreshKeepsAPendingNewerVersion()
{
    Tracked tracked;
    tracked.status.updateState({{"status", "3"}, {"newversionpath", "/tmp/v2.docx"}});
    tracked.status.refreshState();
    // With a newer version's path pending, the refresh publishes nothing. Once the path is
    // emptied, that update and the second refresh add two signals.
    QCOMPARE(tracked.spy.count(), 1);
    tracked.status.updateState({{"newversionpath", ""}});
    tracked.status.refreshState();
    QCOMPARE(tracked.spy.count(), 3);
    QCOMPARE(tracked.last().value("fileState"), QStringLiteral("0"));
}

DROV_TEST_MAIN(TestCloudFileStatus)
#include "tst_cloudfilestatus.moc"
