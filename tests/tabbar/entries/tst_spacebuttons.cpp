/*
 * Drives the 2024 bar's space buttons and start tab by changing a fake account and watching how
 * the bar answers. The account is attached to the SDK proxy once for the whole run; signIn
 * rewrites its fields and emits the proxy's signals, and the bar then shows, hides or drops its
 * buttons. init signs out before it builds a window, so a test begins with a signed-out bar
 * holding a start tab, and cleanup destroys that window. Buttons are read from the bar's private
 * entries and kept in QPointer, so that a deleted one reads as null instead of dangling.
 */
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zappmgr.h"
#include "pages/model/zdrovstartpagesubpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "style/metrics/zdrovstyle.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/shell/spacepage.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "tabs/buttons/zdrovfixedtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "zrt/settings.h"

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

// An account whose company flag and items the test sets.
class SpaceAccount : public test::FakeAccount, public zacctoutsdk::IItemService
{
public:
    bool companyFlag = false;
    QVariantMap heldItems;

    int statusFlags() const override { return companyFlag ? CompanyAccount : 0; }
    // The account is its own item service, so items() answers from heldItems. The interface wants
    // a mutable pointer out of a const method, hence the cast; it is well defined because
    // m_account is not a const object.
    zacctoutsdk::IItemService *itemService() const override { return const_cast<SpaceAccount *>(this); }
    QVariantMap items() const override { return heldItems; }
};

zacctoutsdk::ZAccountSdkProxy *sdk()
{
    return drovApp->getAccountSDK();
}

} // namespace

// The education, government-affairs and medical-space buttons at the end of the 2024 bar's fixed area.
class TestSpaceButtons : public QObject
{
    Q_OBJECT

    Private *d() const { return Private::get(m_bar); }

    // Fills in the account first and emits afterwards, because a directly connected slot reads the
    // account while the signal is being emitted. An empty user stands for signed out, whatever the
    // other two arguments say.
    void signIn(const QString &user, bool company, bool governmentResources)
    {
        m_account.user = user;
        m_account.companyFlag = company;
        m_account.company = company ? "4711" : "0";
        // Holding this item is what brings up the government button. Without it the map is
        // replaced by an empty one, so nothing stays behind from an earlier sign-in.
        m_account.heldItems = governmentResources ? QVariantMap{{"gov_resource_repository", 1}} : QVariantMap();
        emit sdk()->currentAccountChanged();
        emit sdk()->privilegeInfoChanged();
    }

    // The SDK made in initTestCase keeps working with this object's address, so tests change its
    // fields and never replace it.
    SpaceAccount m_account;
    // The two spaces' pages, as their modules make them.
    ZDrovPluginWidgetFactoryItem<test::SpacePage<ZDrovPage::pageGovAffairs>> m_governmentPages{
        ZDrovPage::pageGovAffairs};
    ZDrovPluginWidgetFactoryItem<test::SpacePage<ZDrovPage::pageCuravel>> m_medicalPages{ZDrovPage::pageCuravel};
    std::optional<test::TabbedWindow> m_window;
    Bar *m_bar = nullptr;

private slots:
    void initTestCase()
    {
        // The switches are set here, before init builds the first window, so that every bar is
        // constructed with the entries turned on.
        test::setSwitches({{"AutoOpenEduWorkbench", true}, {"ArdoGovAffairsEntry", true}, {"ArdoCuravelEntry", true}});
        zrt::ZPluginsSettings().setValue("zeduworkbench/eduworkbenchtabshow", true);
        sdk()->attach(std::make_unique<test::FakeAccountSdk>(&m_account));
    }

    void init()
    {
        // Signing out comes before the window is made; otherwise the new bar would start from the
        // account the previous test left behind.
        signIn({}, false, false);
        m_bar = qobject_cast<Bar *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
        m_window->addTab("Start", ZDrovPage::pageStartPage);
    }

    void cleanup() { m_window.reset(); }

    void accountDecidesWhichSpacesShow()
    {
        const QPointer<QWidget> government = d()->entries.govAffairsButton;
        const QPointer<QWidget> medical = d()->entries.curavelButton;
        // Both buttons exist while signed out and are merely hidden, so the waits below are for a
        // change of visibility, not for a new widget.
        QVERIFY(government && medical);
        QVERIFY(government->isHidden() && medical->isHidden());

        signIn("pat", false, true);
        EVENTUALLY(government->isVisible());
        QVERIFY(medical->isHidden());

        // A company account shows the medical space at once.
        signIn("firm", true, false);
        EVENTUALLY(medical->isVisible());
        QVERIFY(government->isHidden());

        // The company flag and the item both stay set here. Only the user is missing, so that
        // alone must hide the two buttons.
        signIn({}, true, true);
        EVENTUALLY(government->isHidden() && medical->isHidden());
    }

    // A prestarted shell keeps its window off screen; its buttons follow the account all the same.
    void buttonsOfAWindowOffScreenFollowTheAccount()
    {
        m_window->get()->hide();
        const QPointer<QWidget> government = d()->entries.govAffairsButton;
        const QPointer<QWidget> medical = d()->entries.curavelButton;
        signIn("firm", true, true);
        // Asks isHidden() and not isVisible(): a child of a hidden window is never visible, while
        // isHidden() still tells the button's own state.
        EVENTUALLY(!government->isHidden() && !medical->isHidden());
        signIn({}, false, false);
        EVENTUALLY(government->isHidden() && medical->isHidden());
        m_window->get()->show();
        QVERIFY(!government->isVisible() && !medical->isVisible());
    }

