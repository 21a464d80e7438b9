#include "app/zdrovapplication.h"
#include "dozovov/privilege/zprivilegeresource.h"
#include "dozovov/privilege/zquorvinfileservice.h"
#include "headeravatar/badge/zdrovmemberbadgewidget.h"
#include "headeravatar/badge/zdrovquorvinbadgehandler.h"
#include "os/opener.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSignalSpy>
#include <QThreadPool>

// The campaign configuration of the account area, read from the operations platform's file, and the member badge
// that shows it.

namespace {

/// The account service's membership offer, which records what it is asked.
class Offers : public zacctoutsdk::IAccountService, public zacctoutsdk::IUnifyVipDlgBuilder
{
public:
    QList<QVariantMap> upgrades;
    /// Whether it offers its own dialog, and what that dialog was built of, in order.
    bool dialogs = false;
    QStringList built;
    QWidget dialog;

    zacctoutsdk::ITaskRegistry *taskRegistry() override { return nullptr; }
    zacctoutsdk::IUnifyVipDlgBuilder *unifyVipDlgBuilder() override { return this; }
    bool canOpenUnifyVipDlg() const override { return dialogs; }
    void upgradeMember(const QVariantMap &parameters) override { upgrades << parameters; }
    void setUpFirst(bool on) override { built << QString("first %1").arg(on); }
    void setUpSecond(bool on) override { built << QString("second %1").arg(on); }
    void setSource(const QString &source) override { built << "source " + source; }
    void setPosition(const QString &position) override { built << "position " + position; }
    void setComponent(const QString &component) override { built << "component " + component; }
    void addParameter(const QString &key, const QString &value) override { built << key + '=' + value; }
    void addBusinessParameter(const QString &key, const QString &value) override
    {
        built << "business " + key + '=' + value;
    }
    QWidget *buildDialog() override { return &dialog; }
};

class Sdk : public test::FakeAccountSdk
{
public:
    Sdk(test::FakeAccount *account, Offers *offers)
        : FakeAccountSdk(account)
        , m_offers(offers)
    {
    }
    zacctoutsdk::IAccountService *getAccountService() override { return m_offers; }

private:
    Offers *m_offers;
};

const QJsonObject PayEntry{
    {"icon_name", "vip_badge"},
    {"jump_type", 2},
    {"url_params", QJsonObject{{"csource", "cs"}, {"payconfig", "pc"}, {"position", "pos"}, {"component", "comp"}}}};

QJsonObject scene(const QJsonObject &entry, const QString &mk)
{
    return {{"icon_list", QJsonArray{entry}}, {"mk_key", mk}, {"avatar", QJsonObject{{"ring", 1}}}};
}

void writeCampaigns(const QByteArray &contents)
{
    test::writeFile(ZQuorvinFileService::configFilePath(), contents);
}

void writeCampaigns(const QJsonObject &forUser7)
{
    writeCampaigns(QJsonDocument(QJsonObject{{"7", forUser7}}).toJson());
}

void announceLogin()
{
    static_cast<zacctoutsdk::IAccountSdkNotifier *>(drovApp->getAccountSDK())->notifyLoginInfoChanged();
}

} // namespace

class TestMemberBadge : public QObject
{
    Q_OBJECT

    test::FakeAccount account;
    Offers offers;

    ZDrovQuorvinBadgeHandler *handler() const { return drovApp->getQuorvinBadgeHandler(); }

    /// Signs the account in again and waits for the three answers.
    void reload()
    {
        QSignalSpy updates(handler(), &ZDrovQuorvinBadgeHandler::configUpdated);
        announceLogin();
        QTRY_COMPARE(updates.count(), 4);
    }

private slots:
    void initTestCase()
    {
        test::setSwitches({{"DrovQuorvinBadge", true}});
        drovApp->getAccountSDK()->attach(std::make_unique<Sdk>(&account, &offers));
        account.user = "7";
        writeCampaigns(QJsonObject{
            {"YSMB1001", QJsonObject{{"title", scene({{"icon_name", "vip_badge"}, {"jump_type", 1}}, "mk-title")},
                                     {"zstartpage", scene(PayEntry, "mk-start")}}},
            {"AUTOPCMACHYXXMBKG3787", QJsonObject{{"", QJsonObject{{"title_switch", false}}}}}});
        QVERIFY(handler());
        QTRY_VERIFY(handler()->isInitConfigFinished());
        reload();
    }

