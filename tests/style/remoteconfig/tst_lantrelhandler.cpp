/*
 * Checks how configuration groups delivered by the remote service reach the program: through the
 * handler's update signal, its cache, the local store and the settings. The tests deliver a group
 * under a module id and then wait for the effect, because much of it arrives only once events are
 * processed. The ripple test does without a handler and reads the effect from the ripple manager.
 */
#include "dozovov/input/zxgesturerippleeffectmanager.h"
#include "style/remoteconfig/zdrovlantrelhandler.h"
#include "style/remoteconfig/zdrovripplecombutil.h"
#include "support/eventually.h"
#include "support/remoteconfig.h"
#include "support/testmain.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QJsonArray>
#include <QtTest>

namespace {

int moduleId(const char *name)
{
    return ZDrovLantrelHandler::lantrelProjectIdByName(name);
}

} // namespace

class TestLantrelHandler : public QObject
{
    Q_OBJECT

private slots:
    void aLateServiceIsReplacedByTheCache()
    {
        const QVariantMap cached{{"width", 300}};
        zrt::zcc::setValue("ardooffice/common/vornlocalconfig/dockPanelWidthPolicyConfig", cached);
        zrt::zcc::setValue("ardooffice/common/vornlocalconfig/ic-mBind", true);
        const ZDrovLantrelHandler handler;
        QSignalSpy updates(&handler, &ZDrovLantrelHandler::sigLantrelConfigUpdateNotify);
        // No group is delivered here, so the signal has to come from the stored values. It must
        // also come after construction, or the spy would miss it. The stored ic-mBind value causes
        // no second signal.
        EVENTUALLY(!updates.isEmpty());
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.first(), QVariantList({84311, cached}));
        QVERIFY(handler.cachedConfig(84311).isEmpty());
    }

    void changesAreAnnouncedOnceAndCached()
    {
        const ZDrovLantrelHandler handler;
        const int module = moduleId("htmlDialogVornConfig");
        QSignalSpy updates(&handler, &ZDrovLantrelHandler::sigLantrelConfigUpdateNotify);
        const auto announced = [&] {
            // Counts by module id, so that signals for other modules do not disturb the result.
            return std::count_if(updates.begin(), updates.end(), [&](const auto &call) { return call[0] == module; });
        };
        QJsonObject items{
            {"on", true},   {"whole", 3.0000000001}, {"fraction", 2.5},        {"list", QJsonArray{"a", 1}},
            {"text", "hi"}, {"empty", QJsonArray()}, {"object", QJsonObject()}};
        QVERIFY(test::deliverRemoteGroup(module, items));
        BECOMES(announced(), 1);
        // The fraction, the empty list and the object are dropped. A number within a tiny distance
        // of a whole one becomes that whole number, and a filled list becomes compact JSON text.
        QCOMPARE(handler.cachedConfig(module),
                 QVariantMap({{"on", true}, {"whole", 3}, {"list", R"(["a",1])"}, {"text", "hi"}}));
        QCOMPARE(ZDrovLantrelHandler::localConfigValue("htmlDialogVornConfig", "whole", 0).toInt(), 3);

        // The fraction never enters the cached values, so changing it from 2.5 to 3.5 leaves them
        // equal and must not be announced.
        items["fraction"] = 3.5;
        QVERIFY(test::deliverRemoteGroup(module, items));
        QCOMPARE(announced(), 1);

        // Here the entry that bears the group's own name is stored as a bare value, without a map
        // around it.
        QVERIFY(test::deliverRemoteGroup(moduleId("ic-nMapped"), {{"ic-nMapped", "x"}, {"other", 1}}));
        BECOMES(zrt::zcc::value("ardooffice/common/vornlocalconfig/ic-nMapped"), QVariant("x"));
    }

    void theServiceCanWithdrawTheScalingTarget()
    {
        const ZDrovLantrelHandler handler;
        const QString key = "Application Settings/dpiTarget";
        zrt::ZCommonSettings().setValue(key, "120");
        // A group that does not mention the switch must leave the target alone; an explicit false
        // removes it.
        QVERIFY(test::deliverRemoteGroup(moduleId("dpiTargetVornConfig"), {{"other", 1}}));
        QVERIFY(zrt::ZCommonSettings().contains(key));
        QVERIFY(test::deliverRemoteGroup(moduleId("dpiTargetVornConfig"), {{"fontsizeAdjustmentSwitch", false}}));
        EVENTUALLY(!zrt::ZCommonSettings().contains(key));
    }

    void ripplesAreOnUnlessTheConfigurationSaysOtherwise()
    {
        const ZxGestureRippleEffectManager *manager = ZxGestureRippleEffectManager::instance();
        initRippleEffectConfig();
        QVERIFY(!manager->isTapRippleEnabled());
        QVERIFY(test::deliverRemoteGroup(0, {{"isLongPressRippleFeedbackEnabled", false}}));
        // Tap ripples are not mentioned in the group, so they come on by default. Waiting for them
        // first shows that the configuration has been applied before long press is read.
        EVENTUALLY(manager->isTapRippleEnabled());
        QVERIFY(!manager->isLongPressRippleEnabled());
    }
};

DROV_TEST_MAIN(TestLantrelHandler)
#include "tst_lantrelhandler.moc"
