/*
 * Exercises the what's-new entry of the 2024 tab bar: when its button is offered, what a click or
 * a close does, and when the first window opens the page unasked. Before each test init() clears
 * the settings and sets the switches, then builds a bar, so the bar meets a known state. Results
 * are read from the bar's private entries, the shared settings and the log; log counts are taken
 * before an action and compared after it. The tests depend on their order: the first needs a
 * runner that is not loaded yet, and later ones load it.
 */
#include "dozovov/plugin/zpluginmanager.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "tabs/buttons/zdrovfixedtabbutton.h"
#include "zrt/settings.h"

#include <optional>

namespace {
using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

bool autoShown()
{
    return zrt::ZCommonSettings().value("newwhatsnewAutoShown").toBool();
}

// Counts occurrences in the whole log text, so callers compare differences. The closing dot in
// "source: fakeTab." matters: without it the text would also match "source: fakeTab_auto.".
int logCount(const QString &text)
{
    return test::logText().count(text);
}
} // namespace

class WhatsNewTest : public QObject
{
    Q_OBJECT

    Private *d() const { return Private::get(m_bar); }
    ZDrovFixedTabButton *button() const { return qobject_cast<ZDrovFixedTabButton *>(d()->entries.whatsNewButton); }

    /// A bar built afresh, as a new window's is.
    void rebuild()
    {
        m_window.reset();
        m_bar = qobject_cast<Bar *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
    }

    std::optional<test::TabbedWindow> m_window;
    // Points into m_window's shell and dangles once that is reset, until rebuild() sets it again.
    Bar *m_bar = nullptr;

private slots:
    void init()
    {
        // The bar of an earlier test may have set newwhatsnewAutoShown, and a bar built while that
        // is set offers no button. So the keys go, and the switches are set, before rebuild().
        zrt::ZCommonSettings settings;
        for (const char *key : {"newwhatsnewAutoShown", "tasteNewPageShown", "showWhatsnewWhenLaunch",
                                "updateinfo/UpdateNewPageEnable", "updateinfo/UpdateNewPageAutoShown"})
            settings.remove(key);
        test::setSwitches({{"StartPageTabBarWhatNewButton", true}, {"NewProcessGuide", false}});
        EVENTUALLY(ZPluginManager::getInstance()->isLoadFinished());
        rebuild();
    }
    void cleanup() { m_window.reset(); }

    // The shell loads the app runner once its first window is up; until then a click waits for it.
    void aClickBeforeTheRunnerHasLoadedOpensThePageWhenItHas()
    {
        ZPluginManager *plugins = ZPluginManager::getInstance();
        // Holds only while no other test has run: Qt Test calls the slots in the order of their
        // declaration, and later ones call loadRunner().
        QVERIFY(!plugins->isRunnerLoadFinished());
        const int opened = logCount("source: fakeTab.");
        QTest::mouseClick(button(), Qt::LeftButton, {}, button()->rect().center());
        // The entry is given up at the click itself, although the page cannot open yet; the source
        // is kept for the runner's signal.
        QVERIFY(!d()->entries.whatsNewButton);
        QCOMPARE(d()->whatsNewSource, "fakeTab");
        QVERIFY(logCount("by `runnerLoadFinished` signal") > 0);

        plugins->loadRunner();
        QVERIFY(d()->whatsNewSource.isEmpty());
        // The click and the repeat after the load add two lines together: from 0 the count is 2
        // here, and 3 after the bar's next click.
        QCOMPARE(logCount("source: fakeTab."), opened + 2);
        // Opened by then, a further click of the bar waits for nothing.
        m_bar->clickWhatsNewButton();
        QCOMPARE(logCount("source: fakeTab."), opened + 3);
    }

    void theButtonIsOfferedOnce()
    {
        QVERIFY(button());
        QCOMPARE(d()->layoutOf(button()), Bar::FixedLayout);
        QCOMPARE(d()->whatsNewButtonType, 1);
        QVERIFY(!button()->text().isEmpty());
        EVENTUALLY(button()->isVisible());
        QVERIFY(autoShown());
        QVERIFY(!test::postedEvents("whatsnew_show").isEmpty());
        QCOMPARE(test::postedEvents("whatsnew_show").last().value("page_name").toString(), "whatsnew_tab");

        // The settings are left as the first bar wrote them. With newwhatsnewAutoShown now true,
        // the second bar has no button.
        rebuild();
        QVERIFY(!button());
    }

