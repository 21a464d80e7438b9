#include "dockpanel/script/zdrovcommonjsapi.h"
#include "dockpanel/utility/zdrovwebwidget.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "support/eventually.h"
#include "support/pageserver.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QApplication>
#include <QPointer>

namespace {

const QByteArray HandlerPage = R"(<!doctype html><title>loading</title><script>
drov.call("getSkinInterfaceVersion", {}, {}).then(function (r) { document.title = JSON.stringify(r); });
</script>)";

// Opens the tall page in a window of its own, and names the answer in its title.
const QByteArray OpenerPage = R"(<!doctype html><title>loading</title><script>
drov.call("common.util.openWebWidget", {url: location.origin + "/tall.html", width: 300, height: 200}, {})
    .then(function (r) { document.title = r.callstatus; });
</script>)";

// Names the width of its vertical scroll bar in its title.
const QByteArray TallPage = R"(<!doctype html><title>loading</title><body style="height: 5000px"><script>
window.onload = function () { document.title = "bar " + (innerWidth - document.documentElement.clientWidth); };
</script></body>)";

ZDrovWebWidget *openedWebWidget(const QWidget *opener)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *web = qobject_cast<ZDrovWebWidget *>(widget); web && web != opener && web->isVisible())
            return web;
    }
    return nullptr;
}

} // namespace

// The utility web window that a page opens: the shell's browser in a shadowed frameless window, its page answered by
// the common script object.
class TestWebWidget : public QObject
{
    Q_OBJECT

    test::PageServer m_server;

private slots:
    void initTestCase()
    {
        test::setSwitches({{"Servers", QJsonObject{{"root", m_server.trustedUrl("/").toString()}}}});
        test::trustOrigins({m_server.trustedUrl().toString()});
        m_server.addPage("/handler.html", HandlerPage);
        m_server.addPage("/opener.html", OpenerPage);
        m_server.addPage("/tall.html", TallPage);
    }

    void pageReachesTheCommonScriptObject()
    {
        QPointer<ZxUtilWebWidget> widget = ZDrovWebWidget::factory()->create(nullptr);
        auto *web = qobject_cast<ZDrovWebWidget *>(widget);
        QVERIFY(web);
        QVERIFY(widget->testAttribute(Qt::WA_DeleteOnClose));
        widget->setStartupUrl(m_server.trustedUrl("/handler.html").toString());
        // A second request replaces the first, whose answer no longer comes.
        widget->init();
        widget->init();
        widget->resize(400, 300);
        widget->show();
        QTRY_VERIFY_WITH_TIMEOUT(web->browser(), test::Patience);
        ZxWebViewContainer *view = web->browser()->webViewContainer();
        QTRY_VERIFY_WITH_TIMEOUT(view && view->title() == R"({"interfaceVersion":"1.1","result":"ok"})",
                                 test::Patience);
        QVERIFY(qobject_cast<ZDrovCommonJSAPI *>(view->jsObject()));
        QCOMPARE(widget->findChildren<ZDrovBrowserWidgetBase *>().size(), 1);
        QVERIFY(widget->layout() && widget->layout()->count() == 1);
        widget->close();
        QTRY_VERIFY(!widget);
    }

    // A page of the suite opens another in a utility window of the shell, which sizes to it without scroll bars.
    void aPageOpensAUtilityWindow()
    {
        QPointer<ZxUtilWebWidget> opener = ZDrovWebWidget::factory()->create(nullptr);
        opener->setStartupUrl(m_server.trustedUrl("/opener.html").toString());
        opener->init();
        opener->resize(400, 300);
        opener->show();
        auto *web = static_cast<ZDrovWebWidget *>(opener.data());
        QTRY_VERIFY_WITH_TIMEOUT(web->browser() && web->browser()->webViewContainer(), test::Patience);
        QTRY_COMPARE_WITH_TIMEOUT(web->browser()->webViewContainer()->title(), QString("ok"), test::Patience);

        QPointer<ZDrovWebWidget> opened;
        QTRY_VERIFY_WITH_TIMEOUT(opened = openedWebWidget(web), test::Patience);
        QCOMPARE(opened->size(), QSize(300, 200));
        QTRY_VERIFY_WITH_TIMEOUT(opened->browser() && opened->browser()->webViewContainer(), test::Patience);
        QTRY_COMPARE_WITH_TIMEOUT(opened->browser()->webViewContainer()->title(), QString("bar 0"), test::Patience);
        opener->close();
        QTRY_VERIFY(!opener && !opened);
    }

    void closingBeforeTheBrowserComes()
    {
        QPointer<ZxUtilWebWidget> widget = ZDrovWebWidget::factory()->create(nullptr);
        widget->init();
        widget->show();
        widget->close();
        QTRY_VERIFY(!widget);
        // A later answer finds nobody waiting for it.
        QPointer<ZxUtilWebWidget> next = ZDrovWebWidget::factory()->create(nullptr);
        next->init();
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<ZDrovWebWidget *>(next.data())->browser(), test::Patience);
        delete next;
    }
};

DROV_APP_TEST_MAIN(TestWebWidget, test::ShellApplication)
#include "tst_webwidget.moc"
