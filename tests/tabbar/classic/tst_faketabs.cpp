/*
 * Checks the classic bar's buttons that look like tabs: the government and medical spaces, the
 * education space and promotions. For the spaces, signIn() rewrites the fake account and announces
 * the change, and the bar shows or hides its buttons in answer. Promotions come from
 * createPromotionTab() and are followed on two channels, the bar's promotionTabClicked signal and
 * the posted launch events. The account is attached once for the whole run, so init() signs out
 * before it builds each test's window.
 */
#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zappmgr.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpages.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/shell/spacepage.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/classic/zdrovtabbarimpl.h"
#include "tabbar/common/promotiontabconfig.h"
#include "tabs/buttons/zdrovfixedtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "zrt/settings.h"

#include <QScopeGuard>
#include <QSignalSpy>

#include <optional>

namespace {

class SpacesApplication : public test::ShellApplication
{
public:
    // chooseSpaces() runs inside the base's argument, so the switches are in place before
    // ShellApplication is constructed.
    SpacesApplication(int &argc, char **argv)
        : ShellApplication((chooseSpaces(), argc), argv)
    {
    }

private:
    static void chooseSpaces()
    {
        test::setSwitches({{"DrovTabBar2024", true},
                           {"ArdoGovAffairsEntry", true},
                           {"ArdoCuravelEntry", true},
                           {"AutoOpenEduWorkbench", true}});
        zrt::ZPluginsSettings().setValue("zeduworkbench/eduworkbenchtabshow", true);
    }
};

class Items : public zacctoutsdk::IItemService
{
public:
    QVariantMap held;
    QVariantMap items() const override { return held; }
};

/// An account whose kind and items the test sets.
class Account : public test::FakeAccount
{
public:
    // Reported only while someone is signed in; see statusFlags().
    int flags = 0;
    Items items;

    // A signed-out account shows no kind, even if flags still holds one. The "signed out" row uses
    // this: it sets the company flag and still expects neither space.
    int statusFlags() const override { return isLogined() ? flags : 0; }
    // The interface asks for a non-const pointer from a const method. The service remains a member
    // of the account, so callers must not delete it.
    zacctoutsdk::IItemService *itemService() const override { return const_cast<Items *>(&items); }
};

void announceAccountChange()
{
    // Changing the account's fields tells nobody. This call makes the listeners, the bar among
    // them, look at the account again.
    static_cast<zacctoutsdk::IAccountSdkNotifier *>(drovApp->getAccountSDK())->notifyCurrentAccountChanged();
}

QList<QVariantMap> tabLaunches()
{
    // The list grows over the run as far as this class is concerned, so tests note its size first
    // and read only what follows.
    return test::postedEvents("zdrovane_tab_launch");
}

} // namespace

// Serves a kind of page that fails to come up: it makes none.
template <ZDrovPage::WidgetType Type>
class FailingPages : public ZDrovPluginWidgetFactoryItemBase
{
public:
    FailingPages()
        : ZDrovPluginWidgetFactoryItemBase(Type)
    {
        // Registration lasts exactly as long as the object: it starts here and ends in the
        // destructor.
        registerItem();
    }
    ~FailingPages() override { unregisterItem(); }
    // A copy would not have registered itself, yet its destructor would unregister.
    Q_DISABLE_COPY_MOVE(FailingPages)

    ZDrovPluginWidget *create(QWidget *) override { return nullptr; }
    bool isMethodExists(const QString &) override { return false; }
};

class FakeTabsTest : public QObject
{
    Q_OBJECT

    Account m_account;
    // The two spaces' pages, as their modules make them.
    std::optional<ZDrovPluginWidgetFactoryItem<test::SpacePage<ZDrovPage::pageGovAffairs>>> m_governmentPages{
        std::in_place, ZDrovPage::pageGovAffairs};
    // Held directly, while the government pages sit in an optional, because only those are swapped
    // out, in aSpaceWithoutItsPageStillGoesAndIsCounted().
    ZDrovPluginWidgetFactoryItem<test::SpacePage<ZDrovPage::pageCuravel>> m_medicalPages{ZDrovPage::pageCuravel};
    // Declared after the account and the page factories, so it is destroyed before them.
    std::optional<test::TabbedWindow> m_window;
    ZDrovTabBarImpl *m_bar = nullptr;

