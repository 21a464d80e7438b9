/*
 * Puts a store button's controller on a bare widget and counts its signals to pin down when the
 * button is made, replaced, removed or refused for good. Three things steer it: the fake account's
 * user and company, the page factory that says whether the store's page can be made, and the
 * user's stored choice. A test changes the account's fields first and then calls changeLogin(),
 * which makes the controller look at them. The last tests cover the account key, and the company
 * buttons' controller and proxy without their plug-in.
 */
#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabs/buttons/zcompanytabbuttonctrl.h"
#include "tabs/buttons/zcompanytabbuttonproxy.h"
#include "tabs/buttons/zdrovplexatabbutton.h"
#include "tabs/buttons/zdrovplexatabbuttonctrl.h"
#include "tabs/tabfixture.h"
#include "zrt/settings.h"

#include <QSignalSpy>

#include <optional>

namespace {

/// A bar with one store controller, and the controller's reports.
struct Bar
{
    explicit Bar(ZDrovPlexaTabButtonCtrl::ButtonKind kind = ZDrovPlexaTabButtonCtrl::PlexaButton)
        : controller(new ZDrovPlexaTabButtonCtrl(&widget, kind))
    {
    }

    // Members are initialised from top to bottom, so this order has to stay: the controller is
    // given the widget, and both spies connect to the controller.
    QWidget widget;
    ZDrovPlexaTabButtonCtrl *controller;
    QSignalSpy created{controller, &ZDrovPlexaTabButtonCtrl::sig_plexaTabButtonCreate};
    QSignalSpy removed{controller, &ZDrovPlexaTabButtonCtrl::sig_plexaTabButtonRemoved};
};

/// The store's page, as its module makes it.
class StorePage : public ZDrovPage
{
public:
    using ZDrovPage::ZDrovPage;

    WidgetType type() const override { return pagePlexa; }
    QString getPageTitle() const override { return "Store"; }
};

// Set the account's fields before the call. Announcing the same user again is a valid case and
// must not bring a second button.
void changeLogin()
{
    emit drovApp->cloudService()->loginStatusChanged();
}

} // namespace

/// When the store's button exists for a bar, and how the company buttons' plug-in is told of the bar.
class TestPlexaTabButtonCtrl : public QObject
{
    Q_OBJECT

