#include "diagnostics/stats/openfilerecords.h"
#include "diagnostics/stats/relateid.h"
#include "diagnostics/stats/storedopenrecords.h"
#include "diagnostics/stats/zdrovopenfilesourceinfocollectmgr.h"
#include "dozovov/app/zthreadtiming.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Collector = ZDrovOpenFileSourceInfoCollectMgr;

constexpr qint64 DeadPid = 0x7fff'fff0;
constexpr uid_t NobodysId = 65534;
// The editor writes its trace in UTF-16LE.
const QByteArray TraceBytes("t\0r\0a\0c\0e\0", 10);

QList<QVariantMap> failures()
{
    return test::postedEvents("doc_open_failed");
}

void stage(int id, quint8 keyPoint, bool isInit)
{
    OpenFileBasicInfo info{"ardo", "local", "docx"};
    info.keyPoint = keyPoint;
    info.keyPointLine = keyPoint * 10;
    info.isInit = isInit;
    info.needPersist = true;
    submitOpenFileBasicInfo(id, info);
}

QVariantMap leftBehind(const QVariantMap &changes = {})
{
    QVariantMap record = {{"pagetype", "calq"}, {"opentimestamp", "1700000000"}, {"pid", DeadPid}};
    record.insert(changes);
    return record;
}

} // namespace

class TestOpenFileStatistics : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temporary;

