#include "dozovov/core/fileutils.h"
#include "support/remoteconfig.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/remote/cloudmoduleconfig.h"
#include "util/remote/cloudmoduleswitches.h"
#include "util/remote/remotefeatures.h"
#include "util/remote/zlantrelcloudmanager.h"
#include "util/remote/zlantrelcloudproxy.h"
#include "util/remote/zmarkdownpageswitchhelper.h"
#include "util/remote/zmarkdownswitch.h"
#include "zrt/zcc.h"

namespace {

class Run : public test::Peer
{
public:
    Run()
        : Peer("peer_remotevalues")
    {
    }

    QString ask(const QString &question)
    {
        sendLine(question);
        return nextLine();
    }

    // Ends the run and takes the source away from the next one.
    bool finish()
    {
        closeWriteChannel();
        return awaitExit() == 0 && QFile::remove(ZLantrel::sourcePath());
    }
};

void setEdition(const QString &name)
{
    test::setSwitches({{"CloudSwitch", QJsonObject{{name, true}}}});
}

} // namespace

class TestRemoteValues : public QObject
{
    Q_OBJECT

private slots:
    void theMarkdownSwitchOutlivesItsSource()
    {
        const test::Sandbox sandbox;
        test::writeRemoteGroup(86176, {{"enable", false}});
        Run first;
        QCOMPARE(first.ask("markdown"), "false");
        test::writeRemoteGroup(86176, {{"enable", true}});
        QTRY_COMPARE_WITH_TIMEOUT(first.ask("markdown"), "true", test::Patience);
        QVERIFY(first.finish());
        QCOMPARE(Run().ask("markdown"), "true");
    }

    void aFeatureKeepsItsFirstAnswerAndChangesInTheNextRun()
    {
        const test::Sandbox sandbox;
        test::setSwitches({{"Vesquo", true}});
        Run first;
        QCOMPARE(first.ask("share"), "true");
        test::writeRemoteGroup(RemoteGroup::Share, {{"EnableShareIcon", false}});
        QTRY_COMPARE_WITH_TIMEOUT(first.ask("arrived"), "true", test::Patience);
        QTRY_COMPARE_WITH_TIMEOUT(zrt::zcc::value("ardooffice/plugins/cloudModule/EnableShareIcon"), false,
                                  test::Patience);
        QCOMPARE(first.ask("share"), "true");
        QVERIFY(first.finish());
        QCOMPARE(Run().ask("share"), "false");

        test::setSwitches({{"Vesquo", false}, {"EnableShareIcon", true}});
        QCOMPARE(Run().ask("share"), "true");
    }

    void cloudModuleValuesTakeEffectInTheNextRun()
    {
        const test::Sandbox sandbox;
        setEdition("win32");
        test::writeRemoteGroup(81111, {{"doc_open_info_threshold", -1}});
        test::writeRemoteGroup(52154, {{"isSupportVodaVeviPrint", false}});
        Run first;
        const QString kept = first.ask("threshold");
        QTRY_COMPARE_WITH_TIMEOUT(first.ask("print"), "false", test::Patience);
        QCOMPARE(first.ask("threshold"), kept);
        QVERIFY(first.finish());

        Run second;
        QCOMPARE(second.ask("threshold"), "-1");
        QCOMPARE(second.ask("print"), "false");

        setEdition("none");
        QCOMPARE(Run().ask("threshold"), "50");
    }

    void markdownSwitchesCombine()
    {
        ZMarkdownPageSwitchHelper helper(nullptr);
        helper.startWatch();
        const auto answers = [] {
            const ZMarkdownSwitch &markdown = markdownSwitchInstance();
            return QList<bool>{markdown.isMarkdownPageEnabled("/tmp/a.md", false),
                               markdown.isMarkdownPageEnabled(dozovov::cloudCacheRoot() + "/a.md", false),
                               markdown.isMarkdownPageEnabled({}, true)};
        };

        QVERIFY(test::deliverRemoteGroup(87340, {{"enable", true}}));
        QVERIFY(test::deliverRemoteGroup(86176, {{"enable", "true"}}));
        QVERIFY(test::deliverRemoteGroup(86176, {{"enable", true}}, 128));
        QCOMPARE(answers(), QList<bool>({false, false, false}));
        QVERIFY(test::deliverRemoteGroup(86176, {{"enable", true}}));
        QCOMPARE(answers(), QList<bool>({true, true, true}));
        QVERIFY(test::deliverRemoteGroup(87340, {{"enable", false}}));
        QCOMPARE(answers(), QList<bool>({true, false, false}));
    }

