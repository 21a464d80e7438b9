#include "os/namedmutex.h"
#include "os/process.h"
#include "os/registry.h"
#include "support/eventually.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/shell/updaterecord.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "update/frontend/zupdateofferpop.h"
#include "update/panel/zdrovupgradebtnpoppanel.h"
#include "zrt/info.h"

#include <QDateTime>

namespace {

using namespace test::updaterecord;

const QString PackageKey = "Software/Tolvane/Rizoze/6.0/zpacket/usersetting";
// Reviews of the record while the updater rewrites it: enough that some meet a write halfway.
constexpr int ReviewsWhileRewritten = 2000;

} // namespace

class UpdateCheckTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TabbedWindow> window;
    ZDrovArdoUpdateProxy *proxy = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(openStartPageWindow(window));
        proxy = ZDrovArdoUpdateProxy::instance();
    }

    void cleanupTestCase() { window.reset(); }

    void init() { clearRecord(); }

    // First: the automatic pop is once per process. The pop of an offer waits for its window to be active; one taken
    // back meanwhile pops nothing, and leaves the process's one pop to a later offer.
    void anOfferTakenBackBeforeItsPopPopsNothing()
    {
        store(UpdateInfoKey).setValue("UpdateFeed", "/srv/updates/feed.json");
        QWidget anchor;
        updateofferpop::popWhenActive(&anchor);
        QVERIFY(!store(UpdateInfoKey).contains("Pop/PopTime"));
        store(StatusKey).setValue("ardoNewVersion", Offered);
        updateofferpop::popWhenActive(&anchor);
        QVERIFY(store(UpdateInfoKey).contains("Pop/PopTime"));
        if (ZDrovUpgradeBtnPopPanel *panel = proxy->getUpgradePopPanel())
            panel->hidePopup();
    }

    void theAutomaticPopWaitsItsInterval_data()
    {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QTest::addColumn<QVariant>("popTime");
        QTest::addColumn<QVariant>("interval");
        QTest::addColumn<bool>("optimised");
        QTest::addColumn<bool>("pops");
        QTest::newRow("never popped") << QVariant() << QVariant() << true << true;
        QTest::newRow("popped now") << QVariant(uint(now)) << QVariant() << true << false;
        QTest::newRow("a week ago") << QVariant(uint(now - 7 * 86400 - 60)) << QVariant() << true << true;
        QTest::newRow("no interval") << QVariant(uint(now)) << QVariant(0) << true << true;
        QTest::newRow("in the future") << QVariant(uint(now + 3 * 86400)) << QVariant(0) << true << false;
        QTest::newRow("not optimised") << QVariant() << QVariant() << false << false;
    }

    // Before any check has found a pre-update.
    void theAutomaticPopWaitsItsInterval()
    {
        QFETCH(QVariant, popTime);
        QFETCH(QVariant, interval);
        QFETCH(bool, optimised);
        if (popTime.isValid())
            store(UpdateInfoKey).setValue("Pop/PopTime", popTime);
        if (interval.isValid())
            store(UpdateInfoKey).setValue("Pop/PopInterval", interval);
        if (!optimised)
            store(StatusKey).setValue("isUpgradeOptimize", "false");
        proxy->setUpgradeButtonAllowToShow(false);
        QVERIFY(!proxy->checkUpgradeAutoPopup());
        proxy->setUpgradeButtonAllowToShow(true);
        QTEST(proxy->checkUpgradeAutoPopup(), "pops");
    }

    void theCheckOffersOrHides_data()
    {
        QTest::addColumn<QVariantMap>("status");
        QTest::addColumn<QVariantMap>("updateInfo");
        QTest::addColumn<QString>("preVersion");
        QTest::addColumn<bool>("updaterRuns");
        QTest::addColumn<QStringList>("offer");
        QTest::addColumn<QString>("hidden");
        // Whether the time when the offer's button first showed stays: the tab bar takes it with a notice that it
        // hides.
        QTest::addColumn<bool>("keepsDays");
        const QVariantMap offered{{"ardoNewVersion", Offered}};
        const QVariantMap fed{{"UpdateFeed", "/srv/updates/feed.json"}};
        QTest::newRow("automatic updates") << offered << QVariantMap{{"UpdateMode", "auto"}, {"UpdateFeed", "/f"}}
                                           << QString() << false << QStringList() << "autoupdate_enable" << false;
        QTest::newRow("reminders off") << offered << QVariantMap{{"DisableAutoUpdateRemind", 1u}, {"UpdateFeed", "/f"}}
                                       << QString() << false << QStringList() << "DisableAutoUpdateRemind" << false;
        QTest::newRow("no offer") << QVariantMap() << fed << QString() << false << QStringList() << QString() << false;
        QTest::newRow("offer") << offered << fed << QString() << false << QStringList{Offered, "nonpre"} << QString()
                               << true;
        // A record left from a feed that has gone since offers nothing.
        QTest::newRow("offer without a feed")
            << offered << QVariantMap() << QString() << false << QStringList() << QString() << false;
        // Another of the user's installations, of an older version than this one, may have found it; its button may
        // stand still, and its days with it.
        QTest::newRow("an older version than the one running")
            << QVariantMap{{"ardoNewVersion", "1.0.0.1"}} << fed << QString() << false << QStringList() << QString()
            << true;
        QTest::newRow("an older version, while the updater runs")
            << QVariantMap{{"ardoNewVersion", "1.0.0.1"}} << fed << QString() << true << QStringList()
            << "update_program_exit" << false;
        // As after this installation took the offer: the next offer counts its own days.
        QTest::newRow("the version running") << QVariantMap{{"ardoNewVersion", zrt::info::version()}} << fed
                                             << QString() << false << QStringList() << QString() << false;
        QTest::newRow("offer with a blank feed") << offered << QVariantMap{{"UpdateFeed", "  "}} << QString() << false
                                                 << QStringList() << QString() << false;
        QTest::newRow("package of another version")
            << offered << fed << "98.0.0.1" << false << QStringList{Offered, "nonpre"} << QString() << true;
        QTest::newRow("package of another version, without a feed")
            << offered << QVariantMap() << "98.0.0.1" << false << QStringList() << QString() << false;
        QTest::newRow("offered by a live shell")
            << QVariantMap{{"ardoNewVersion", Offered}, {"upgradeShownProcessID", -1}} << fed << QString() << false
            << QStringList() << QString() << true;
        QTest::newRow("updater running, background update asked")
            << QVariantMap{{"ardoNewVersion", Offered}, {"autoupdate_next_open", true}} << fed << QString() << true
            << QStringList() << "update_program_exit" << false;
        QTest::newRow("updater running, without a feed")
            << offered << QVariantMap() << QString() << true << QStringList() << "update_program_exit" << false;
        // The record names the feed that found its version: the setting may name another since, set while no shell
        // ran, which may offer nothing of the kind.
        QTest::newRow("offer of the feed set")
            << QVariantMap{{"ardoNewVersion", Offered}, {"ardoNewVersionFeed", "/srv/updates/feed.json"}} << fed
            << QString() << false << QStringList{Offered, "nonpre"} << QString() << true;
        QTest::newRow("offer of another feed")
            << QVariantMap{{"ardoNewVersion", Offered}, {"ardoNewVersionFeed", "/srv/earlier/feed.json"}} << fed
            << QString() << false << QStringList() << QString() << false;
        // Last: it marks the process as having a pre-update. Its downloaded package stands for it without a feed.
        QTest::newRow("pre-downloaded package")
            << offered << QVariantMap() << Offered << false << QStringList{Offered, "pre"} << QString() << true;
    }

    void theCheckOffersOrHides()
    {
        QFETCH(QVariantMap, status);
        QFETCH(QVariantMap, updateInfo);
        QFETCH(QString, preVersion);
        QFETCH(bool, updaterRuns);
        test::setSwitches({{"SupportCloseAutoUpdateRemind", true}});
        // A live process that is not this one.
        const auto other = os::Process::start("/bin/sleep", {"60"});
        QVERIFY(other);
        if (status.value("upgradeShownProcessID") == -1)
            status["upgradeShownProcessID"] = int(other->id());
        const qint64 shownSince = QDateTime::currentDateTime().addDays(-6).toSecsSinceEpoch();
        status["upgradeShownLastTime"] = shownSince;
        store(StatusKey).setValues(status);
        for (auto value = updateInfo.begin(); value != updateInfo.end(); ++value)
            store(UpdateInfoKey).setValue(value.key(), value.value());
        if (!preVersion.isEmpty())
            store(PackageKey).setValue("prever", preVersion);
        std::unique_ptr<os::NamedMutex> session;
        if (updaterRuns)
            session = std::make_unique<os::NamedMutex>("Global\\_UPD_Session_MutexName_");

        QSignalSpy offered(
            proxy, qOverload<const QString &, const QString &>(&ZDrovArdoUpdateProxy::ardoUpdateVersionChanged));
        QSignalSpy hides(proxy, &ZDrovArdoUpdateProxy::ardoUpdateHideCard);
        proxy->checkVerion(QString());
        other->kill();

        QFETCH(QStringList, offer);
        const QStringList firstOffer =
            offered.isEmpty() ? QStringList() : QStringList{offered[0][0].toString(), offered[0][1].toString()};
        QCOMPARE(firstOffer, offer);
        QFETCH(QString, hidden);
        QCOMPARE(hides.isEmpty() ? QString() : hides[0][0].toString(), hidden);
        QFETCH(bool, keepsDays);
        QCOMPARE(store(StatusKey).value("upgradeShownLastTime").toLongLong() == shownSince, keepsDays);
        const bool markedHere =
            store(StatusKey).value("upgradeShownProcessID").toLongLong() == QCoreApplication::applicationPid();
        QCOMPARE(markedHere, offer.value(1) == "nonpre");
        QCOMPARE(proxy->checkHasPreUpdate(), offer.value(1) == "pre");
        // The automatic pop follows a pre-update whatever the interval says.
        if (offer.value(1) == "pre") {
            store(UpdateInfoKey).setValue("Pop/PopTime", uint(QDateTime::currentSecsSinceEpoch()));
            proxy->setUpgradeButtonAllowToShow(true);
            QVERIFY(proxy->checkUpgradeAutoPopup());
        }
    }

    void anOfferThatComesBackKeepsTheChecksRules_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("comesBack");
        QTest::newRow("as it was") << "Pop/PopMode" << QVariant("auto") << true;
        QTest::newRow("automatic updates") << "UpdateMode" << QVariant("auto") << false;
        QTest::newRow("reminders off") << "DisableAutoUpdateRemind" << QVariant(1u) << false;
    }

    // The record takes the offer back and names the version again, as a check of a feed that went back and forth
    // does: the offer comes back only where the check at a window's show would make it.
    void anOfferThatComesBackKeepsTheChecksRules()
    {
        QFETCH(QString, setting);
        QFETCH(QVariant, value);
        QFETCH(bool, comesBack);
        test::setSwitches({{"SupportCloseAutoUpdateRemind", true}});
        store(UpdateInfoKey).setValue("UpdateFeed", "/srv/updates/feed.json");
        store(StatusKey).setValue("ardoNewVersion", Offered);
        proxy->checkVerion(QString());
        QVERIFY(proxy->isOfferStanding());
        // The record's changes are read at once, not when their notices come. The feed is the one that the front end
        // has seen already, and a held session keeps it from asking the updater about one that it has not.
        const auto reread = [this] {
            const os::NamedMutex session("Global\\_UPD_Session_MutexName_");
            QVERIFY(QMetaObject::invokeMethod(proxy, "onOfferRecordChanged"));
        };
        reread();

        QSignalSpy offered(
            proxy, qOverload<const QString &, const QString &>(&ZDrovArdoUpdateProxy::ardoUpdateVersionChanged));
        QSignalSpy hides(proxy, &ZDrovArdoUpdateProxy::ardoUpdateHideCard);
        store(StatusKey).remove("ardoNewVersion");
        reread();
        QCOMPARE(hides.size(), 1);
        QCOMPARE(hides[0][0].toString(), QString("offer_withdrawn"));

        store(UpdateInfoKey).setValue(setting, value);
        store(StatusKey).setValue("ardoNewVersion", Offered);
        reread();
        QCOMPARE(offered.size(), comesBack ? 1 : 0);
        QCOMPARE(proxy->getNewVersion(), comesBack ? QString(Offered) : QString());
    }

    // The updater writes the record while the front end reads it. Each review decides on one reading: an offer that
    // shows is always one that the front end knows it makes, so that the record's next change can take it down.
    void anOfferReviewedWhileTheUpdaterRewritesItCanAlwaysBeTakenDown()
    {
        test::setSwitches({{"SupportCloseAutoUpdateRemind", true}});
        store(UpdateInfoKey).setValue("UpdateFeed", "/srv/updates/feed.json");
        store(StatusKey).setValue("ardoNewVersion", Offered);
        bool shown = false;
        const QMetaObject::Connection offers =
            connect(proxy, qOverload<const QString &, const QString &>(&ZDrovArdoUpdateProxy::ardoUpdateVersionChanged),
                    [&] { shown = true; });
        const QMetaObject::Connection hides =
            connect(proxy, &ZDrovArdoUpdateProxy::ardoUpdateHideCard, [&] { shown = false; });
        const auto disconnect = qScopeGuard([&] {
            QObject::disconnect(offers);
            QObject::disconnect(hides);
        });
        proxy->checkVerion(QString());
        QVERIFY(shown);

        test::Peer updater(QCoreApplication::applicationDirPath() + "/peer_recordrewriter", {Offered});
        QCOMPARE(updater.nextLine(), QString("rewriting"));
        // A held session keeps the front end from asking the updater about the feed.
        const os::NamedMutex session("Global\\_UPD_Session_MutexName_");
        for (int review = 0; review < ReviewsWhileRewritten; ++review) {
            QVERIFY(QMetaObject::invokeMethod(proxy, "onOfferRecordChanged"));
            QVERIFY2(shown == (proxy->getNewVersion() == Offered), qPrintable(QString("review %1").arg(review)));
        }
        updater.sendLine("stop");
        QCOMPARE(updater.awaitExit(), 0);
        QVERIFY(QMetaObject::invokeMethod(proxy, "onOfferRecordChanged"));
        QVERIFY(!shown);
    }

    // A setting that comes to name another feed takes the offer of the earlier one down at once, also while a run of
    // the updater, which checks the new feed only once it has ended, holds the session.
    void anOfferGoesWhenTheSettingNamesAnotherFeed()
    {
        test::setSwitches({{"SupportCloseAutoUpdateRemind", true}});
        store(UpdateInfoKey).setValue("UpdateFeed", "/srv/updates/feed.json");
        store(StatusKey).setValues({{"ardoNewVersion", Offered}, {"ardoNewVersionFeed", "/srv/updates/feed.json"}});
        QSignalSpy offered(
            proxy, qOverload<const QString &, const QString &>(&ZDrovArdoUpdateProxy::ardoUpdateVersionChanged));
        QSignalSpy hides(proxy, &ZDrovArdoUpdateProxy::ardoUpdateHideCard);
        proxy->checkVerion(QString());
        QCOMPARE(offered.size(), 1);
        QVERIFY(proxy->isOfferStanding());

        const os::NamedMutex session("Global\\_UPD_Session_MutexName_");
        store(UpdateInfoKey).setValue("UpdateFeed", "/srv/other/feed.json");
        QVERIFY(QMetaObject::invokeMethod(proxy, "onOfferRecordChanged"));
        QCOMPARE(hides.size(), 1);
        QCOMPARE(hides[0][0].toString(), QString("offer_withdrawn"));
        QVERIFY(!proxy->isOfferStanding());
        QCOMPARE(proxy->getNewVersion(), QString());

        // The setting names the first feed again: its offer stands again.
        store(UpdateInfoKey).setValue("UpdateFeed", "/srv/updates/feed.json");
        QVERIFY(QMetaObject::invokeMethod(proxy, "onOfferRecordChanged"));
        QCOMPARE(offered.size(), 2);
        QCOMPARE(proxy->getNewVersion(), QString(Offered));
    }
};

DROV_APP_TEST_MAIN(UpdateCheckTest, test::ShellApplication)
#include "tst_updatecheck.moc"
