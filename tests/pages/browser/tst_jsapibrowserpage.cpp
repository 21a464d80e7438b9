/*
 * Tests the script-API browser page and the tab delegate that draws its icon, using a web widget
 * that stays empty. The tests raise the widget's signals by hand: loading states, the end of a
 * load, the title and the creation of the browser. These pass through the page to its sub page and
 * tab delegate, where title, favicon and the turning loading icon are checked. Some tests use a
 * real window and its tab; others join a page and a delegate directly through initDelegate.
 */
#include "backup/zdrovworkarearecords.h"
#include "dozovov/plugin/zplugin.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/web/zjsapiwebwidget.h"
#include "pages/browser/ijsapipagehandlerdelegate.h"
#include "pages/browser/zdrovjsapibrowserpage.h"
#include "pages/browser/zdrovjsapibrowserpagedelegate.h"
#include "pages/browser/zdrovjsapipagetabiconmorphhelp.h"
#include "support/pageview.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "tabs/tab/zdrovtab.h"

#include <QPixmap>

namespace {

// Adds one square pixmap per side, so that availableSizes() lists the sides given and a test can
// tell which was chosen.
QIcon iconOfSizes(const QList<int> &sides)
{
    QIcon icon;
    for (int side : sides) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::blue);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A script-API page in a new tab of \a window, as the script-API client opens one before its browser exists.
ZDrovJsapiBrowserPage *openPage(const test::TabbedWindow &window)
{
    auto *page = new ZDrovJsapiBrowserPage(window->centralArea());
    window->centralArea()->addPage(page);
    page->init({});
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
    return page;
}

} // namespace

// The platform's script web widget without a view maker: it stays empty, and the test raises its reports.
class FakeJsapiBrowser : public ZJsApiWebWidget
{
    Q_OBJECT

public:
    FakeJsapiBrowser()
        : ZJsApiWebWidget("fake")
    {
    }
};

// Names the page and keeps the notices sent to it. Returning true from getPageTitle says that the
// title was filled in, while icons() returns false and leaves its list untouched.
class TitleDelegate : public IJsApiPageHandlerDelegate
{
public:
    bool icons(Page, QList<QIcon> &) override { return false; }
    void notify(Page, const QString &message) override { notices << message; }
    bool getPageTitle(QString &out) override
    {
        out = "Module title";
        return true;
    }
    void onTitleChanged(Page, const QString &) override {}
    void onFaviconChange(Page, const QList<QIcon> &) override {}
    void queryCloseEvent(Page, QEvent *event) override { event->ignore(); }

    QStringList notices;
};

class TestJsapiBrowserPage : public QObject
{
    Q_OBJECT

private slots:
    // Creates the page from its type number alone. It has no parent, so the unique_ptr owns it.
    void pageTypeIsRegistered()
    {
        std::unique_ptr<ZDrovPluginWidget> page(ZDrovPage::createInstance(ZDrovPage::pageJsapiBrowser, nullptr));
        auto *jsapiPage = qobject_cast<ZDrovJsapiBrowserPage *>(page.get());
        QVERIFY(jsapiPage);
        QCOMPARE(jsapiPage->type(), ZDrovPage::pageJsapiBrowser);
    }

    void titleGoesToTheTabAndTheDelegateMayNameThePage()
    {
        const test::TabbedWindow window;
        ZDrovJsapiBrowserPage *page = openPage(window);
        auto *browser = new FakeJsapiBrowser;
        // Makes the page the parent, which then deletes the widget.
        browser->setParent(page);
        page->setBrowser(browser);
        ZDrovSubPage *subPage = page->initialSubPage();
        QVERIFY(subPage);

        emit browser->titleChanged("Report");
        QCOMPARE(subPage->windowTitle(), QString("Report"));
        // The browser's title goes to the tab only. The page's own title stays at its default
        // until a delegate supplies one.
        QCOMPARE(page->getPageTitle(), QString("Jsapi Browser"));
        // Without a delegate the notice goes nowhere and must do no harm. The later comparison,
        // which finds only "hello", also shows that it is not held back and delivered afterwards.
        page->notify("ignored");

        TitleDelegate delegate;
        page->setJsApiPageHandlerDelegate(&delegate);
        QCOMPARE(page->getPageTitle(), QString("Module title"));
        page->notify("hello");
        QCOMPARE(delegate.notices, QStringList{"hello"});
        // The delegate is a local declared after the window, so it is destroyed first. Taking it
        // off the page here keeps the page from holding a pointer to it while the window closes.
        page->setJsApiPageHandlerDelegate(nullptr);
    }