    void theManagerTakesAGroupOnce()
    {
        ZLantrelCloudManager *manager = ZLantrelCloudManager::instance();
        QVERIFY(test::deliverRemoteGroup(7, {{"n", 2}, {"map", QJsonObject{{"k", "v"}}}, {"none", QJsonValue()}}));
        const ZLantrelCloudKey key{"test/a/", 60, 7};
        QCOMPARE(manager->getValue(key, "n", 0).type(), QVariant::Double);
        QCOMPARE(manager->getValue(key, "none", "default"), "default");
        QCOMPARE(zrt::zcc::value("test/a/map").toMap(), QVariantMap({{"k", "v"}}));

        QVERIFY(test::deliverRemoteGroup(7, {{"n", 3}}));
        QCOMPARE(manager->getValue(key, "n", 0), 2);
        QCOMPARE(manager->getValue({"test/b/", 60, 7}, "n", 0), 3);
        QCOMPARE(manager->getValue({"test/a/", 60, 0}, "n", 0), 0);
    }

    void aChangeNoticePublishesWithoutChangingTheAnswers()
    {
        ZLantrelCloudManager *manager = ZLantrelCloudManager::instance();
        QVERIFY(test::deliverRemoteGroup(8, {{"n", 1}}));
        const ZLantrelCloudKey key{"test/notice/", 60, 8};
        QCOMPARE(manager->getValue(key, "n", 0), 1);

        QVERIFY(test::deliverRemoteGroup(8, {{"n", 2}}));
        QCOMPARE(zrt::zcc::value("test/notice/n"), 1);
        manager->ensureProxy(key)->onWatchVornDataUpdateEvent(60, 8);
        QCOMPARE(zrt::zcc::value("test/notice/n"), 2);
        QCOMPARE(manager->getValue(key, "n", 0), 1);

        // A group that the service does not have leaves what was published.
        manager->ensureProxy(key)->onWatchVornDataUpdateEvent(60, 9);
        QCOMPARE(zrt::zcc::value("test/notice/n"), 2);
    }

    void editionsChooseTheSource()
    {
        static_assert(packEditionMask(0x10003) == 0b1000'0011);
        static_assert(packEditionMask(~quint64(0)) == (1 << 19) - 1);

        zrt::zcc::setValue("ardooffice/plugins/cloudModule/Item", "remote");
        test::setSwitches({{"Item", "local"}, {"Word", "TRUE"}, {"One", 1}, {"Other", "yes"}});
        QCOMPARE(cloudModuleGroupValue(9, "Item", "default"), "default");
        QVERIFY(!isVodaVeviPrintSupported());

        setEdition("win32");
        QCOMPARE(cloudModuleGroupValue(9, "Item", "default"), "remote");
        QCOMPARE(cloudModuleGroupValue(0, "Item", "default"), "default");
        QVERIFY(isVodaVeviPrintSupported());

        setEdition("winEnterprise");
        QCOMPARE(cloudModuleGroupValue(9, "Item", "default"), "local");
        QCOMPARE(cloudModuleValue("Item", "default"), "remote");
        QVERIFY(!isVodaVeviPrintSupported());
        const QMap<QString, bool> directReads = {{"Word", true}, {"One", true}, {"Other", false}, {"Unset", true}};
        for (const QString &key : directReads.keys()) {
            ZLantrelConfigCenterInfo info;
            info.key = key;
            QCOMPARE(cloudModuleReadBool({0xF, 0, 0xF}, info), directReads[key]);
        }
    }

    void textsFallBack()
    {
        test::writeFile(ZLantrel::sourcePath(), R"({
            "60": {"40": [{"a": "plain", "i18n_a": "raw", "b": "plain", "i18n_b": "", "c": ""},
                          {"c": "second"}, {"c": "third"}]},
            "translations": {"en_US": {"raw": "translated"}}})");
        QTRY_COMPARE_WITH_TIMEOUT(lantrelGroupConfigString(40, "a", "default"), "translated", test::Patience);
        QCOMPARE(lantrelGroupConfigString(40, "b", "default"), "plain");
        QCOMPARE(lantrelGroupConfigString(40, "x", "default"), "default");
        QCOMPARE(lantrelItemString(40, "c", "default"), "second");
        QCOMPARE(lantrelItemString(41, "c", "default"), "default");
    }

    void theMessageCentreDependsOnTheEdition()
    {
        test::setSwitches({{"Account", true}, {"isMessageCenterV2", true}});
        const QMap<QString, bool> byFlags = {{"0", true}, {"0x8", false}, {"0x40008", true}};
        for (const QString &flags : byFlags.keys()) {
            test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", flags}}}});
            QCOMPARE(isMessageCenterV2Enable(), byFlags[flags]);
        }
    }
};

DROV_TEST_MAIN(TestRemoteValues)
#include "tst_remotevalues.moc"