    // This installation has no education app: its button is made and counted, and goes once the catalogue tells.
    void educationGoesWithoutItsApp()
    {
        // The showing is counted as soon as the button is made, so the event is looked for before
        // the wait below lets the bar take the button away.
        QVERIFY(test::postedEvents("365zuz_page_show").size() > 0);
        const QPointer<QWidget> button = d()->entries.eduWorkBenchButton;
        const int pages = m_window->get()->centralArea()->pageCount();
        EVENTUALLY(!d()->entries.eduWorkBenchButton);
        QVERIFY(ZAppMgr::getInstance()->isLoaded());
        // The entry is cleared first and the widget may outlive it for a moment, so either a
        // deleted or a hidden button will do.
        QVERIFY(!button || button->isHidden());
        // An unchanged page count shows that the button went without a page being opened in its
        // place, although opening by itself is switched on.
        QCOMPARE(m_window->get()->centralArea()->pageCount(), pages);
        QVERIFY(test::postedEvents("365zuz_button_click").isEmpty());
    }

    void governmentClickIsCounted()
    {
        signIn("pat", false, true);
        const QPointer<QWidget> button = d()->entries.govAffairsButton;
        EVENTUALLY(button && button->isVisible());
        // The check is made against the count before the click, so events already recorded do not
        // matter.
        const int before = test::postedEvents("ardogov_entry_click").size();
        QTest::mouseClick(button, Qt::LeftButton);
        // There is no wait here: the click must have cleared the entry by the time mouseClick
        // returns.
        QVERIFY(!d()->entries.govAffairsButton);
        const QList<QVariantMap> clicks = test::postedEvents("ardogov_entry_click");
        QCOMPARE(clicks.size(), before + 1);
        QCOMPARE(clicks.last(), QVariantMap({{"entry_source", "titlebar"}}));
    }

    void aTabOfTheSpaceTakesTheButtonsPlace_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QString>("entry");
        QTest::newRow("government") << int(ZDrovPage::pageGovAffairs) << QVariantMap() << "govAffairsButton";
        QTest::newRow("medical") << int(ZDrovPage::pageCuravel) << QVariantMap() << "curavelButton";
    }

    void aTabOfTheSpaceTakesTheButtonsPlace()
    {
        QFETCH(int, type);
        QFETCH(QVariantMap, properties);
        QFETCH(QString, entry);
        // Reads the entry afresh at each call, because the bar clears it when the tab arrives. The
        // QPointer below keeps hold of the widget that stood there before.
        const auto current = [this, entry]() -> QWidget * {
            const EntryWidgets &entries = d()->entries;
            return entry == "govAffairsButton" ? entries.govAffairsButton : entries.curavelButton;
        };
        const QPointer<QWidget> button = current();
        QVERIFY(button);
        m_window->addTab("Space", ZDrovPage::WidgetType(type), properties);
        QVERIFY(!current());
        // The entry is empty at once, while the old widget still exists and is just hidden.
        QVERIFY(button->isHidden());
    }

    // The style draws the start tab's logo for the account signed in now; the tab's title and logo follow it.
    void startTabFollowsTheAccountThatSignsIn()
    {
        ZDrovPage *page = m_window->addTab("Other")->page();
        ZDrovTab *tab = m_bar->addPage(0, new ZDrovStartPageSubPage(page->subPages()));
        QVERIFY(tab);
        const auto drawsLogo = [tab] {
            // Asks the style the way painting does. The option carries the page type but no
            // account, so the answer shows which account the style itself goes by.
            ZDrovStyleTab option;
            option.pageType = ZDrovPluginWidget::pageStartPage;
            return tab->style()->styleHint(QStyle::StyleHint(ZDrovStyle::SH_DrovStartTabLogo), &option, tab) != 0;
        };
        const auto wide = [tab] {
            // Wide means more than twice as wide as high. Within 80 by 24 a logo of 80 by 24
            // passes, since 80 > 48, and a square mark of 24 by 24 does not, since 24 < 48.
            const QSize logo = tab->icon().actualSize(QSize(80, 24));
            return logo.width() > 2 * logo.height();
        };
        QVERIFY(!drawsLogo() && !wide());
        // The signed-out title is remembered rather than spelled out, so that the end of the test
        // can tell that signing out brings the same one back.
        const QString signedOut = tab->text();
        QVERIFY(!signedOut.isEmpty());

        signIn("1001", true, false);
        QVERIFY(drawsLogo());
        QCOMPARE(tab->text(), ZDrovStartPageSubPage::getTitle());
        // A tab that draws the logo shows the wordmark; the plain mark alone would leave it without a name.
        QVERIFY(wide());

        signIn({}, false, false);
        QCOMPARE(tab->text(), signedOut);
        QVERIFY(!wide());
    }

    void medicalSpaceIsForCompaniesOnly()
    {
        // This user is signed in but has no company, so the refusal cannot be put down to a
        // missing sign-in. No page may open, and the reason must reach the log.
        signIn("pat", false, false);
        const int pages = m_window->get()->centralArea()->pageCount();
        m_bar->showCuravelPage();
        QCOMPARE(m_window->get()->centralArea()->pageCount(), pages);
        QVERIFY(test::logText().contains("Ardo - Curavel is only available for company accounts."));
    }
};

DROV_APP_TEST_MAIN(TestSpaceButtons, test::ShellApplication)
#include "tst_spacebuttons.moc"