    void faviconSize_data()
    {
        QTest::addColumn<QList<int>>("sides");
        QTest::addColumn<int>("chosen");
        // The target depends on the screen's scaling, so the rows are built from it. With a target
        // of 16, "largest above" offers 32 and 48 and expects 48, and "only smaller" offers 8 and
        // expects 0, which means no fit.
        const int target = ZLiteStyle::dpiScaledSize(16, 16).width();
        QTest::newRow("exact") << QList<int>{target} << target;
        QTest::newRow("exact before larger") << QList<int>{target, 2 * target} << target;
        QTest::newRow("largest above") << QList<int>{2 * target, 3 * target} << 3 * target;
        QTest::newRow("only smaller") << QList<int>{target / 2} << 0;
    }
    void faviconSize()
    {
        QFETCH(QList<int>, sides);
        QFETCH(int, chosen);
        QWidget tab;
        ZDrovJsapiBrowserPage page(nullptr);
        ZDrovJsapiBrowserPageDelegate delegate(&tab, &tab);
        delegate.initDelegate(&page);
        page.onFaviconChange({iconOfSizes(sides)});
        QIcon out;
        // The chooser reports whether a size fits; getIcon, checked next, must return an icon
        // either way. With a target of 16 and a favicon of 8, the chooser finds nothing and
        // getIcon gives 16.
        QCOMPARE(ZDrovJsapiBrowserPageDelegate::chooseFaviconIcon(page.icons(), out), chosen > 0);
        // A favicon without a fitting size is its own picture scaled to the target.
        const int expected = chosen > 0 ? chosen : ZLiteStyle::dpiScaledSize(16, 16).width();
        QCOMPARE(delegate.getIcon({}).availableSizes().value(0), QSize(expected, expected));
    }

    // Only the loading state starts the rotation; a loaded state on an idle tab does nothing.
    // Favicons stop it and set the round count back to 0.
    void loadingIconTurnsUntilTheFaviconsCome()
    {
        QWidget tab;
        ZDrovJsapiBrowserPage page(nullptr);
        FakeJsapiBrowser browser;
        page.setBrowser(&browser);
        ZDrovJsapiBrowserPageDelegate delegate(&tab, &tab);
        delegate.initDelegate(&page);
        QVERIFY(!delegate.isMovieRunning());

        emit browser.sigSetNativePageState(ZCefViewWidget::NativePageLoaded);
        QVERIFY(!delegate.isMovieRunning());
        emit browser.sigSetNativePageState(ZCefViewWidget::NativePageLoading);
        QVERIFY(delegate.isMovieRunning());
        auto *help = tab.findChild<ZDrovJsapiPageTabIconMorphHelp *>();
        QVERIFY(help);
        // Waits for one full round, so that the count is no longer 0 and a restart by the second
        // loading signal would show.
        QVERIFY(QTest::qWaitFor([help] { return help->rounds() == 1; }, 3000));
        // A second start neither restarts nor speeds the rotation.
        emit browser.sigSetNativePageState(ZCefViewWidget::NativePageLoading);
        QCOMPARE(help->rounds(), 1);

        // The spy is set up after the rotation has begun, so it counts only the changes from here
        // on: one for the favicons, and one for the end of the load although the rotation has
        // already stopped.
        QSignalSpy iconChanges(&delegate, &ZDrovTabDelegate::iconChanged);
        page.onFaviconChange({iconOfSizes({16})});
        QVERIFY(!delegate.isMovieRunning());
        QCOMPARE(iconChanges.count(), 1);
        QCOMPARE(help->rounds(), 0);
        emit browser.sigLoadFinished(true);
        QCOMPARE(iconChanges.count(), 2);
    }

