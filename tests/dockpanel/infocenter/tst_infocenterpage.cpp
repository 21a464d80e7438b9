/*
 * Checks the information-centre page, its single tab and its widget without a web engine. Commands
 * given to the page end up as the query of the widget's address, whether they come by notify() or
 * with an opened link. For the loading tests a fake browser is handed straight to the widget; the
 * test emits the browser's signals itself and reads from the view's list which addresses the
 * widget asked for.
 */
#include "dockpanel/infocenter/zdrovinfocenterpage.h"
#include "dockpanel/infocenter/zdrovinfocentersubpage.h"
#include "dockpanel/infocenter/zinfocenterjsapi.h"
#include "dockpanel/infocenter/zinfocenterwidget.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "pages/model/zdrovsubpages.h"
#include "pages/plugin/zdrovpluginwidgetfactory.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>

namespace {

// Loads nothing and reports nothing by itself: a load only adds to the list, and its success or
// failure is whatever the test emits on the browser.
class FakeView : public ZxWebViewContainer
{
public:
    // The address asked for last. Before the first load the index is -1, for which value() gives
    // an empty QUrl.
    QUrl url() const override { return loads.value(loads.size() - 1); }
    QString title() const override { return {}; }
    void load(const QUrl &url) override { loads.append(url); }
    void reload() override {}
    void stop() override {}
    void executeJavaScript(const QString &) override {}
    void addCustomScheme(const ZxWebViewScheme &) override {}

    // Every address in the order asked for, repeats included, so its size tells how many loads
    // there were.
    QList<QUrl> loads;

protected:
    void deliverToPage(const QString &) override {}
};

// A browser without an engine, whose view keeps the addresses that it is told.
class FakeBrowser : public ZDrovBrowserWidgetBase
{
public:
    FakeView *view = new FakeView;

    void finishSetup(bool) override {}
    QString currentUrl() const override { return view->url().toString(); }
    void reload() override {}
    QList<QIcon> favicons() const override { return {}; }
    QIcon loadingIcon() const override { return {}; }
    QString newPageUrl() const override { return {}; }
    bool isFastLinkEnabled() const override { return false; }
    QObject *scriptObject() const override { return nullptr; }
    ZDrovPage *addPage(const QUrl &) override { return nullptr; }
    // The same view that the tests read, so whatever the widget loads through it shows up in
    // loads.
    ZxWebViewContainer *webViewContainer() const override { return view; }
    void beginSetup(bool) override {}
    void setBrowserFlag(int, bool) override {}
    bool queryClose() override { return true; }
    void acceptClose() override {}
    bool isReusable() const override { return false; }
    void handleWindowDestroying() override {}
    void subPageActivated() override {}
    int browserType() const override { return 0; }
    void setCookie(const QString &, const QNetworkCookie &, const CookieCallback &) override {}
    QString appId() const override { return {}; }
    void activatePepflashPlayer() override {}
    void setPageMode(bool) override {}
    void onMenuItemTriggered(const QString &) override {}
    void notifyTabPanelEvent(const QString &) override {}
};

} // namespace

// The information-centre page and its widget, with a browser that loads nothing.
class TestInfoCenterPage : public QObject
{
    Q_OBJECT

private slots:
    // The centre's address is known at once: the deployment names it on another machine.
    void init() { test::setSwitches({{"Servers", QJsonObject{{"switchpcfgcache", "https://centre.test"}}}}); }

    void registeredAsPageType()
    {
        // The page type is found through the factory alone, so its registration must have happened
        // before any page is made.
        QVERIFY(ZDrovPluginWidgetFactory::findPagePlugin(ZDrovPluginWidget::pageInfoCenter));
        QVERIFY(ZDrovPluginWidgetFactory::isMethodExists(ZDrovPluginWidget::pageInfoCenter, "onTabCheckChanged"));
        // Created without a parent, so the unique_ptr is the only owner.
        std::unique_ptr<ZDrovPluginWidget> widget(
            ZDrovPluginWidgetFactory::createPluginWidget(ZDrovPluginWidget::pageInfoCenter, nullptr));
        auto *page = qobject_cast<ZDrovPage *>(widget.get());
        QVERIFY(page);
        QCOMPARE(page->type(), ZDrovPluginWidget::pageInfoCenter);
        QCOMPARE(page->getPageTitle(), "Version And Account Info");
    }

