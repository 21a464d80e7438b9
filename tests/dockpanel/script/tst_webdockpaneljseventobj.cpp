#include "dockpageview.h"
#include "dockpanel/script/zdrovwebdockpaneljseventobj.h"
#include "dozovov/script/zjsapiutil.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using test::DockPageView;
constexpr const char *Trusted = test::Trusted;
constexpr const char *Foreign = test::Foreign;

const QJsonObject Fn7{{"$drovFn", 7}};

} // namespace

// The script object of the pages in web dock panels, as two panel pages and a foreign one call it.
class TestWebDockPanelJsEventObj : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setSwitches({{"Servers", QJsonObject{{"root", Trusted}}}});
        QVERIFY(ZDrovWebDockPanelJsEventObj::registerObject());
        QVERIFY(ZDrovWebDockPanelJsEventObj::registerObject());
    }

    void describesEachMethodOnce()
    {
        const QJsonArray methods =
            dozovov::GetZALJSCore()->objectsForPage().value("WebDockPanelBase").toObject().value("$methods").toArray();
        QCOMPARE(methods.size(), 18);
        for (const char *name : {"addEventListener", "removeEventListener", "dispatchEvent", "getAllEventInfo",
                                 "pageReady", "navigateUrl", "getVersion"})
            QVERIFY2(methods.contains(name), name);
    }

    void dockMethodsReachTheHandle()
    {
        // A page that no panel recorded has no window, which the handle says.
        DockPageView view(Trusted);
        const QJsonObject answer = view.call("isDockPanelVisible", {"dockpanel_cowork"});
        QCOMPARE(answer.value("code").toInt(), 1);
        QCOMPARE(answer.value("error").toString(), "isDockPanelVisible::getRelativeDrovMainWindow is nullptr");
    }

    void aForeignPageIsRefused()
    {
        DockPageView view(Foreign);
        QCOMPARE(view.call("addEventListener", {"tabChanged", Fn7}, Foreign), ZJSApiUtil::refusedAnswer());
        QCOMPARE(view.call("pageReady", {}, Foreign), ZJSApiUtil::refusedAnswer());
    }

    void events()
    {
        DockPageView first(Trusted);
        DockPageView second(Trusted);
        QCOMPARE(first.call("addEventListener", {"tabChanged", Fn7}).value("code").toInt(), 0);
        QCOMPARE(second.call("addEventListener", {"tabChanged", Fn7}).value("code").toInt(), 0);
        QCOMPARE(first.call("getAllEventInfo", {}).value("value").toObject(), (QJsonObject{{"tabChanged", 2}}));

        // Without a second argument the event goes back to the page that dispatched it, with no values.
        first.call("dispatchEvent", {"tabChanged"});
        QCOMPARE(first.functionCalls().size(), 1);
        QCOMPARE(first.functionCalls()[0].value("args").toArray(), QJsonArray());
        QVERIFY(second.delivered.isEmpty());

        // False reaches every page that listens, with the values from the third argument on.
        first.call("dispatchEvent", {"tabChanged", false, 1, "two"});
        QCOMPARE(first.functionCalls().value(0).value("args").toArray(), (QJsonArray{1, "two"}));
        QCOMPARE(second.functionCalls().value(0).value("args").toArray(), (QJsonArray{1, "two"}));

        // An event name that is no text is taken as its text; removing without a listener removes the page's own.
        QCOMPARE(first.call("removeEventListener", {"tabChanged"}).value("code").toInt(), 0);
        QCOMPARE(first.call("getAllEventInfo", {}).value("value").toObject(), (QJsonObject{{"tabChanged", 1}}));
        QCOMPARE(second.call("addEventListener", {12, Fn7}).value("code").toInt(), 0);
        second.delivered.clear();
        first.call("dispatchEvent", {"12", false});
        QCOMPARE(second.functionCalls().size(), 1);
        QCOMPARE(first.call("addEventListener", {"x"}).value("code").toInt(), 1);
    }
};

DROV_APP_TEST_MAIN(TestWebDockPanelJsEventObj, test::ShellApplication)
#include "tst_webdockpaneljseventobj.moc"