    void theSwitchOffMeansNoButton()
    {
        m_window.reset();
        // The bar from init() has set this key already. Left in place, it would keep the button
        // away by itself and the switch would not be tested.
        zrt::ZCommonSettings().remove("newwhatsnewAutoShown");
        test::setSwitches({{"StartPageTabBarWhatNewButton", false}});
        rebuild();
        QVERIFY(!button());
        QVERIFY(!autoShown());
    }

    void aClickOpensThePageAndHidesTheButton()
    {
        ZPluginManager::getInstance()->loadRunner();
        // The bar drops its entry at the click, so the test keeps its own pointer. It would turn
        // null if the button were destroyed; the check below wants it alive and hidden.
        QPointer<ZDrovFixedTabButton> clicked = button();
        QVERIFY(clicked);
        const int opened = logCount("source: fakeTab.");
        QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
        QVERIFY(!d()->entries.whatsNewButton);
        QVERIFY(clicked && clicked->isHidden());
        EVENTUALLY(logCount("source: fakeTab.") == opened + 1);
        QVERIFY(!test::postedEvents("zdrovane_tab_launch").isEmpty());
        QCOMPARE(test::postedEvents("zdrovane_tab_launch").last().value("type").toString(), "whatsnew_click");

        // The bar's own click still opens the page; the type stays.
        m_bar->clickWhatsNewButton();
        EVENTUALLY(logCount("source: fakeTab.") == opened + 2);
    }

    void closingTheButtonOpensNothing()
    {
        const int opened = logCount("source: ");
        // Cleared again so that a true value afterwards can come only from the close.
        zrt::ZCommonSettings().remove("newwhatsnewAutoShown");
        emit button()->tabClose();
        QVERIFY(autoShown());
        QCOMPARE(logCount("source: "), opened);
    }

    void theFirstWindowOpensThePageByItself_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("showAtLaunch");
        QTest::addColumn<bool>("opens");
        // The page opens only where both inputs are true; either one alone leaves the button in
        // place.
        QTest::newRow("shown") << true << true << true;
        QTest::newRow("only added") << false << true << false;
        QTest::newRow("not at launch") << true << false << false;
    }
    void theFirstWindowOpensThePageByItself()
    {
        ZPluginManager::getInstance()->loadRunner();
        QFETCH(bool, shown);
        QFETCH(bool, showAtLaunch);
        QFETCH(bool, opens);
        zrt::ZCommonSettings().setValue("showWhatsnewWhenLaunch", showAtLaunch);
        const int opened = logCount("source: fakeTab_auto.");
        d()->onAppFirstMainWindowShown(m_window->get(), shown);
        QCOMPARE(!button(), opens);
        // int(opens) is 1 for the row "shown" and 0 for the other two, which must log no further
        // line.
        EVENTUALLY(logCount("source: fakeTab_auto.") == opened + int(opens));
        QVERIFY(d()->whatsNewSource.isEmpty());
    }

    void aPendingUpdatePageTakesThePlaceOfTheButton()
    {
        m_window.reset();
        zrt::ZCommonSettings settings;
        settings.remove("newwhatsnewAutoShown");
        settings.setValue("updateinfo/UpdateNewPageEnable", true);
        // An invalid QVariant removes the dynamic property, so nothing set on the application
        // earlier carries over into the new bar.
        drovApp->setProperty("ztastenewpage", QVariant());
        rebuild();
        QVERIFY(!button());
        // The key stays unset when the update page comes first, so this bar has not used up the
        // one offer of the button.
        QVERIFY(!autoShown());
        // Logged in or not, a login guide is due or not: either way no button, and the log says which came first.
        QVERIFY(logCount("prioritize displaying the ForceLogin") > 0);
    }
};

DROV_APP_TEST_MAIN(WhatsNewTest, test::ShellApplication)
#include "tst_whatsnew.moc"
