/*
 * Checks the life of a cloud download with a fake channel that records each call while the test
 * plays the service. startDownload sends startFileDownTask; the answer to it brings the task id
 * and the path of the copy, after which getAllDowningFileProgress is sent at intervals until an
 * end, a failure or a cancel. The outcomes arrive as signals, which spies count. The cloud proxy
 * and the list of calls are shared by the tests, so init signs in and empties the list, and
 * cleanup brings back a channel.
 */
#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfiledownload.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "os/paths.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/peer.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using test::SentCall;
using Values = std::map<std::string, std::string>;
// The alias is needed as well as the declaration: the comma in the map's own type would split the
// macro's argument in two. The declaration lets the map be a column of test data.
Q_DECLARE_METATYPE(Values)

namespace {

// Sets the values alone; the other members of the response keep their defaults.
ardo::lumo::ZRpcResponse responseOf(const Values &values)
{
    ardo::lumo::ZRpcResponse response;
    response.values = values;
    return response;
}

// The group and the name are the same for each file, so the tests tell files apart by file id and
// history id. The name carries an _ID_ part, which displayName() takes off to give "plan".
ZDrovCloudFileInfo fileOf(const QString &fileId, const QString &historyId = {}, bool byFileId = false)
{
    ZDrovCloudFileInfo info;
    info.fileId = fileId;
    info.groupId = QStringLiteral("7");
    info.historyId = historyId;
    info.fileName = QStringLiteral("plan_ID_42.docx");
    info.matchByFileId = byFileId;
    return info;
}

// The service's answer to a start that it takes on. The task id t1 is the key of the later
// progress values, and the size is 4 more than 2 to the power of 32, so it does not fit into 32
// bits.
const Values Accepted = {{"taskid", "t1"},        {"fileCachePath", "/cache/plan.docx"},
                         {"size", "4294967300"},  {"fver", "3"},
                         {"permission", "write"}, {"error_code", "0"},
                         {"mtime", "100"}};

} // namespace

class TestCloudDownload : public QObject
{
    Q_OBJECT

    ZDrovCloudSvrProxy *cloud = nullptr;
    // Each fake channel gets a pointer to this one list, so it goes on across a change of channel
    // unless a test clears it.
    QVector<SentCall> calls;

    // Indexes into the result count the calls of this method alone, whatever else was sent in
    // between.
    QVector<SentCall> sent(const QString &method) const { return test::callsTo(calls, method); }

    // Answers a recorded call by invoking the slot that it named on its receiver. The connection
    // is direct, so the slot has run when this returns and the signals can be counted on the next
    // line. A call that was not sent, taken with value(0), fails at the receiver check; that ends
    // this helper but not the calling test.
    void answer(const SentCall &call, bool ok, const Values &values)
    {
        QVERIFY(call.receiver);
        // The slot is found by name and argument types, so these three must agree with its
        // signature, or invokeMethod gives false.
        QVERIFY(QMetaObject::invokeMethod(call.receiver, call.slot.toLatin1().constData(), Qt::DirectConnection,
                                          Q_ARG(bool, ok), Q_ARG(QString, call.id),
                                          Q_ARG(ardo::lumo::ZRpcResponse, responseOf(values))));
    }

    /// Starts the download of file 1, has the service take it on, into the copy at \a copy when one is named, and
    /// gives the first query of its progress; one without a method when none came.
    SentCall startedDownloadsQuery(ZDrovCloudFileDownload &download, const QString &copy = {})
    {
        download.startDownload(fileOf("1"), false);
        Values accepted = Accepted;
        if (!copy.isEmpty())
            accepted["fileCachePath"] = copy.toStdString();
        answer(sent("startFileDownTask").value(0), true, accepted);
        // The query comes from a timer and not from the answer itself, so the event loop has to
        // run until it is there.
        if (!QTest::qWaitFor([&] { return sent("getAllDowningFileProgress").size() == 1; }))
            return {};
        return sent("getAllDowningFileProgress")[0];
    }

    // Signing out sets a default login, without the user id, instead of one that merely says it is
    // not logged in.
    void signIn(bool in)
    {
        ZLumoIpcLoginCache login;
        login.userID = QStringLiteral("7");
        login.isLogined = in;
        cloud->setLoginInfo(in ? login : ZLumoIpcLoginCache());
    }

private slots:
    void initTestCase()
    {
        cloud = drovApp->cloudService();
        QVERIFY(cloud);
        // The proxy takes over the channel, while the list that it writes to stays with this
        // object.
        cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
    }

