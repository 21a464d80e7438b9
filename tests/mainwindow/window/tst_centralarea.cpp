/*
 * A central area creates, reuses and removes pages whose factories are registered by the test
 * object's members. The pages note the calls they receive in a dynamic property, and takeCalls()
 * returns and empties that list, so a test sees just the calls since it last looked, in their
 * order. The tests cover when a request gets an existing page, when it gets a new one or none, and
 * how activating a sub page changes the current page.
 */
#include "dozovov/plugin/zappcontext.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "pages/model/zdrovapppage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

using Widget = ZDrovPluginWidget;

namespace {

// The type is a template parameter, so one class serves both the type that is reused and the one
// that is not.
template <Widget::WidgetType Type>
class RecordingPage : public ZDrovAppPage
{
public:
    using ZDrovAppPage::ZDrovAppPage;

    WidgetType type() const override { return Type; }
    QString getPageTitle() const override { return "Page"; }
    void init(const QVariantMap &params) override
    {
        // The base class is initialised first; the other recording overrides do not pass their
        // call on.
        ZDrovAppPage::init(params);
        record("init");
    }
    void notify(const QString &text) override { record("notify " + text); }
    void setAppContext(const ZAppContext &context) override { record("context " + context.appId); }
    void pageActivated(uint, long, bool) override { record("activated"); }
    void pageDeactivated(uint, long, bool) override { record("deactivated"); }

private:
    // A property can be read through a plain ZDrovPage pointer, without knowing which
    // instantiation made the page.
    void record(const QString &call) { setProperty("calls", property("calls").toStringList() << call); }
};

constexpr auto Singleton = Widget::pageOption;
constexpr auto Plain = Widget::pageWebApp;

QStringList takeCalls(ZDrovPage *page)
{
    const QStringList calls = page->property("calls").toStringList();
    page->setProperty("calls", QStringList());
    return calls;
}

ZAppContext appContext(const QString &appId, const QVariantMap &properties)
{
    ZAppContext context;
    context.appId = appId;
    context.properties = properties;
    return context;
}

} // namespace

class TestCentralArea : public QObject
{
    Q_OBJECT

    ZDrovPluginWidgetFactoryItem<RecordingPage<Singleton>> m_singletons{Singleton};
    // The area can create just the types that have such an item; missingModuleAddsNothing relies
    // on pageResume having none.
    ZDrovPluginWidgetFactoryItem<RecordingPage<Plain>> m_plainPages{Plain};

private slots:
    void singletonIsReusedUntilItLeaves()
    {
        ZDrovCentralArea area;
        ZDrovPage *page = area.addPage(Singleton, "a");
        QCOMPARE(area.addPage(Singleton, "b"), page);
        // The text arrives before init, and the second request adds only its text, since the page
        // is already initialised.
        QCOMPARE(takeCalls(page), (QStringList{"notify a", "init", "notify b"}));

        ZDrovPage *forced = area.addAppPage(Singleton, appContext("x", {{"forceNewPage", true}}));
        QVERIFY(forced != page);
        // Removing the forced page must not make the area forget the first one, which is still the
        // page of its type.
        area.removePage(forced);
        QCOMPARE(area.pageByType(Singleton), page);

        area.removePage(page);
        QCOMPARE(area.pageCount(), 0);
        QVERIFY(!area.pageByType(Singleton));

        // A page deleted without removePage() has to be forgotten too, or the lookup would return
        // a dangling pointer.
        delete area.addPage(Singleton);
        QVERIFY(!area.pageByType(Singleton));
    }

    void otherTypesAreUniqueByAppIdOnly()
    {
        ZDrovCentralArea area;
        QVERIFY(area.addPage(Plain) != area.addPage(Plain));
        // Two pages of this type exist, yet the lookup by type does not report either.
        QVERIFY(!area.pageByType(Plain));

        ZDrovPage *mail = area.addAppPage(Plain, appContext("mail", {{"singleton", true}}), "a");
        // The context is set before init, so that a page can use it while it initialises.
        QCOMPARE(takeCalls(mail), (QStringList{"notify a", "context mail", "init"}));
        // For an app marked as singleton, the app id wins over forceNewPage.
        QCOMPARE(area.addAppPage(Plain, appContext("mail", {{"singleton", true}, {"forceNewPage", true}}), "b"), mail);
        QCOMPARE(takeCalls(mail), (QStringList{"notify b", "context mail"}));
        // Without the singleton property the same app id gets a page of its own.
        QVERIFY(area.addAppPage(Plain, appContext("mail", {})) != mail);
        QVERIFY(area.addAppPage(Plain, appContext("notes", {{"singleton", true}})) != mail);

        area.removePage(mail);
        QVERIFY(area.addAppPage(Plain, appContext("mail", {{"singleton", true}})) != mail);
    }

    void missingModuleAddsNothing()
    {
        ZDrovCentralArea area;
        // Both properties are set, so neither the search for an existing page nor the forced
        // creation may leave an entry behind.
        const auto context = appContext("mail", {{"singleton", true}, {"forceNewPage", true}});
        QVERIFY(!area.addAppPage(Widget::pageResume, context));
        QVERIFY(!area.addPage(Widget::pageResume));
        QVERIFY(!area.addPage(Widget::drovPluginWidgetEnd));
        QCOMPARE(area.pageCount(), 0);
    }

    void activatedSubPageBringsItsPageForward()
    {
        ZDrovCentralArea area;
        ZDrovPage *first = area.addPage(Plain);
        ZDrovPage *second = area.addPage(Plain);
        // The page needs a sub page to activate later, but creating it must not activate anything
        // yet.
        second->newDocument({}, {}, ZDrovPage::ActivateNone, nullptr, {});
        area.setCurrentPage(first);
        // Calls from the setup are dropped, so that the lists below hold only those of the switch.
        takeCalls(first);
        takeCalls(second);
        ZDrovPage *currentWhenAnnounced = nullptr;
        // The current page is sampled during the signal, which has to come while the old page is
        // still current.
        connect(&area, &ZDrovCentralArea::currentPageAboutToChange, [&] { currentWhenAnnounced = area.currentPage(); });
        // The spy can record a pointer to a custom class only once its type is registered.
        qRegisterMetaType<ZDrovPage *>();
        QSignalSpy changes(&area, &ZDrovCentralArea::currentPageChanged);

        ZDrovSubPage *subPage = second->initialSubPage();
        // While its window is being transferred, an activated sub page leaves the current page
        // alone.
        subPage->setIndividualWindowTransferring(true);
        subPage->activate();
        QCOMPARE(area.currentPage(), first);

        subPage->setIndividualWindowTransferring(false);
        subPage->activate();
        // The page is already current, so this must add neither a signal nor a call to the counts
        // below.
        area.setCurrentPage(second);
        QCOMPARE(area.currentPage(), second);
        QCOMPARE(currentWhenAnnounced, first);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(takeCalls(first), QStringList{"deactivated"});
        QCOMPARE(takeCalls(second), QStringList{"activated"});
    }
};

DROV_APP_TEST_MAIN(TestCentralArea, test::ShellApplication)
#include "tst_centralarea.moc"