    void sourceBeforeTheFirstLoadIsKept()
    {
        ZDrovInfoCenterPage page;
        // Neither command may create the widget before the first load. "refresh" has nothing to
        // act on yet, while the source is kept for later.
        page.notify("refresh");
        page.notify("SOURCE=about");
        QVERIFY(!page.widget());
        page.load();
        // The second load has to reuse the widget that the first one made.
        page.load();
        QCOMPARE(page.findChildren<ZInfoCenterWidget *>().size(), 1);
        // The command is appended as it was written, upper case included.
        QVERIFY(page.widget()->infoCenterUrl().endsWith("/index.html?SOURCE=about"));
        // A command without a value counts too, and it replaces the earlier query rather than
        // adding to it.
        page.notify("source");
        QVERIFY(page.widget()->infoCenterUrl().endsWith("?source"));
        // An empty source removes the query together with its question mark.
        page.widget()->setSource(QString());
        QVERIFY(page.widget()->infoCenterUrl().endsWith("/index.html"));
    }

    // A link opens the page's one tab, which loads the page with the link's command; a second link keeps the tab.
    void aLinkOpensTheTabWithItsCommand()
    {
        ZDrovInfoCenterPage page;
        page.init({});
        QVERIFY(page.openFiles({"source=startpage"}, {}, ZDrovPage::ActivateLast, nullptr, {}, true));
        QCOMPARE(page.subPages()->count(), 1);
        ZDrovSubPage *tab = page.initialSubPage();
        QVERIFY(qobject_cast<ZDrovInfoCenterSubPage *>(tab));
        QCOMPARE(tab->windowTitle(), QString("Version And Account Info"));
        // The test never calls load(); opening the link is enough to create the widget.
        QVERIFY(page.widget());
        QVERIFY(page.widget()->infoCenterUrl().endsWith("/index.html?source=startpage"));

        QVERIFY(page.openFiles({"source=about"}, {}, ZDrovPage::ActivateLast, nullptr, {}, true));
        QCOMPARE(page.subPages()->count(), 1);
        // The second command went to the existing widget, whose address now ends in the new
        // source.
        QCOMPARE(page.findChildren<ZInfoCenterWidget *>().size(), 1);
        QVERIFY(page.widget()->infoCenterUrl().endsWith("/index.html?source=about"));
    }

    void errorPageLoadsOnceEvenWhenItFails()
    {
        ZInfoCenterWidget widget;
        auto *browser = new FakeBrowser;
        // Hands over the browser as if its creation had just succeeded, which connects the widget
        // to the signals emitted below.
        widget.onCreateSucceeded(browser);
        FakeView *view = browser->view;

        const QUrl error = ZInfoCenterWidget::errorPageUrl();
        // The error page is a local file, so it can be shown without a network.
        QVERIFY(error.isLocalFile());
        QVERIFY(error.toLocalFile().endsWith("/mui/default/resource/webExtension/error-ceflink/index.html"));

        // The first failure is that of the centre's own page, and the widget answers it by loading
        // the error page.
        emit browser->loadFinished(false);
        QCOMPARE(view->loads, QList<QUrl>{error});
        // The error page's own failure ends there.
        emit browser->loadFinished(false);
        emit browser->loadFinished(false);
        QCOMPARE(view->loads.size(), 1);

        // A reload goes to the page again; its failure shows the error page once more.
        widget.onReload();
        // The list now holds the error page and then the centre's page. Of the two failures below
        // only the first adds an entry, which makes three.
        QCOMPARE(view->loads.size(), 2);
        QVERIFY(view->loads[1].toString().endsWith("/index.html"));
        emit browser->loadFinished(false);
        emit browser->loadFinished(false);
        QCOMPARE(view->loads.size(), 3);
        QCOMPARE(view->loads[2], error);
    }

    void scriptObjectAsksForReloadAndOfflinePage()
    {
        ZInfoCenterWidget widget;
        auto *browser = new FakeBrowser;
        widget.onCreateSucceeded(browser);
        QObject *api = nullptr;
        // The widget's handler fills in the pointer during the emit, so it can be read on the next
        // line.
        emit browser->creatingApi(browser->view, &api);
        auto *info = qobject_cast<ZInfoCenterJsApi *>(api);
        QVERIFY(info);
        // Two calls that find the network offline load the error page once.
        emit info->sigShowOfflinePage();
        emit info->sigShowOfflinePage();
        QCOMPARE(browser->view->loads, QList<QUrl>{ZInfoCenterWidget::errorPageUrl()});
        // The script object's request leads to a real load even though the error page is showing,
        // which brings the list from one entry to two.
        emit info->sigReload();
        QCOMPARE(browser->view->loads.size(), 2);
        // The test deletes the object itself, while the widget and the view it was made for still
        // exist.
        delete info;
    }
};

DROV_APP_TEST_MAIN(TestInfoCenterPage, test::ShellApplication)
#include "tst_infocenterpage.moc"
