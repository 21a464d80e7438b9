#include "../../dockpanel/script/dockpageview.h"
#include "dockpanel/script/zdrovwebdockpaneljseventobj.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zservicedockpanel.h"

#include <QJsonArray>

namespace {

using test::DockPageView;

/// The collaboration panel over a page that listens for its messages.
class Panel : public ZServiceDockPanel
{
public:
    explicit Panel(const DockPageView &page)
        : ZServiceDockPanel(nullptr, ZDrovPanel::CoworkPanel, "dockpanel_cowork", {})
        , m_page(page)
    {
    }

    int getWebPanelBrowserId() const override { return m_page.browserId(); }

private:
    const DockPageView &m_page;
};

ZDrovPanel::drovPanelMsg message(const QString &cmd)
{
    ZDrovPanel::drovPanelMsg message;
    message.source = "deeplink";
    message.receiverId = "dockpanel_cowork";
    message.cmd = cmd;
    message.param = R"({"task_id":"1"})";
    return message;
}

/// The commands of the messages that reached the page, in order.
QStringList heard(const DockPageView &page)
{
    QStringList commands;
    for (const QJsonObject &call : page.functionCalls())
        commands << call.value("args").toArray().at(0).toObject().value("cmd").toString();
    return commands;
}

} // namespace

// The page of a service panel hears the panel's messages, also those that came before it was ready.
class TestServiceDockPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setSwitches({{"Servers", QJsonObject{{"root", test::Trusted}}}});
        QVERIFY(ZDrovWebDockPanelJsEventObj::registerObject());
    }

    void messagesWaitUntilThePageIsReady()
    {
        DockPageView page(test::Trusted);
        Panel panel(page);
        QCOMPARE(page.call("addEventListener", {ZServiceDockPanel::MessageEvent, test::pageFunction(3)})
                     .value("code")
                     .toInt(),
                 0);

        panel.notify(message("first"));
        panel.setPageState(ZDrovDockPanel::Loading);
        panel.notify(message("second"));
        panel.setPageState(ZDrovDockPanel::Loaded);
        QVERIFY(page.delivered.isEmpty());

        panel.setPageState(ZDrovDockPanel::Ready);
        QCOMPARE(heard(page), QStringList({"first", "second"}));
        const QJsonObject payload = page.functionCalls().at(0).value("args").toArray().at(0).toObject();
        QCOMPARE(payload.value("source").toString(), "deeplink");
        QCOMPARE(payload.value("param").toString(), R"({"task_id":"1"})");

        // Once ready, a message goes straight to the page, and none is handed over twice.
        page.delivered.clear();
        panel.notify(message("third"));
        QCOMPARE(heard(page), QStringList{"third"});

        // A reloaded page must say again that it is ready.
        page.delivered.clear();
        panel.setPageState(ZDrovDockPanel::Loading);
        panel.notify(message("fourth"));
        QVERIFY(page.delivered.isEmpty());
        panel.setPageState(ZDrovDockPanel::Ready);
        QCOMPARE(heard(page), QStringList{"fourth"});
    }
};

DROV_APP_TEST_MAIN(TestServiceDockPanel, test::ShellApplication)
#include "tst_servicedockpanel.moc"
