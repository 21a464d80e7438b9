#include "dockpanel/script/zdrovwebdockpaneljseventobj.h"
#include "dozovov/script/zjsapiutil.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr char Trusted[] = "https://docs.example.org";
constexpr char Foreign[] = "https://evil.test";

// A view without an engine: its page is whatever address it is told, and what it delivers is kept.
class FakeView : public ZxWebViewContainer
{
public:
    explicit FakeView(const QString &origin)
    {
        m_url = QUrl(origin + "/panel.html");
        setJsApiFlag(ZxJsApiAll);
    }
    QUrl url() const override { return m_url; }
    QString title() const override { return {}; }
    void load(const QUrl &url) override { m_url = url; }
    void reload() override {}
    void stop() override {}
    void executeJavaScript(const QString &) override {}
    void addCustomScheme(const ZxWebViewScheme &) override {}

    QList<QJsonObject> delivered;

    // The answer {code, status, message, value, error} to a call of "WebDockPanelBase".
    QJsonObject call(const QString &method, const QJsonArray &args, const QString &origin = Trusted)
    {
        delivered.clear();
        const QJsonObject call{{"id", "1"},    {"object", "WebDockPanelBase"}, {"method", method},
                               {"args", args}, {"props", QJsonObject()},       {"origin", origin}};
        receiveFromPage(QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact)));
        for (int i = 0; i < delivered.size(); ++i) {
            if (delivered[i].contains("id"))
                return delivered.takeAt(i).value("result").toObject();
        }
        return {};
    }

    // The function calls that reached the page.
    QList<QJsonObject> functionCalls() const
    {
        QList<QJsonObject> calls;
        for (const QJsonObject &message : delivered) {
            if (message.contains("fn"))
                calls.append(message);
        }
        return calls;
    }

protected:
    void deliverToPage(const QString &text) override
    {
        delivered.append(QJsonDocument::fromJson(text.toUtf8()).object());
    }

private:
    QUrl m_url;
};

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

    void dockMethodsWithoutTheHandleFail()
    {
        FakeView view(Trusted);
        const QJsonObject answer = view.call("isDockPanelVisible", {"dockpanel_cowork"});
        QCOMPARE(answer.value("code").toInt(), 1);
        QCOMPARE(answer.value("error").toString(), ZDrovWebDockPanelJsEventObj::NoHandleText);
    }

    void aForeignPageIsRefused()
    {
        FakeView view(Foreign);
        QCOMPARE(view.call("addEventListener", {"tabChanged", Fn7}, Foreign), ZJSApiUtil::refusedAnswer());
        QCOMPARE(view.call("pageReady", {}, Foreign), ZJSApiUtil::refusedAnswer());
    }

    void events()
    {
        FakeView first(Trusted);
        FakeView second(Trusted);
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