    // Null if the bar has no such button. The pointer is good only as long as the current window.
    ZDrovFixedTabButton *button(const QString &name) const { return m_bar->findChild<ZDrovFixedTabButton *>(name); }

    // Promotions share one object name, so the search returns all of them, hidden ones included.
    // The order is that of the bar's children, not of the row on screen.
    QList<ZDrovFixedTabButton *> promotions() const
    {
        QList<ZDrovFixedTabButton *> found;
        for (auto *button : m_bar->findChildren<ZDrovFixedTabButton *>("fake_tab"))
            found << button;
        return found;
    }

    // All four values are set before the announcement, so listeners never see a half-changed
    // account. An empty user means signed out, and company "0" means no company.
    void signIn(const QString &user, int flags, const QString &company, const QVariantMap &items)
    {
        m_account.user = user;
        m_account.flags = flags;
        m_account.company = company;
        m_account.items.held = items;
        announceAccountChange();
    }

private slots:
    // The SDK object is handed over, but it keeps a plain pointer to m_account, which this test
    // object owns.
    void initTestCase() { drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&m_account)); }

    void init()
    {
        // Done before the window exists, so the new bar starts from a signed-out account and not
        // from the previous test's.
        signIn({}, 0, "0", {});
        m_window.emplace();
        m_bar = qobject_cast<ZDrovTabBarImpl *>((*m_window)->tabBar());
        QVERIFY(m_bar);
    }

    void cleanup() { m_window.reset(); }

    void spacesFollowTheAccount_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QVariantMap>("items");
        QTest::addColumn<bool>("govAffairs");
        QTest::addColumn<bool>("curavel");

        const QVariantMap gov{{"gov_resource_repository", 1}};
        const int company = zacctoutsdk::IAccount::CompanyAccount;
        QTest::newRow("signed out") << "" << company << "9" << gov << false << false;
        QTest::newRow("personal, government items") << "7" << 0 << "0" << gov << true << false;
        QTest::newRow("personal, other items") << "7" << 0 << "0" << QVariantMap{{"other", 1}} << false << false;
        QTest::newRow("company") << "7" << company << "9" << QVariantMap() << false << true;
        // The flag alone does not make a company account: with company "0" the medical space stays
        // hidden, and the government items count as they do for a personal account.
        QTest::newRow("company flag without a company") << "7" << company << "0" << gov << true << false;
    }

    void spacesFollowTheAccount()
    {
        QFETCH(QString, user);
        QFETCH(int, flags);
        QFETCH(QString, company);
        QFETCH(QVariantMap, items);

        QWidget *govAffairs = button("govAffairs");
        QWidget *curavel = button("curavel");
        QVERIFY(govAffairs && curavel);
        // isHidden() tells whether the button itself was hidden, so it does not depend on the
        // window being on screen as isVisible() would.
        QVERIFY(govAffairs->isHidden() && curavel->isHidden());

        signIn(user, flags, company, items);
        QTEST(!govAffairs->isHidden(), "govAffairs");
        QTEST(!curavel->isHidden(), "curavel");

        // A new window decides the same at once.
        m_window.reset();
        m_window.emplace();
        // The old bar and its buttons died with the window, so the buttons are looked up again
        // below and the earlier pointers are not used.
        m_bar = qobject_cast<ZDrovTabBarImpl *>((*m_window)->tabBar());
        QTEST(!button("govAffairs")->isHidden(), "govAffairs");
        QTEST(!button("curavel")->isHidden(), "curavel");

        signIn({}, 0, "0", {});
        QVERIFY(button("govAffairs")->isHidden() && button("curavel")->isHidden());
    }

    // The space's page fails to come up though its module is there.
    void aSpaceWithoutItsPageStillGoesAndIsCounted()
    {
        // The working factory goes before the failing one registers for the same page type, and
        // the guard undoes this in reverse order.
        m_governmentPages.reset();
        std::optional<FailingPages<ZDrovPage::pageGovAffairs>> failing{std::in_place};
        // A failed QVERIFY returns from the function at once; the guard still puts the working
        // pages back for the later tests. It is declared after the failing factory, so it runs
        // while that still exists.
        const auto restore = qScopeGuard([&] {
            failing.reset();
            m_governmentPages.emplace(ZDrovPage::pageGovAffairs);
        });
        signIn("7", 0, "0", {{"gov_resource_repository", 1}});
        ZDrovFixedTabButton *govAffairs = button("govAffairs");
        QVERIFY(govAffairs && !govAffairs->isHidden());
        const int before = test::postedEvents("ardogov_entry_click").size();
        const ZDrovPage *shown = (*m_window)->centralArea()->currentPage();
        govAffairs->click();
        // The button goes and the click is counted although no page was made; the page shown
        // before must stay current.
        QVERIFY(govAffairs->isHidden());
        QCOMPARE((*m_window)->centralArea()->currentPage(), shown);
        const QList<QVariantMap> clicks = test::postedEvents("ardogov_entry_click");
        QCOMPARE(clicks.size(), before + 1);
        QCOMPARE(clicks.last(), (QVariantMap{{"entry_source", "titlebar"}}));
    }

    // This installation has no education app: its tab goes once the catalogue tells, and a click opens nothing.
    void educationWithoutItsAppGoes()
    {
        ZDrovFixedTabButton *education = button("eduworkbench");
        QVERIFY(education);
        const ZDrovPage *before = (*m_window)->centralArea()->currentPage();
        EVENTUALLY(education->isHidden());
        QVERIFY(ZAppMgr::getInstance()->isLoaded());
        // click() works on a hidden button as long as it is enabled, so this does reach the
        // button's handler.
        education->click();
        QTest::qWait(0);
        QCOMPARE((*m_window)->centralArea()->currentPage(), before);
    }

    // A promotion needs both a title and an address. A list does not convert to a string, so it
    // counts as no title.
    void anIncompletePromotionMakesNothing_data()
    {
        QTest::addColumn<QVariantMap>("request");
        QTest::newRow("no title") << QVariantMap{{"url", "http://127.0.0.1/a"}, {"id", "p"}};
        QTest::newRow("empty address") << QVariantMap{{"titleText", "Offer"}, {"url", ""}, {"id", "p"}};
        QTest::newRow("a list for the title")
            << QVariantMap{{"titleText", QVariantList{1, 2}}, {"url", "http://127.0.0.1/a"}};
        QTest::newRow("nothing") << QVariantMap();
    }

    void anIncompletePromotionMakesNothing()
    {
        QFETCH(QVariantMap, request);
        const int launches = tabLaunches().size();
        // A refusal leaves no trace: a null or false result, no button and no "show" event.
        QVERIFY(!m_bar->createPromotionTab(request));
        QVERIFY(promotions().isEmpty());
        QCOMPARE(tabLaunches().size(), launches);
    }

    void promotionsStandFirstAndReportTheirClicks()
    {
        // In a window 1,000 pixels wide the fixed strip, the education tab and two promotions as wide as a document's
        // tab leave the document tabs no more room than their arrows take, whatever the titles; this one has room for
        // a tab.
        (*m_window)->resize(1400, 600);
        QTRY_COMPARE((*m_window)->width(), 1400);
        // Over another page a promotion waits for its click.
        m_window->addTab("a");
        const ZDrovTab *document = m_bar->lastTab();
        QSignalSpy reports(m_bar, &ZDrovTabBar::promotionTabClicked);
        const int launches = tabLaunches().size();
        const QString longTitle(100000, 'x');
        QVERIFY(m_bar->createPromotionTab({{"titleText", "First"}, {"url", "http://127.0.0.1:9/first"}, {"id", "p"}}));
        QVERIFY(
            m_bar->createPromotionTab({{"titleText", longTitle}, {"url", "http://127.0.0.1:9/second"}, {"id", "p"}}));
        QCOMPARE(promotions().size(), 2);
        // Showing a promotion is posted as an event but not reported through the signal, which is
        // kept for clicks and closes.
        QCOMPARE(reports.count(), 0);

        ZDrovFixedTabButton *second = nullptr;
        ZDrovFixedTabButton *first = nullptr;
        // Both promotions have the id "p", so the text tells them apart. Only the short title is
        // compared; the other may not be shown in full.
        for (ZDrovFixedTabButton *button : promotions())
            (button->text() == "First" ? first : second) = button;
        QVERIFY(first && second && first->isVisible() && second->isVisible());
        // The later request stands before the earlier one, right after the fixed strip.
        QTRY_VERIFY(second->x() < first->x());
        // However long its title, it leaves the document's tab wholly in view, once that tab has slid in to the width
        // of a document's tab.
        const int tabWidth = PromotionTabConfig::maximumWidth(m_bar);
        // The visible region equals the whole rectangle only when nothing clips or covers the tab.
        // The width is checked too, because a tab still sliding in could be wholly visible while
        // narrow.
        QTRY_VERIFY_WITH_TIMEOUT(
            document->width() == tabWidth && document->visibleRegion() == QRegion(document->rect()), test::Patience);

        first->click();
        QVERIFY(first->isHidden());
        QCOMPARE(reports.count(), 1);
        // takeFirst() also empties the spy, so the close below is again expected as report number
        // one.
        QCOMPARE(reports.takeFirst().first().toMap(), (QVariantMap{{"id", "p"}, {"action", "click"}}));

        QVERIFY(QMetaObject::invokeMethod(second, "onCloseBtnClicked"));
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.takeFirst().first().toMap(), (QVariantMap{{"id", "p"}, {"action", "close"}}));

        QList<QString> actions;
        for (const QVariantMap &fields : tabLaunches().mid(launches)) {
            QCOMPARE(fields.value("type").toString(), QString("faketab"));
            QCOMPARE(fields.value("id").toString(), QString("p"));
            actions << fields.value("action").toString();
        }
        // Two promotions were created, giving two "show" events; then the first was clicked and
        // the second closed.
        QCOMPARE(actions, (QList<QString>{"show", "show", "click", "close"}));
    }

    void overTheStartPageAPromotionClicksItself_data()
    {
        QTest::addColumn<QVariant>("autoActive");
        QTest::addColumn<bool>("clicked");
        // An invalid value makes the test leave the key out of the request, and a missing key must
        // act like true.
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
    }

    void overTheStartPageAPromotionClicksItself()
    {
        QFETCH(QVariant, autoActive);
        QFETCH(bool, clicked);
        // The start page has to be current before the request: only there does a promotion click
        // itself, while over a document it waits.
        m_window->addTab("s", ZDrovPage::pageStartPage);
        QSignalSpy reports(m_bar, &ZDrovTabBar::promotionTabClicked);
        const int launches = tabLaunches().size();
        QVariantMap request{{"titleText", "Now"}, {"url", "http://127.0.0.1:9/now"}, {"id", "r"}};
        if (autoActive.isValid())
            request.insert("autoActive", autoActive);
        QVERIFY(m_bar->createPromotionTab(request));
        QCOMPARE(promotions().size(), 1);
        // The self-click happens within createPromotionTab(), so the button is already hidden and
        // the report made when it returns.
        QCOMPARE(promotions().first()->isHidden(), clicked);
        QCOMPARE(reports.count(), clicked ? 1 : 0);
        QList<QString> actions;
        for (const QVariantMap &fields : tabLaunches().mid(launches))
            actions << fields.value("action").toString();
        // A self-click is posted as "activate", not as "click", so it can be told from one made by
        // the user.
        QCOMPARE(actions, clicked ? (QList<QString>{"show", "activate"}) : QList<QString>{"show"});
        if (!clicked)
            return;

        // The tab that the click opened reports its close as the promotion's.
        const ZDrovPage *page = (*m_window)->centralArea()->currentPage();
        QVERIFY(page && page->type() == ZDrovPage::pageBrowser);
        ZDrovTab *opened = m_bar->findTab(page->subPages()->currentSubPage());
        QVERIFY(opened);
        // Drops the report of the self-click, so that only the close is counted.
        reports.clear();
        emit opened->tabTryClose();
        QCOMPARE(reports.count(), 1);
        // The extra key tells this apart from closing a promotion that was never opened, which
        // reports just the id and "close".
        QCOMPARE(reports.first().first().toMap(),
                 (QVariantMap{{"id", "r"}, {"action", "close"}, {"alreadyActivate", true}}));
    }
};

DROV_APP_TEST_MAIN(FakeTabsTest, SpacesApplication)
#include "tst_faketabs.moc"