    void theHandlerTakesTheUsersScenes()
    {
        QCOMPARE(handler()->getMkKey(true), QString("mk-title"));
        QCOMPARE(handler()->getMkKey(false), QString("mk-start"));
        QCOMPARE(handler()->getAvatarConfig().toObject().value("ring").toInt(), 1);
        QCOMPARE(handler()->getStartpageConfig().iconList.toArray().first().toObject(), PayEntry);
        QVERIFY(handler()->getSwitchConfig().vipCircle);
        QVERIFY(!handler()->getSwitchConfig().titleSwitch);

        handler()->postBadgeClickEvent("zstartpage", {});
        handler()->postAvatarCircleShowEvent("Title", "filetop");
        const QList<QVariantMap> events = test::postedEvents("quorvin_event");
        QVERIFY(events.size() >= 2);
        QCOMPARE(events.at(events.size() - 2).value("callfrom").toString(), QString("zstartpage"));
        QCOMPARE(events.at(events.size() - 2).value("mk_key").toString(), QString("mk-start"));
        QVERIFY(!events.at(events.size() - 2).contains("type"));
        // The source is compared with its case.
        QCOMPARE(events.last().value("mk_key").toString(), QString("mk-start"));
        QCOMPARE(events.last().value("type").toString(), QString("aureole"));
        QCOMPARE(events.last().value("callfrom").toString(), QString("filetop"));
    }

    void aBadFileEmptiesTheConfiguration()
    {
        writeCampaigns(QByteArray("{not json"));
        reload();
        QVERIFY(handler()->getStartpageConfig().iconList.isUndefined());
        QVERIFY(handler()->getMkKey(true).isEmpty());
        QVERIFY(handler()->getSwitchConfig().vipCircle);
        QVERIFY(handler()->isInitConfigFinished());

        // Without the file there is no platform at all.
        QFile::remove(ZQuorvinFileService::configFilePath());
        QVERIFY(!ZPrivilegeResource::GetQuorvinService());
        initTestCase();
    }

    void theBadgeShowsForAPersonalAccountOnTheStartPage()
    {
        ZDrovMemberBadgeWidget badge;
        QSignalSpy visibility(&badge, &ZDrovMemberBadgeWidget::badgeVisibilityChanged);
        badge.updateBadgeConfig(handler()->getBadgeConfig(), handler()->getStartpageConfig().iconList,
                                handler()->getSwitchConfig());
        QVERIFY(badge.isBadgeVisible());
        QCOMPARE(badge.jumpType(), int(ZDrovMemberBadgeWidget::JumpPayWindow));
        QVERIFY(!badge.icon().isNull());

        // The title switch is off: a document page hides it.
        badge.setAtStartPage(false);
        QVERIFY(!badge.isBadgeVisible());
        QCOMPARE(visibility.last().first().toBool(), false);
        QCOMPARE(badge.jumpType(), int(ZDrovMemberBadgeWidget::JumpSystemBrowser));
        badge.setAtStartPage(true);
        QVERIFY(badge.isBadgeVisible());

        account.company = "42";
        reload();
        QVERIFY(!badge.isBadgeVisible());
        badge.updateBadgeConfig(handler()->getBadgeConfig(), handler()->getStartpageConfig().iconList,
                                handler()->getSwitchConfig());
        QVERIFY(!badge.isBadgeVisible());
        account.company = "0";
        reload();
    }

    void aPayClickAsksForTheOfferWithTheMkKey()
    {
        ZDrovMemberBadgeWidget badge;
        badge.updateBadgeConfig({}, handler()->getStartpageConfig().iconList, handler()->getSwitchConfig());
        offers.upgrades.clear();
        badge.click();
        QCOMPARE(offers.upgrades.size(), 1);
        const QString address = offers.upgrades.first().value("csource").toString();
        const QString business = QString::fromLatin1(QByteArray(R"({"mk_key":"mk-start"})").toBase64());
        QCOMPARE(address, "cs&payconfig=pc&position=pos&component=comp&biz_content=" + business);
        QCOMPARE(test::postedEvents("quorvin_event").last().value("action").toString(), QString("click"));
    }

