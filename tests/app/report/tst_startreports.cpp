#include "app/report/overseasstartevents.h"
#include "app/report/tracingsetup.h"
#include "support/recorded.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QJsonArray>

class TestStartReports : public QObject
{
    Q_OBJECT

    using Helper = ZDrovCollectInfoHelper;

private slots:
    void initTestCase()
    {
        test::setSwitches({{"OpenFileCustomizeCollectInfo", true},
                           {"FirebasePlatform", true},
                           {"ABTest", QJsonObject{{"groups", "a,b"}}}});
    }

    void launchIsDescribed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("expected");
        const QString sheet = QDir::homePath() + "/Desktop/a.xlsx";
        test::writeFile(sheet, {});

        QTest::newRow("plain") << QStringList() << "bash"
                               << "5 bash other  icon straight_click";
        QTest::newRow("no parent") << QStringList() << ""
                                   << "-1 ardo other  icon straight_click";
        QTest::newRow("file") << QStringList{sheet} << "bash"
                              << "3 bash other desktop openfile_calq straight_click";
        QTest::newRow("jump list") << QStringList{"/from=jumplist_recent"} << "Explorer.EXE"
                                   << "4 Explorer.EXE explorer  icon jumplist_file";
        QTest::newRow("start menu") << QStringList{"/fromzallaunch", "/from=startmenu"} << "bash"
                                    << "286326786 ardo shortcut_startmenu  icon straight_click";
        QTest::newRow("link") << QStringList{"MS-EXCEL:ofe|u|x"} << "web"
                              << "5 web ms_excel ms_excel icon ms_office_uri_scheme_click";
    }

    void launchIsDescribed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, parent);
        const auto info =
            Helper::describeLaunch(QStringList("ardo") + arguments, parent, arguments.value(0).endsWith(".xlsx"));
        const QStringList found = {
            QString::number(info.openType), info.parentProcessName, info.from, info.source, info.method, info.trigger};
        QTEST(found.join(' '), "expected");
    }

    void firstWindowPostsTheStartEvents()
    {
        const test::TabbedWindow window;
        QTRY_COMPARE(test::postedEvents("zdrovane_app_start").size(), 1);
        const QVariantMap start = test::postedEvents("zdrovane_app_start").first();
        QCOMPARE(start["opentype"], "5");
        QCOMPARE(start["main_win_size"], "1000x600");
        QVERIFY(start["screen_size"].toString().contains(QRegularExpression(R"(^\["\d+x\d+"\]$)")));
        QVERIFY(!start.contains("avail_phys_mb") && !start.contains("last_show_count"));
        QCOMPARE(test::postedEvents("app_start_frontend").value(0)["start_mode"], "integration");
        QCOMPARE(test::postedEvents("oversea_launch").value(0)["source"], "other");
        QCOMPARE(test::postedEvents("ardo_abtest").value(0), (QVariantMap{{"ab_1", "a,b"}}));
    }

    void remoteGroupsAreMirrored()
    {
        QVERIFY(test::deliverRemoteGroup(85133, {{"limit", "ten"}}));
        QVERIFY(test::deliverRemoteGroup(83434, {{"on", true}, {"odd", "true"}}));
        QCOMPARE(zrt::zcc::value("ardooffice/common/onlinepatent/limit"), "ten");
        QCOMPARE(zrt::ZCommonSettings().value("VesquoCache/60/83434/on"), true);
        QCOMPARE(zrt::ZCommonSettings().value("VesquoCache/60/83434/odd"), false);
    }

    void protocolFieldsFollowTheRemoteSwitch()
    {
        const auto fieldsFor = [](const QString &from, const QString &url) {
            Helper::ProcessInfo launch;
            launch.from = from;
            launch.protocolFileUrl = url;
            ZDcFields fields;
            appendMsProtocolFields(fields, launch);
            return fields;
        };
        const QString full(100, 'u');
        QCOMPARE(fieldsFor("ms_word", full).keys(), QList<QString>{"ms_action_type"});

        QVERIFY(test::deliverRemoteGroup(86164, {{"switch", true}}));
        QVERIFY(fieldsFor("other", full).isEmpty());
        QCOMPARE(fieldsFor("ms_word", {})["ms_from_file_url"], "others");
        QCOMPARE(fieldsFor("ms_word", full)["ms_from_file_url"], full);
        QCOMPARE(fieldsFor("ms_word", full + 'v'),
                 (ZDcFields{{"ms_action_type", ""}, {"ms_from_file_url_1", full}, {"ms_from_file_url_2", "v"}}));
    }

    void abTestGroupsAreCutAtCommas()
    {
        const QString rest = QString(59, 'b') + ',' + QString(29, 'c');
        QCOMPARE(abTestFields(QString(60, 'a') + ',' + rest), (ZDcFields{{"ab_1", QString(60, 'a')}, {"ab_2", rest}}));
        QCOMPARE(abTestFields((QString(60, 'a') + ',').repeated(30)).size(), 18);
    }

    void tracingRecordIsRead()
    {
        const std::pair<QJsonValue, quint32> numbers[] = {{"4096", 4096}, {8192, 8192}, {9000, 0}, {-5, 0},
                                                          {100.7, 100},   {"1.5", 0},   {true, 0}};
        for (const auto &[value, expected] : numbers)
            QCOMPARE(tracingRecordPositiveInt(value, 8192), expected);

        const auto rule = [](const QString &name, const QJsonValue &rate) {
            return QJsonObject{{"root_span_name", name}, {"sample_rate", rate}};
        };
        QCOMPARE(buildTracingSamplingConfig({{"sample_rate", 1.5}}), QString());
        QCOMPARE(buildTracingSamplingConfig({{"sample_rate", 0.1}, {"sample_rules", QJsonArray()}}),
                 "{\"sample_rate\":0.10000000000000001,\"sample_rules\":[]}");
        QCOMPARE(
            buildTracingSamplingConfig({{"sample_rules", QJsonArray{rule("", 1), rule("a\"", "0.25"), rule("b", 2)}}}),
            "{\"sample_rules\":[{\"root_span_name\":\"a\\\"\",\"sample_rate\":0.25}]}");
    }

    void openFileSourceIsStoredUnderItsPath()
    {
        const auto stored = [](const char *name) {
            return zrt::ZPluginsSettings().value("halvern/filesource/" + QByteArray("/a/B.docx").toBase64() + '/'
                                                 + name);
        };
        drovApp->setOpenFileSource("/a/B.docx", "home&recent&top");
        QCOMPARE(stored("sub_module"), "recent");
        drovApp->setOpenFileSource("/a/./B.docx", "home&recent");
        QCOMPARE(stored("module"), "");
        QCOMPARE(stored("method"), "onsite");
    }
};

DROV_APP_TEST_MAIN(TestStartReports, test::ShellApplication)
#include "tst_startreports.moc"