    // Without the script that opened it, the page cannot come back with the work area.
    void leavesNoWorkAreaRecord()
    {
        const test::TabbedWindow window;
        ZDrovJsapiBrowserPage *page = openPage(window);
        ZDrovSubPage *subPage = page->initialSubPage();
        // Waits for the tab first, so that a missing tab cannot be the reason for the refusal.
        QVERIFY(QTest::qWaitFor([subPage] { return subPage->getTab() != nullptr; }, test::Patience));
        ZDrovWorkAreaRecoverItem record;
        QVERIFY(!subPage->getWorkAreaRecoverItem(&record));
    }

    // The script-API client puts the page's tab up before the browser exists; the tab still hears the load end.
    void aTabMadeBeforeItsBrowserStopsLoading()
    {
        const test::TabbedWindow window;
        ZDrovJsapiBrowserPage *page = openPage(window);
        ZDrovSubPage *subPage = page->initialSubPage();
        QVERIFY(QTest::qWaitFor([subPage] { return subPage->getTab() != nullptr; }, test::Patience));
        // This delegate was made with the tab, before the page had a browser. It has to pick up
        // the browser's signals when setBrowser is called later.
        auto *delegate = qobject_cast<ZDrovJsapiBrowserPageDelegate *>(subPage->getTab()->getDelegate());
        QVERIFY(delegate);

        auto *browser = new FakeJsapiBrowser;
        browser->setParent(page);
        page->setBrowser(browser);
        emit browser->sigSetNativePageState(ZCefViewWidget::NativePageLoading);
        QVERIFY(delegate->isMovieRunning());
        emit browser->sigLoadFinished(true);
        QVERIFY(!delegate->isMovieRunning());
    }

    // A plug-in may keep its tabs' loading icon turning past the page's load, until its favicons come.
    void runningParamsOfThePluginThatOwnsTheBrowser_data()
    {
        // The plug-in's switch counts only if the browser names that plug-in and the view belongs
        // to the widget. In the other rows the default, true, remains.
        QTest::addColumn<QString>("pluginName");
        QTest::addColumn<bool>("ownedView");
        QTest::addColumn<bool>("needDefaultIcon");
        QTest::newRow("the plug-in's switch") << "zdrovbrowser" << true << false;
        QTest::newRow("no such plug-in") << "zmissingplugin" << true << true;
        QTest::newRow("no plug-in name") << "" << true << true;
        QTest::newRow("a view that no widget owns") << "zdrovbrowser" << false << true;
    }
    void runningParamsOfThePluginThatOwnsTheBrowser()
    {
        QFETCH(QString, pluginName);
        QFETCH(bool, ownedView);
        QFETCH(bool, needDefaultIcon);
        ZPlugin *plugin = ZPluginManager::getInstance()->getPlugin("zdrovbrowser");
        QVERIFY(plugin);
        // Sets the switch to false, the opposite of the default, so a row that expects false
        // passes only if the value was really read from the plug-in.
        plugin->setRunContext({{"RunningParams", QVariantMap{{"needDefaultIcon", false}}}});

        QWidget tab;
        ZDrovJsapiBrowserPage page(nullptr);
        FakeJsapiBrowser browser;
        browser.setPluginName(pluginName);
        page.setBrowser(&browser);
        ZDrovJsapiBrowserPageDelegate delegate(&tab, &tab);
        delegate.initDelegate(&page);
        // Reports a browser id that belongs to no view, which must leave the default in place.
        emit browser.sigBrowserCreated(-1);
        QVERIFY(delegate.needDefaultIcon());
        auto *view = new test::PageView;
        // attachView makes the widget the owner of the view. In the other case the view is a mere
        // QObject child, which is enough to have it deleted but does not lead from the view to the
        // plug-in's name.
        if (ownedView)
            browser.attachView(view, view);
        else
            view->setParent(&browser);
        emit browser.sigBrowserCreated(view->browserId());
        QCOMPARE(delegate.needDefaultIcon(), needDefaultIcon);

        emit browser.sigSetNativePageState(ZCefViewWidget::NativePageLoading);
        emit browser.sigLoadFinished(true);
        // With the default icon the end of the load stops the rotation. Without it the icon keeps
        // turning, because no favicons have come.
        QCOMPARE(delegate.isMovieRunning(), !needDefaultIcon);
        // The plug-in object is shared by the rows and tests, so its context is emptied again.
        plugin->setRunContext({});
    }
};

DROV_APP_TEST_MAIN(TestJsapiBrowserPage, test::ShellApplication)
#include "tst_jsapibrowserpage.moc"