    void init()
    {
        // Done before the list is cleared, so that calls caused by the login do not count in the
        // test.
        signIn(true);
        calls.clear();
    }

    // QtTest runs this after each row, a failed one too, so a row that ends without a service does
    // not pass that on to the next.
    void cleanup()
    {
        // A test may have taken the service away.
        if (!cloud->checkLumoRunning())
            cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("shown");
        // Both _ID_ parts go, and the extension with them.
        QTest::newRow("suffixed") << "plan_ID_42_ID_7.docx"
                                  << "plan";
        // Taking the part off would leave nothing to show, so the whole name stays.
        QTest::newRow("only the suffix") << "_ID_42.docx"
                                         << "_ID_42.docx";
        // The mark is matched by case: a lower-case _id_ belongs to the name, and then the
        // extension stays too.
        QTest::newRow("another case") << "plan_id_42.docx"
                                      << "plan_id_42.docx";
        QTest::newRow("empty") << ""
                               << "";
    }

    void displayNames()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, shown);
        ZDrovCloudFileInfo info;
        info.fileName = fileName;
        QCOMPARE(info.displayName(), shown);
        QCOMPARE(info.valid(), !fileName.isEmpty());
    }

    // Five requests are accepted but three calls go out. The repeat for file 1 joins the first,
    // history 9 of file 1 is a download of its own, and the two requests for file 2 are one
    // because they match by file id and so ignore the histories 5 and 6.
    void oneStartPerFile()
    {
        ZDrovCloudFileDownload download(nullptr);
        QVERIFY(download.startDownload(fileOf("1"), false));
        QVERIFY(download.startDownload(fileOf("1"), true));
        QVERIFY(download.startDownload(fileOf("1", "9"), true));
        QVERIFY(download.startDownload(fileOf("2", "5", true), false));
        QVERIFY(download.startDownload(fileOf("2", "6", true), false));
        const QVector<SentCall> starts = sent("startFileDownTask");
        QCOMPARE(starts.size(), 3);
        // The service reads the arguments by position, so their number and order are part of the
        // contract: the first begins with file id and group id, the third is the display name, and
        // the fourth is the history id.
        const QStringList arguments = starts[0].record.toStringList();
        QCOMPARE(arguments.size(), 10);
        QCOMPARE(arguments[0], QStringLiteral("1:7:"));
        QCOMPARE(arguments[2], QStringLiteral("plan"));
        QCOMPARE(starts[1].record.toStringList().at(3), QStringLiteral("9"));
        QCOMPARE(starts[1].record.toStringList().at(8), QStringLiteral("true"));
    }

    void anAcceptedStartIsPolledToItsEnd()
    {
        ZDrovCloudFileDownload download(nullptr);
        QSignalSpy started(&download, &ZDrovCloudFileDownload::signalTaskStartFinished);
        QSignalSpy progress(&download, &ZDrovCloudFileDownload::signalTaskNotifyProgress);
        download.startDownload(fileOf("1"), false);
        answer(sent("startFileDownTask").value(0), true, Accepted);
        QCOMPARE(started.count(), 1);
        // The signal's arguments are checked by index: 1 is the path of the copy, 3 the file id
        // and 6 the version, taken from "fver".
        QCOMPARE(started[0][1].toString(), QStringLiteral("/cache/plan.docx"));
        QCOMPARE(started[0][3].toString(), QStringLiteral("1"));
        QCOMPARE(started[0][6].toLongLong(), 3);

        QVERIFY(QTest::qWaitFor([&] { return sent("getAllDowningFileProgress").size() == 1; }));
        const SentCall first = sent("getAllDowningFileProgress")[0];
        QCOMPARE(first.record.toStringList(), QStringList{"t1"});
        // The values are keyed by task id, with the speed and the error code under the id plus a
        // suffix. The speed of 12.9 arrives as 12, cut and not rounded.
        answer(first, true, {{"t1", "50"}, {"t1_speed", "12.9"}, {"t1_error_code", "0"}});
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress[0][0].toString(), QStringLiteral("t1"));
        QCOMPARE(progress[0][1].toInt(), 50);
        QCOMPARE(progress[0][2].toLongLong(), 12);

        QVERIFY(QTest::qWaitFor([&] { return sent("getAllDowningFileProgress").size() == 2; }));
        // A progress of -1 is how the service tells the end of a task.
        answer(sent("getAllDowningFileProgress")[1], true, {{"t1", "-1"}, {"t1_error_code", "0"}});
        QCOMPARE(progress.count(), 2);
        QCOMPARE(progress[1][1].toInt(), -1);
        // The task has ended: nothing is asked any more, and cancelling finds nothing.
        QTest::qWait(3 * ZDrovCloudFileDownload::ProgressIntervalMs);
        QCOMPARE(sent("getAllDowningFileProgress").size(), 2);
        // A false result means that no download of that file is known any more.
        QVERIFY(!download.cancelDownload(fileOf("1")));
    }

    void failedStarts_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<Values>("reply");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");

        // Without an answer the login decides the words: signed in, the network is named; signed
        // out, as in the next row, the account is.
        QTest::newRow("no answer") << false << true << Values() << "-1"
                                   << "Can not connect to server, please check your network setting";
        QTest::newRow("signed out") << false << false << Values() << "unlogined"
                                    << "The account is offline. Please login again";
        // A code and a description from the service are passed on as they are, apart from the
        // blanks around the description.
        QTest::newRow("a described error")
            << true << true
            << Values{{"error_strcode", "fileNotExists"}, {"error_description", " The file does not exist "}}
            << "fileNotExists"
            << "The file does not exist";
        // A reply that names no code is given -2, which keeps it apart from the -1 of a call that
        // got no answer.
        QTest::newRow("a description without a code") << true << true << Values{{"error_description", "Gone"}} << "-2"
                                                      << "Gone";
        // The help text is not shown as it stands; this state is turned into words for the user.
        QTest::newRow("not uploaded") << true << true << Values{{"error_helpinfo", "syncState:UnUploaded"}} << "-2"
                                      << "File Not Uploaded";
        // An error code other than 0 makes the start a failure even though the reply carries a
        // task id. The empty code column stands for -2 in the test.
        QTest::newRow("accepted, then stopped") << true << true << Values{{"taskid", "t2"}, {"error_code", "3"}} << ""
                                                << "{{getFileInfo_WebError}}";
    }

    void failedStarts()
    {
        QFETCH(bool, ok);
        QFETCH(bool, signedIn);
        QFETCH(Values, reply);
        QFETCH(QString, code);
        QFETCH(QString, text);
        // Set before the answer is given, because the login tells the first two rows apart.
        signIn(signedIn);
        ZDrovCloudFileDownload download(nullptr);
        QSignalSpy progress(&download, &ZDrovCloudFileDownload::signalTaskNotifyProgress);
        download.startDownload(fileOf("1"), false);
        answer(sent("startFileDownTask").value(0), ok, reply);
        QCOMPARE(progress.count(), 1);
        // The task id is empty in a failed start, so a listener has to go by the file id, which is
        // argument 5.
        QCOMPARE(progress[0][0].toString(), QString());
        QCOMPARE(progress[0][3].toString(), code.isEmpty() ? QStringLiteral("-2") : code);
        QCOMPARE(progress[0][4].toString(), text);
        QCOMPARE(progress[0][5].toString(), QStringLiteral("1"));
        // The task is gone: the same file starts anew.
        download.startDownload(fileOf("1"), true);
        // Two calls in all, the failed one and this one. Had the failed download been kept, the
        // second request would have joined it and sent nothing.
        QCOMPARE(sent("startFileDownTask").size(), 2);
    }

    void aForbiddenFileIsReportedAsSuch()
    {
        ZDrovCloudFileDownload download(nullptr);
        QSignalSpy denied(&download, &ZDrovCloudFileDownload::signalTaskDownloadPermissionDenied);
        QSignalSpy progress(&download, &ZDrovCloudFileDownload::signalTaskNotifyProgress);
        download.startDownload(fileOf("1"), false);
        answer(sent("startFileDownTask").value(0), true, {{"error_code", "8"}});
        // Error code 8 has a signal of its own, and the general failure is not sent as well, so a
        // listener to both is told once.
        QCOMPARE(denied.count(), 1);
        QCOMPARE(denied[0][0].toString(), QStringLiteral("1"));
        QCOMPARE(progress.count(), 0);
    }

    void cancellingBeforeTheStartIsAnsweredCancelsItsTask()
    {
        ZDrovCloudFileDownload download(nullptr);
        QSignalSpy started(&download, &ZDrovCloudFileDownload::signalTaskStartFinished);
        QSignalSpy progress(&download, &ZDrovCloudFileDownload::signalTaskNotifyProgress);
        ZDrovCloudFileInfo file = fileOf("1");
        // An id left over from an earlier download must not be cancelled: it is not the task that
        // this start will get.
        file.taskId = QStringLiteral("stale");
        download.startDownload(file, false);
        QVERIFY(download.cancelDownload(file));
        // The new task's id is still unknown, so there is nothing that could be cancelled yet; the
        // cancel is remembered until the answer.
        QVERIFY(sent("cancelTask").isEmpty());
        answer(sent("startFileDownTask").value(0), true, Accepted);
        // The answer brings t1, which is cancelled at once, without a signal that the download
        // started.
        QCOMPARE(sent("cancelTask").size(), 1);
        QCOMPARE(sent("cancelTask")[0].record.toStringList(), QStringList{"t1"});
        QCOMPARE(started.count(), 0);
        QCOMPARE(progress.count(), 0);
        // One interval is long enough for a query to show up if polling had begun.
        QTest::qWait(ZDrovCloudFileDownload::ProgressIntervalMs);
        QVERIFY(sent("getAllDowningFileProgress").isEmpty());
    }

    // A service that leaves a start or a progress query unanswered fails those downloads at the limit, and the running
    // one is cancelled there. An answer that comes after all is not acted on, unless the same file has been asked for
    // again meanwhile, which then waits for that answer rather than have the service fetch the file a second time.
    void unansweredCallsFailTheirDownloadsAtTheLimit()
    {
        // The limit is waited out in real time, so this test takes at least that long.
        constexpr int Limit = ZDrovCloudFileDownload::AnswerLimitMs;
        ZDrovCloudFileDownload download(nullptr);
        QSignalSpy started(&download, &ZDrovCloudFileDownload::signalTaskStartFinished);
        QSignalSpy progress(&download, &ZDrovCloudFileDownload::signalTaskNotifyProgress);
        QElapsedTimer waited;
        // Started before either download, so the elapsed time is a lower bound for both of them.
        waited.start();
        download.startDownload(fileOf("1"), false);
        answer(sent("startFileDownTask").value(0), true, Accepted);
        QVERIFY(QTest::qWaitFor([&] { return sent("getAllDowningFileProgress").size() == 1; }));
        // Two kinds of silence are now pending: file 1 has a task whose progress query is open,
        // and file 2 has a start without an answer.
        download.startDownload(fileOf("2"), false);
        QCOMPARE(sent("startFileDownTask").size(), 2);

        QVERIFY(QTest::qWaitFor([&] { return progress.count() == 2; }, Limit + test::Patience));
        QVERIFY2(waited.elapsed() >= Limit, qPrintable(QString::number(waited.elapsed())));
        QStringList failed;
        for (const QList<QVariant> &notice : qAsConst(progress)) {
            QCOMPARE(notice[3].toString(), QStringLiteral("-1"));
            QCOMPARE(notice[4].toString(), QStringLiteral("The cloud service did not answer within 30 seconds."));
            failed << notice[5].toString();
        }
        // The order in which the two fail is not part of the contract.
        failed.sort();
        QCOMPARE(failed, QStringList({"1", "2"}));
        // One cancel for two failures: the service gave file 1 the task t1, while no task id is
        // known for file 2.
        QCOMPARE(sent("cancelTask").size(), 1);
        QCOMPARE(sent("cancelTask")[0].record.toStringList(), QStringList{"t1"});
        // A late progress of 60 for the failed download raises no signal and does not set the
        // polling going again.
        answer(sent("getAllDowningFileProgress")[0], true, {{"t1", "60"}, {"t1_error_code", "0"}});
        QCOMPARE(progress.count(), 2);
        QTest::qWait(3 * ZDrovCloudFileDownload::ProgressIntervalMs);
        QCOMPARE(sent("getAllDowningFileProgress").size(), 1);

        download.startDownload(fileOf("2"), true);
        // The count stays at 2, as the new request for file 2 is attached to the start that is
        // still open.
        QCOMPARE(sent("startFileDownTask").size(), 2);
        Values second = Accepted;
        second["taskid"] = "t2";
        answer(sent("startFileDownTask")[1], true, second);
        // The late answer now serves the new request: it is reported as started, and its task t2
        // is not cancelled.
        QCOMPARE(started.count(), 2);
        QCOMPARE(started[1][3].toString(), QStringLiteral("2"));
        QCOMPARE(sent("cancelTask").size(), 1);
        QVERIFY(download.cancelDownload(fileOf("2")));

        download.startDownload(fileOf("1"), true);
        // File 1 had its start answered long ago, so there is nothing to wait for and a third
        // start goes out.
        QCOMPARE(sent("startFileDownTask").size(), 3);
    }

    // A task is of the service's run that took it on. Once the connection to that run has ended, with the service
    // back or not, its download fails at once in words that name the file; nothing about it, a cancel included, goes
    // to another run, and a late answer of the old one changes nothing.
    void aServiceThatStopsFailsTheDownloadsThatItHad_data()
    {
        QTest::addColumn<bool>("serviceBack");
        QTest::newRow("another service") << true;
        QTest::newRow("no service") << false;
    }
    void aServiceThatStopsFailsTheDownloadsThatItHad()
    {
        QFETCH(bool, serviceBack);
        ZDrovCloudFileDownload download(nullptr);
        QSignalSpy progress(&download, &ZDrovCloudFileDownload::signalTaskNotifyProgress);
        const SentCall query = startedDownloadsQuery(download);
        QVERIFY(!query.method.isEmpty());
        // Empties the list before the change of service, so whatever is found in it from here on
        // was sent after the old connection ended.
        calls.clear();

        if (serviceBack)
            cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        else
            cloud->setChannel(nullptr);
        // Two intervals are enough, since the tick notices the ended connection; the failure does
        // not wait for the answer limit.
        QVERIFY(QTest::qWaitFor([&] { return progress.count() == 1; }, 2 * ZDrovCloudFileDownload::ProgressIntervalMs));
        QCOMPARE(progress[0][0].toString(), QString());
        QCOMPARE(progress[0][3].toString(), QStringLiteral("-1"));
        // The name comes from the path of the copy, /cache/plan.docx, and so has its extension,
        // unlike the display name "plan".
        QCOMPARE(progress[0][4].toString(),
                 QStringLiteral("The cloud service stopped during the download of plan.docx."));
        QCOMPARE(progress[0][5].toString(), QStringLiteral("1"));

        // The old service's answer would mean the end of t1, but the download has already failed,
        // so the count below stays at 1.
        answer(query, true, {{"t1", "-1"}, {"t1_error_code", "0"}});
        QTest::qWait(3 * ZDrovCloudFileDownload::ProgressIntervalMs);
        QCOMPARE(progress.count(), 1);
        QVERIFY(sent("getAllDowningFileProgress").isEmpty());
        // The failure removed the download, so the cancel finds nothing and has no id to send to
        // the new service.
        QVERIFY(!download.cancelDownload(fileOf("1")));
        QVERIFY(sent("cancelTask").isEmpty());

        // Retry asks the service that is there now.
        cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        download.startDownload(fileOf("1"), true);
        QCOMPARE(sent("startFileDownTask").size(), 1);
        answer(sent("startFileDownTask")[0], true, Accepted);
        QVERIFY(QTest::qWaitFor([&] { return sent("getAllDowningFileProgress").size() == 1; }));
        answer(sent("getAllDowningFileProgress")[0], true, {{"t1", "40"}, {"t1_error_code", "0"}});
        QCOMPARE(progress.count(), 2);
        // The new service gave out the id t1 again; its progress is taken for the new download and
        // not mixed up with the lost one.
        QCOMPARE(progress[1][1].toInt(), 40);
    }

    // Before the next tick has seen that the connection ended: a Cancel sends the next service nothing, and an answer
    // that the next service gives to the query tells nothing of the task, whose download fails as the service's stop.
    void theNextServiceHearsNothingOfATaskBeforeTheTick_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel") << true;
        QTest::newRow("answer to the query") << false;
    }
    void theNextServiceHearsNothingOfATaskBeforeTheTick()
    {
        QFETCH(bool, cancel);
        ZDrovCloudFileDownload download(nullptr);
        QSignalSpy progress(&download, &ZDrovCloudFileDownload::signalTaskNotifyProgress);
        const SentCall query = startedDownloadsQuery(download);
        QVERIFY(!query.method.isEmpty());
        cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        // Cleared after the change of channel, so the check at the end covers the task's calls and
        // not those of connecting.
        calls.clear();

        if (cancel) {
            // True here, since no tick has yet removed the download; the cancel ends it without a
            // word to the new service and without a failure signal.
            QVERIFY(download.cancelDownload(fileOf("1")));
            QVERIFY(sent("cancelTask").isEmpty());
            QTest::qWait(2 * ZDrovCloudFileDownload::ProgressIntervalMs);
            QCOMPARE(progress.count(), 0);
        } else {
            // The -1 would be an end if it came from the task's own service. The connection has
            // changed, so it is reported as a stop, and the tick that follows does not report it a
            // second time.
            answer(query, true, {{"t1", "-1"}, {"t1_error_code", "0"}});
            QCOMPARE(progress.count(), 1);
            QCOMPARE(progress[0][4].toString(),
                     QStringLiteral("The cloud service stopped during the download of plan.docx."));
            QTest::qWait(2 * ZDrovCloudFileDownload::ProgressIntervalMs);
            QCOMPARE(progress.count(), 1);
        }
        // No call of any kind, neither a query nor a cancel, may reach the new channel.
        QVERIFY(calls.isEmpty());
    }

    // A start that went to a service whose connection ended before it answered fails in words that say so, with the
    // service back or not: the service was reached, and the network has nothing to do with it.
    void aServiceThatStopsBeforeItAnswersAStartSaysSo_data()
    {
        QTest::addColumn<bool>("serviceBack");
        QTest::newRow("another service") << true;
        QTest::newRow("no service") << false;
    }
    void aServiceThatStopsBeforeItAnswersAStartSaysSo()
    {
        QFETCH(bool, serviceBack);
        ZDrovCloudFileDownload download(nullptr);
        QSignalSpy progress(&download, &ZDrovCloudFileDownload::signalTaskNotifyProgress);
        download.startDownload(fileOf("1"), false);
        // Copied while the first channel is in place, so the answer can still be given for that
        // call after the change.
        const SentCall start = sent("startFileDownTask").value(0);
        cloud->setChannel(serviceBack ? std::make_unique<test::FakeCloudChannel>(&calls) : nullptr);
        // The bare failure looks the same as a network failure; what sets it apart is that the
        // connection the start went to has ended.
        answer(start, false, {});
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress[0][0].toString(), QString());
        QCOMPARE(progress[0][3].toString(), QStringLiteral("-1"));
        // The start was not answered, so no path of a copy is known and the display name "plan" is
        // used.
        QCOMPARE(progress[0][4].toString(),
                 QStringLiteral("The cloud service stopped before the download of %1 could start.")
                     .arg(fileOf("1").displayName()));
        QCOMPARE(progress[0][5].toString(), QStringLiteral("1"));
    }

    // A start asked while no service is connected waits for the next connection and goes to it: it fails in the
    // service's words once that connection has ended, however soon, and in the network's words while no service has
    // been reached since, or while the one reached still is.
    void aStartThatWaitedForTheServiceSaysWhetherItReachedOne_data()
    {
        // The rows count the connections made after the request and say whether the last of them
        // remains. Two made with the last still there means that the first, which the start went
        // to, has ended.
        QTest::addColumn<int>("connectionsMade");
        QTest::addColumn<bool>("lastStillThere");
        QTest::addColumn<QString>("text");
        const QString stopped = QStringLiteral("The cloud service stopped before the download of %1 could start.")
                                    .arg(fileOf("1").displayName());
        const QString network = QStringLiteral("Can not connect to server, please check your network setting");
        QTest::newRow("none reached") << 0 << false << network;
        QTest::newRow("reached and ended at once") << 1 << false << stopped;
        QTest::newRow("reached, ended, another reached") << 2 << true << stopped;
        // The connection that was reached has not ended, so the failure cannot be put down to a
        // stop of the service.
        QTest::newRow("reached and still there") << 1 << true << network;
    }
    void aStartThatWaitedForTheServiceSaysWhetherItReachedOne()
    {
        QFETCH(int, connectionsMade);
        QFETCH(bool, lastStillThere);
        QFETCH(QString, text);
        cloud->setChannel(nullptr);
        ZDrovCloudFileDownload download(nullptr);
        QSignalSpy progress(&download, &ZDrovCloudFileDownload::signalTaskNotifyProgress);
        download.startDownload(fileOf("1"), false);
        // With no channel the request is held back, and nothing has been recorded for it yet.
        QVERIFY(sent("startFileDownTask").isEmpty());
        // The connections come and go before the start's failure, which the proxy gives from the event loop, is told.
        for (int made = 0; made < connectionsMade; ++made)
            cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        // Takes away the last connection; in the row with none made the channel is already null.
        if (!lastStillThere)
            cloud->setChannel(nullptr);
        // The failure comes from the event loop, so it cannot be counted right away as after
        // answer().
        QTRY_COMPARE(progress.count(), 1);
        QCOMPARE(progress[0][3].toString(), QStringLiteral("-1"));
        QCOMPARE(progress[0][4].toString(), text);
        QCOMPARE(progress[0][5].toString(), QStringLiteral("1"));
    }

    void cancellingAStartedDownload()
    {
        ZDrovCloudFileDownload download(nullptr);
        download.startDownload(fileOf("1"), false);
        answer(sent("startFileDownTask").value(0), true, Accepted);
        QVERIFY(download.cancelDownload(fileOf("1")));
        // The task id is known from the answer, so the cancel goes out at once.
        QCOMPARE(sent("cancelTask").value(0).record.toStringList(), QStringList{"t1"});
        // A file that was not asked for gives false and sends nothing, which the unchanged count
        // confirms.
        QVERIFY(!download.cancelDownload(fileOf("2")));
        QCOMPARE(sent("cancelTask").size(), 1);
    }

    // The end of a download puts the part that the service left in place of the copy; one cancelled before its end
    // was seen leaves the copy as it was, whatever the service answers afterwards. A part that cannot take the copy's
    // place, or an end told without its part, fails the download in words with the copy as it was.
    void theEndPutsThePartInPlace_data()
    {
        QTest::addColumn<bool>("cancelled");
        // One of "file", "folder" or "none": what stands at the copy's path before the download.
        QTest::addColumn<QString>("copyBefore");
        QTest::addColumn<bool>("partLeft");
        QTest::addColumn<QByteArray>("copyAfter");
        QTest::addColumn<QString>("failure");
        const QByteArray user = "the user's words";
        QTest::newRow("ended") << false << "file" << true << QByteArray("the cloud's words") << QString();
        QTest::newRow("cancelled before the end was seen") << true << "file" << true << user << QString();
        QTest::newRow("part gone, copy there")
            << false << "file" << false << user << QStringLiteral("The download of plan.docx was lost");
        // The folder is checked by what it holds, so this row's copyAfter is not compared.
        QTest::newRow("copy that cannot be replaced") << false << "folder" << true << QByteArray()
                                                      << QStringLiteral("plan.docx cannot be written: Is a directory");
        QTest::newRow("neither part nor copy")
            << false << "none" << false << QByteArray() << QStringLiteral("The download of plan.docx was lost");
    }
    void theEndPutsThePartInPlace()
    {
        QFETCH(bool, cancelled);
        QFETCH(QString, copyBefore);
        QFETCH(bool, partLeft);
        QFETCH(QByteArray, copyAfter);
        QFETCH(QString, failure);
        const QTemporaryDir folder;
        const QString copy = folder.filePath("plan.docx");
        // The part lies beside the copy and is named after the task: for t1 it is
        // plan.docx.t1.part.
        const QString part = copy + ".t1.part";
        // The folder is given something to hold, which must still be there at the end.
        if (copyBefore == "folder")
            QVERIFY(QDir().mkpath(copy + "/held"));
        else if (copyBefore == "file")
            test::writeFile(copy, "the user's words");
        if (partLeft)
            test::writeFile(part, "the cloud's words");
        ZDrovCloudFileDownload download(nullptr);
        QSignalSpy progress(&download, &ZDrovCloudFileDownload::signalTaskNotifyProgress);
        const SentCall query = startedDownloadsQuery(download, copy);
        QVERIFY(!query.method.isEmpty());
        if (cancelled)
            QVERIFY(download.cancelDownload(fileOf("1")));
        // Given after the cancel too, to show that a late end does not put the part in place.
        answer(query, true, {{"t1", "-1"}, {"t1_error_code", "0"}});

        QCOMPARE(progress.count(), cancelled ? 0 : 1);
        if (cancelled) {
            // The cancel that the service gets deletes the part.
            QCOMPARE(sent("cancelTask").value(0).record.toStringList(), QStringList{"t1"});
        } else {
            // An end that failed is told with -1 as well, so listeners must look at the code: "0"
            // for success, "-1" for failure.
            QCOMPARE(progress[0][1].toInt(), -1);
            QCOMPARE(progress[0][3].toString(), failure.isEmpty() ? QStringLiteral("0") : QStringLiteral("-1"));
            QCOMPARE(progress[0][4].toString(), failure);
            // Holds for success and failure alike: the part has become the copy, was missing from
            // the beginning, or has been removed because it could not be used.
            QVERIFY(!QFile::exists(part));
        }
        if (copyBefore == "folder")
            QVERIFY(QFileInfo(copy + "/held").isDir());
        else
            QCOMPARE(test::readFile(copy), copyAfter);
    }

    // Only the service's own file takes the copy's place: a link where the part would be, to a file of the user's, or
    // a pipe there, would become the copy that a document opens. The copy stays as it was, and the download fails.
    void aPartThatIsNoFileDoesNotBecomeTheCopy_data()
    {
        QTest::addColumn<test::InPlace>("inPlace");
        QTest::newRow("a link to a file of the user's") << test::InPlace::LinkToUsersFile;
        QTest::newRow("a pipe") << test::InPlace::Pipe;
    }

    void aPartThatIsNoFileDoesNotBecomeTheCopy()
    {
        QFETCH(test::InPlace, inPlace);
        const QTemporaryDir folder;
        // Keeps the user's file that the link leads to, so the end of the test can tell whether it
        // was touched.
        const test::UsersThings users(folder.filePath("home"));
        const QString copy = folder.filePath("plan.docx");
        // Written before the download, so that a replacement by the link or the pipe would show in
        // the contents.
        test::writeFile(copy, "the earlier copy");
        // Put at the exact path where the download looks for the part of t1.
        QVERIFY(test::putInPlace(copy + ".t1.part", inPlace, users));
        ZDrovCloudFileDownload download(nullptr);
        QSignalSpy progress(&download, &ZDrovCloudFileDownload::signalTaskNotifyProgress);
        const SentCall query = startedDownloadsQuery(download, copy);
        QVERIFY(!query.method.isEmpty());
        answer(query, true, {{"t1", "-1"}, {"t1_error_code", "0"}});
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress[0][4].toString(), QStringLiteral("plan.docx cannot be written: it is not a file"));
        // The link is asked about first, because isFile() follows links and would be true for a
        // link to a file.
        QVERIFY(!QFileInfo(copy).isSymLink() && QFileInfo(copy).isFile());
        QCOMPARE(test::readFile(copy), QByteArray("the earlier copy"));
        // Removing or reading the thing in the part's place must not reach through the link to the
        // user's file.
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
    }

    void theFileSourceFollowsTheCacheCopy()
    {
        test::setSwitches({{"FirebasePlatform", true}});
        // Stored under the file id, 1, before the start; the answer has to bring it over to a key
        // made from the path of the copy.
        zrt::ZPluginsSettings().setValue(QStringLiteral("halvern/filesource/1/position"), QStringLiteral("share"));
        ZDrovCloudFileDownload download(nullptr);
        download.startDownload(fileOf("1"), false);
        Values reply = Accepted;
        // The capital P matters: a key that lost its case would give another group, and the lookup
        // below would find nothing.
        reply["fileCachePath"] = "/cache/7/1/Plan.docx";
        answer(sent("startFileDownTask").value(0), true, reply);
        // Switched back before the checks, since a failed check returns early and would leave the
        // switch on for whatever runs next.
        test::setSwitches({{"FirebasePlatform", false}});
        // Read as the source of an opened file is: by the path's key, which keeps its case.
        const QString group = QString::fromLatin1(os::pathKey("/cache/7/1/Plan.docx").toUtf8().toBase64());
        QCOMPARE(zrt::ZPluginsSettings().value("halvern/filesource/" + group + "/position").toString(),
                 QStringLiteral("share"));
    }
};

DROV_APP_TEST_MAIN(TestCloudDownload, test::ShellApplication)
#include "tst_clouddownload.moc"