    // An account service that has its own membership dialog builds it of the entry's parameters, and shows it.
    void aServiceWithItsDialogBuildsAndShowsIt()
    {
        QJsonObject entry = PayEntry;
        QJsonObject params = entry["url_params"].toObject();
        params["sku_key"] = "sku";
        entry["url_params"] = params;
        ZDrovMemberBadgeWidget badge;
        badge.updateBadgeConfig({}, QJsonArray{entry}, handler()->getSwitchConfig());
        offers.upgrades.clear();
        offers.dialogs = true;
        badge.click();
        offers.dialogs = false;
        QCOMPARE(offers.built, QStringList({"first 0", "second 1", "source cs", "position pos", "component comp",
                                            "payconfig=pc", "business mk_key=mk-start", "sku_key=sku"}));
        QVERIFY(offers.dialog.isVisible());
        offers.dialog.hide();
        QVERIFY(offers.upgrades.isEmpty());
    }

    void entriesThatOpenNothing_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<int>("jump");
        QTest::newRow("no csource") << QJsonObject{{"icon_name", "vip_badge"},
                                                   {"jump_type", 2},
                                                   {"url_params", QJsonObject{{"payconfig", "pc"}}}}
                                    << int(ZDrovMemberBadgeWidget::JumpPayWindow);
        QTest::newRow("jump type 3") << QJsonObject{{"icon_name", "vip_badge"}, {"jump_type", 3}}
                                     << int(ZDrovMemberBadgeWidget::JumpNone);
        QTest::newRow("jump type as text, browser page") << QJsonObject{{"icon_name", "vip_badge"},
                                                                        {"jump_type", "1"},
                                                                        {"drovbrowser", true},
                                                                        {"link", "javascript:alert(1)"}}
                                                         << int(ZDrovMemberBadgeWidget::JumpBrowserPage);
        QTest::newRow("unknown icon") << QJsonObject{{"icon_name", "../themes/x"}, {"jump_type", 2}}
                                      << int(ZDrovMemberBadgeWidget::JumpPayWindow);
    }

    void entriesThatOpenNothing()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(int, jump);
        ZDrovMemberBadgeWidget badge;
        badge.updateBadgeConfig({}, QJsonArray{entry}, {});
        QCOMPARE(badge.jumpType(), jump);
        offers.upgrades.clear();
        badge.click();
        QVERIFY(offers.upgrades.isEmpty());
        QCOMPARE(badge.isBadgeVisible(), entry.value("icon_name") == "vip_badge");
    }

    // The campaign's link goes to the desktop's browser only as a browser page would load it.
    void aLinkForTheSystemBrowserReachesItOnlyAsAWebAddress_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened");
        QTest::newRow("web") << "https://example.invalid/offer"
                             << "https://example.invalid/offer";
        for (const char *link : {"smb://x/", "file:///etc/hostname", "x-unknown:y", "mailto:a@b.test"})
            QTest::newRow(link) << link << "";
    }

    void aLinkForTheSystemBrowserReachesItOnlyAsAWebAddress()
    {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        QMutex lock;
        QStringList handed;
        const os::Opener before = os::setOpener([&](const QString &target) {
            QMutexLocker locked(&lock);
            handed << target;
            return true;
        });
        ZDrovMemberBadgeWidget badge;
        badge.updateBadgeConfig(
            {}, QJsonArray{QJsonObject{{"icon_name", "vip_badge"}, {"jump_type", 1}, {"link", link}}}, {});
        QCOMPARE(badge.jumpType(), int(ZDrovMemberBadgeWidget::JumpSystemBrowser));
        badge.click();
        // The desktop is handed the address from the pool's thread.
        QThreadPool::globalInstance()->waitForDone();
        os::setOpener(before);
        QCOMPARE(handed, opened.isEmpty() ? QStringList() : QStringList{opened});
    }
};

DROV_APP_TEST_MAIN(TestMemberBadge, test::ShellApplication)

#include "tst_memberbadge.moc"