private slots:
    void initTestCase()
    {
        qputenv("TMPDIR", QFile::encodeName(m_temporary.path()));
        // The editor's trace of a crashed reload is asked for.
        test::setSwitches({{"CloudSwitch", QJsonObject{{"win32", true}}}});
        QVERIFY(test::deliverRemoteGroup(81111, {{"doc_open_crashtrace_flags", 1}}));
    }

    void failedOpenIsReportedAfterTheStartUp()
    {
        const int id = int(0x8000'0005);
        stage(id, 7, false);
        QVERIFY(storedOpenFileRecord("ardo_2147483653").isEmpty());
        stage(id, 32, true);
        stage(id, 40, false);
        QCOMPARE(storedOpenFileRecord("ardo_2147483653")["keypointlinelist"], "320|400");

        submitOpenFileStageCode(id, "ardo", OpenFileStageCode::EnvironmentFailure, "no room");
        submitOpenFileStageCode(id, "ardo", OpenFileStageCode::EnvironmentFailure, "again");
        QVERIFY(storedOpenFileRecord("ardo_2147483653").isEmpty() && failures().isEmpty());

        drovApp->getThreadTiming()->notifyThreadTiming();
        QTRY_COMPARE(failures().size(), 1);
        QVariantMap event = failures().first();
        QVERIFY(event.take("opentimestamp").toLongLong() > 0);
        QCOMPARE(event, (QVariantMap{{"code", "10"},
                                     {"rparch", "win"},
                                     {"runmode", "0|1"},
                                     {"pagetype", "ardo"},
                                     {"filetype", "local"},
                                     {"fileext", "docx"},
                                     {"isinpreviewmode", "false"},
                                     {"keypointlist", "P32|P40"},
                                     {"keypointlinelist", "320|400"},
                                     {"detail", "no room"}}));
    }

    void relateIdLastsUntilTheLastOpenEnds()
    {
        QCOMPARE(readOpenDocRelateId("ardo"), QString());
        stage(1, 1, true);
        const QString id = readOpenDocRelateId("ardo");
        QCOMPARE(id.size(), 38);
        stage(2, 1, true);
        discardOpenFileRecord(1, "ardo");
        QCOMPARE(readOpenDocRelateId("ardo"), id);
        discardOpenFileRecord(2, "ardo");
        QCOMPARE(readOpenDocRelateId("ardo"), QString());
    }

    void crashIsTiedToItsOpenOrToItsDump()
    {
        stage(3, 1, true);
        const QString id = readOpenDocRelateId("ardo");
        submitOpenFileStageCode(3, "ardo", OpenFileStageCode::ProcessCrashed, {});
        QCOMPARE(failures().last()["relateid"], id);
        QCOMPARE(failures().last()["detail"], "dump:0");

        zrt::settings::setValue("6.0/ardo/Application Settings/LastCrashTag", "tag7");
        test::writeFile(m_temporary.filePath("ZAL_CrashDump_Dir/tag7/ardoDump.dmp"), "dump");
        test::writeFile(m_temporary.filePath("ardo_crash_reload_trace.log"), TraceBytes);
        stage(4, 1, true);
        submitOpenFileStageCode(4, "ardo", OpenFileStageCode::ProcessCrashed, "gone");
        QCOMPARE(failures().last()["relateid"], "tag7");
        QCOMPARE(failures().last()["detail"], "gone|dump:1|reload_trace:trace");
        QVERIFY(!QFile::exists(m_temporary.filePath("ardo_crash_reload_trace.log")));
    }

    // The temporary folder may be every user's: the trace is read only from a file of the user's own, and neither from
    // one that another user left under its name nor through a link there, which may lead to any file of the user's.
    void aReloadTraceIsReadOnlyFromTheUsersOwnFile_data()
    {
        QTest::addColumn<bool>("anotherUsers");
        QTest::newRow("another user's file") << true;
        QTest::newRow("a link to a file of the user's") << false;
    }
    void aReloadTraceIsReadOnlyFromTheUsersOwnFile()
    {
        QFETCH(bool, anotherUsers);
        const QString trace = m_temporary.filePath("ardo_crash_reload_trace.log");
        const QString diary = m_temporary.filePath("home/diary.txt");
        if (anotherUsers) {
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another user");
            test::writeFile(trace, TraceBytes);
            QVERIFY(::chown(QFile::encodeName(trace).constData(), NobodysId, NobodysId) == 0);
        } else {
            test::writeFile(diary, TraceBytes);
            QVERIFY(QFile::link(diary, trace));
        }
        stage(5, 1, true);
        submitOpenFileStageCode(5, "ardo", OpenFileStageCode::ProcessCrashed, "gone");
        const QString detail = failures().last()["detail"].toString();
        QVERIFY2(detail.startsWith("gone|dump:") && !detail.contains("reload_trace"), qPrintable(detail));
        QFile::remove(trace);
    }

    void recordsOfEarlierRunsAreReportedOnce()
    {
        const int before = failures().size();
        storeOpenFileRecord("a_own", leftBehind({{"pid", QCoreApplication::applicationPid()}}));
        storeOpenFileRecord("b_timeless", leftBehind({{"opentimestamp", "soon"}}));
        storeOpenFileRecord("c_good", leftBehind({{"fileext", "0123456789ab"}}));
        storeOpenFileRecord("d_foreign", leftBehind({{"path", "/secret"}}));
        storeOpenFileRecord("e_unreached", leftBehind());
        Collector::sendOpenFileStorageInfo();

        QCOMPARE(failures().size(), before + 1);
        const QVariantMap event = failures().last();
        QCOMPARE(event["fileext"], "0123456789");
        QCOMPARE(event["detail"], "source:startup_report");
        QVERIFY(!event.contains("pid"));

        for (int index = 0; index < 51; ++index)
            storeOpenFileRecord(openFileRecordKey(index, "calq"), leftBehind());
        Collector::sendOpenFileStorageInfo();
        QCOMPARE(failures().size(), before + 1);
        zrt::ZCommonSettings settings;
        settings.beginGroup("OFInfo");
        QCOMPARE(settings.childKeys(), QStringList{"a_own"});
    }

    void source_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QVariantMap>("params");
        const auto row = [](const char *source, const QVariantMap &params, const QString &latest = "other") {
            QTest::newRow(source) << latest << params;
        };
        row("homepage_newbuilt", {{"openSource", "ZDrovNewMenuWidget"}}, "home_button");
        row("tab_addbutton", {{"openSource", "ZDrovNewMenuWidget"}});
        row("tab_addbutton_newdocspage_blank", {{"openSource", "newdocspage_blank"}}, "tab_addbutton");
        row("homepage_docopen", {{"from", "startpage"}, {"fileOpenEntrance", 8}});
        row("homepage_search", {{"from2", "startPage"}, {"from", "search_box"}});
        row("kept", {{"from2", "startPage"}}, "kept");
        row("ardocloud", {{"from2", "yunpan_list"}, {"from", "cmdline"}});
        row("filemenu_openfile", {{"extendParam", QVariantMap{{"from", "ZalOpenFileDlg"}}}});
        row("homepage_recent",
            {{"fileOpenEntrance", 96}, {"extendParam", QVariantMap{{"fileOpenLocation", "recent"}}}});
        row("drag", {{"openSource", "drag"}, {"from2", "startMenu"}});
    }

    void source()
    {
        QFETCH(QString, latest);
        QFETCH(QVariantMap, params);
        Collector collector;
        collector.setSource(latest);
        QVERIFY(collector.sendDocOpenSourceInfo("/a/B.DOCX", "local", params));

        QVariantMap expected = {
            {"filetype", "docx"}, {"filestate", "local"}, {"source", QTest::currentDataTag()}, {"numerator", "1000"}};
        QCOMPARE(test::postedEvents("doc_open_source").last(), expected);
        expected["numerator"] = "1";
        QCOMPARE(test::postedEvents("doc_open_sourcebackup").last(), expected);
        QCOMPARE(collector.latestSource(), "other");
    }

    void someOpensHaveNoSourceReport()
    {
        const int before = test::postedEvents("doc_open_source").size();
        Collector collector;
        QVERIFY(!collector.sendDocOpenSourceInfo("calq", "local", {{"fileOpenEntrance", 771}}));
        QVERIFY(!collector.sendDocOpenSourceInfo("calq", {}, {}));
        collector.setLock(true);
        QVERIFY(collector.sendDocOpenSourceInfo("calq", "local", {}));
        QCOMPARE(test::postedEvents("doc_open_source").size(), before);
    }
};

DROV_APP_TEST_MAIN(TestOpenFileStatistics, test::ShellApplication)
#include "tst_openfilestatistics.moc"