    test::FakeAccount m_account;
    // Optional, so that a test can take the factory away with reset() and bring it back with
    // emplace() while a controller lives.
    std::optional<ZDrovPluginWidgetFactoryItem<StorePage>> m_storePages;

private slots:
    void initTestCase()
    {
        test::setSwitches({{"DrovPlexaTabButton", true}});
        // The SDK gets a pointer to m_account, so the tests can assign its fields later without
        // attaching again.
        drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&m_account));
    }

    void init()
    {
        // A company of "0" means a personal account: with user "13" and company "0" the account
        // key is "13", with company "5" it is "5".
        m_account.user = "7";
        m_account.company = "0";
        // Clears the choice that theUserTurnedItOff() writes; left in place it would keep the
        // button away from the tests that follow.
        zrt::ZPluginsSettings().remove("zplexapage");
        m_storePages.emplace(ZDrovPage::pagePlexa);
    }

    void cleanup() { m_storePages.reset(); }

    void aPersonalAccountGetsTheButton()
    {
        Bar bar;
        bar.controller->createPlexaTabButton({});
        QCOMPARE(bar.created.size(), 1);
        auto *button = qobject_cast<ZDrovPlexaTabButton *>(bar.controller->tabButton());
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), &bar.widget);
        // One button is enough.
        bar.controller->createPlexaTabButton({});
        QCOMPARE(bar.created.size(), 1);
        QVERIFY(!test::postedEvents("plexa_pcmall_display").isEmpty());
    }

    // Where the store's page cannot be made, neither kind of button comes, as a click on it would open nothing; once
    // the page can be made, the next request brings it.
    void withoutTheStoresPageThereIsNoButton_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("store") << int(ZDrovPlexaTabButtonCtrl::PlexaButton);
        QTest::newRow("cowork") << int(ZDrovPlexaTabButtonCtrl::CoworkButton);
    }

    void withoutTheStoresPageThereIsNoButton()
    {
        QFETCH(int, kind);
        m_storePages.reset();
        Bar bar{ZDrovPlexaTabButtonCtrl::ButtonKind(kind)};
        // The argument names who asks, and the log line repeats it as the source.
        bar.controller->createPlexaTabButton("first");
        QVERIFY(!bar.controller->tabButton());
        QCOMPARE(bar.created.size(), 0);
        QVERIFY(test::logText().contains("the store's page is not installed, source: first"));
        m_storePages.emplace(ZDrovPage::pagePlexa);
        bar.controller->createPlexaTabButton({});
        QVERIFY(bar.controller->tabButton());
    }

    void theUserTurnedItOff()
    {
        zrt::ZPluginsSettings().setValue("zplexapage/plexaTabShow", false);
        Bar bar;
        bar.controller->createPlexaTabButton({});
        QVERIFY(!bar.controller->tabButton());
    }

    void anotherUserGetsAButtonOfTheirOwn()
    {
        Bar bar;
        bar.controller->createPlexaTabButton({});
        // A QPointer turns null when the old button is deleted, so the last comparison holds even
        // if the new button lands at the same address.
        const QPointer<QWidget> first = bar.controller->tabButton();
        changeLogin();
        // User "7" is still logged in, so this change makes nothing. After the switch to "8" the
        // old button goes and a second one comes.
        QCOMPARE(bar.created.size(), 1);
        m_account.user = "8";
        changeLogin();
        QCOMPARE(bar.removed.size(), 1);
        QCOMPARE(bar.created.size(), 2);
        QVERIFY(bar.controller->tabButton() && bar.controller->tabButton() != first);
    }

    void aCompanyAccountHasNoPersonalButton()
    {
        Bar bar;
        bar.controller->createPlexaTabButton({});
        m_account.user = "9";
        m_account.company = "42";
        changeLogin();
        QCOMPARE(bar.removed.size(), 1);
        QVERIFY(!bar.controller->tabButton());
        // Still the one from the start: the removal is not followed by a new button, as it is for
        // a change between two personal accounts.
        QCOMPARE(bar.created.size(), 1);
    }

    void closedFromItsMenuItNeverComesBack()
    {
        Bar bar;
        bar.controller->createPlexaTabButton({});
        auto *button = qobject_cast<ZDrovPlexaTabButton *>(bar.controller->tabButton());
        button->closeFromMenu();
        m_account.user = "10";
        changeLogin();
        bar.controller->createPlexaTabButton({});
        // Neither a new user nor a direct request brings the button back. The removed signal stays
        // at 0 too, so listeners do not hear of a close from the menu this way.
        QCOMPARE(bar.created.size(), 1);
        QCOMPARE(bar.removed.size(), 0);
    }

    void openingTheStoresPageRemovesTheButtonForGood()
    {
        Bar bar;
        bar.controller->createPlexaTabButton({});
        test::Page other(ZDrovPage::pageHelp), store(ZDrovPage::pagePlexa);
        bar.controller->onSubPageAdded(other.add());
        QCOMPARE(bar.removed.size(), 0);
        // The same store page is handed over twice: with forceNewPage true it leaves the button
        // alone, with false it removes the button.
        store.setProperty("forceNewPage", true);
        bar.controller->onSubPageAdded(store.add());
        QCOMPARE(bar.removed.size(), 0);
        store.setProperty("forceNewPage", false);
        bar.controller->onSubPageAdded(store.add());
        QCOMPARE(bar.removed.size(), 1);
        QVERIFY(!bar.controller->tabButton());
        // A new user would normally get a button, as in anotherUserGetsAButtonOfTheirOwn(), but
        // here the count stays at 1.
        m_account.user = "11";
        changeLogin();
        QCOMPARE(bar.created.size(), 1);
    }

    // A window that shows the page already gets no button for it; a page of another kind is no reason.
    void theTargetPageOpenInTheWindowKeepsTheButtonAway_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("pageType");
        QTest::addColumn<QString>("viewType");
        QTest::addColumn<bool>("made");
        const int store = ZDrovPlexaTabButtonCtrl::PlexaButton;
        const int cowork = ZDrovPlexaTabButtonCtrl::CoworkButton;
        // The store button gives way to a page of type pagePlexa, the cowork button to a help
        // detail page whose webViewType is ARDOCowork. Each page is also tried against the other
        // kind, where the button must come.
        QTest::newRow("the store's page") << store << int(ZDrovPage::pagePlexa) << QString() << false;
        QTest::newRow("another page") << store << int(ZDrovPage::pageHelpDetail) << "ARDOCowork" << true;
        QTest::newRow("a cowork page") << cowork << int(ZDrovPage::pageHelpDetail) << "ARDOCowork" << false;
        QTest::newRow("the store's page for cowork") << cowork << int(ZDrovPage::pagePlexa) << QString() << true;
    }

    void theTargetPageOpenInTheWindowKeepsTheButtonAway()
    {
        QFETCH(int, kind);
        QFETCH(int, pageType);
        QFETCH(QString, viewType);
        QFETCH(bool, made);
        test::TabbedWindow window;
        // The tab and its view type are in place before the controller exists, and the host sits
        // inside that window, unlike the bare widget of Bar.
        ZDrovSubPage *subPage = window.addTab("Open", ZDrovPage::WidgetType(pageType));
        subPage->page()->setProperty("webViewType", viewType);
        auto *host = new QWidget(window.get());
        auto *controller = new ZDrovPlexaTabButtonCtrl(host, ZDrovPlexaTabButtonCtrl::ButtonKind(kind));
        controller->createPlexaTabButton({});
        QCOMPARE(controller->tabButton() != nullptr, made);
    }

    void aCoworkButtonGoesAfterItsClickAndIgnoresLogins()
    {
        Bar bar(ZDrovPlexaTabButtonCtrl::CoworkButton);
        bar.controller->createPlexaTabButton({});
        QVERIFY(bar.controller->tabButton());
        m_account.user = "12";
        changeLogin();
        QCOMPARE(bar.removed.size(), 0);
        bar.controller->onButtonClicked();
        QCOMPARE(bar.removed.size(), 1);
        // With no button left, a removal still logs its source but sends no second signal.
        bar.controller->removePlexaTabButton("again");
        QCOMPARE(bar.removed.size(), 1);
        QVERIFY(test::logText().contains("removePlexaTabButton by: again"));
    }

    void theAccountKeyOfAGuest()
    {
        m_account.user.clear();
        QCOMPARE(companytab::companyAccountKey(), "__guest__");
        m_account.user = "13";
        QCOMPARE(companytab::companyAccountKey(), "13");
        m_account.company = "5";
        QCOMPARE(companytab::companyAccountKey(), "5");
    }

    // Without the plug-in nothing is sent, and the proxy answers false.
    void theCompanyControllerWithoutItsPlugin()
    {
        ZCompanyTabButtonCtrl controller(nullptr, nullptr);
        controller.init({});
        QVERIFY(test::logText().contains("getPluginPath : pluginPath: "));
        // A bar's own controller tells the missing plug-in nothing of the account either.
        test::TabbedWindow window;
        // Has to come before the direct call below, which writes this very line to the log.
        QVERIFY(!test::logText().contains("handleNotifyActionByTabbar : actionType: 2"));
        QVariantMap result;
        QVERIFY(!ZCompanyTabButtonProxy::instance()->handleNotifyActionByTabbar(2, {}, result));
        QVERIFY(test::logText().contains("handleNotifyActionByTabbar : actionType: 2, bResult: 0"));
    }
};

DROV_APP_TEST_MAIN(TestPlexaTabButtonCtrl, test::ShellApplication)
#include "tst_plexatabbuttonctrl.moc"
