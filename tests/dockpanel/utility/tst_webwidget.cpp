#include "dockpanel/script/zdrovcommonjsapi.h"
#include "dockpanel/utility/zdrovwebwidget.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "support/eventually.h"
#include "support/pageserver.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QPointer>

namespace {

const QByteArray HandlerPage = R"(<!doctype html><title>loading</title><script>
drov.call("getSkinInterfaceVersion", {}, {}).then(function (r) { document.title = JSON.stringify(r); });
</script>)";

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
        m_server.addPage("/handler.html", HandlerPage);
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
