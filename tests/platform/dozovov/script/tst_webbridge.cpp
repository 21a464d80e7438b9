/*
 * Drives the bridge between a page and the shell through a fake view. A call enters as JSON text
 * through receiveFromPage, goes to a slot of Api, to a sub-handler or to a registered script
 * object, and its answer is read from the view's delivered list. Messages that the shell starts
 * itself, such as callbacks, events and calls of a page's function, end up in the same list, so
 * its size shows what reached the page. Before each test function and data row, init makes a new
 * view and Api, so the list and the call counter start empty. Trust follows from the origin at
 * which the view was last loaded, which the tests change by loading another address.
 */
#include "dozovov/script/izaljscore.h"
#include "dozovov/script/zjsapiutil.h"
#include "dozovov/script/zxjsapieventhandler.h"
#include "dozovov/script/zxwebviewasynjsobject.h"
#include "dozovov/script/zxwebviewjscontext.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "support/pageview.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using FakeView = test::PageView;
using test::Foreign;
using test::Trusted;

// Reached under the prefix that Api::initHandlers gives it. It covers both ways of answering: ping
// sets its result before it returns, later puts the call aside for the test to answer.
class SubHandler : public ZxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using ZxWebViewJSApiHandler::ZxWebViewJSApiHandler;
    ZxWebViewJSContext kept;

public slots:
    // Answers one more than the argument: with n = 1, as handlerCalls sends, pong is 2; without n
    // the default 0 gives 1.
    void ping(ZxWebViewJSContext &context) { context.setResult("pong", context.getValue("n", 0).toInt() + 1); }
    void later(ZxWebViewJSContext &context)
    {
        // Without keep() the call would count as finished when the slot returns.
        // aKeptCallIsAnsweredOnlyWhileTrusted relies on nothing being delivered at that point.
        context.keep();
        kept = context;
    }
};

class Api : public ZxWebViewAsynJSObject
{
    Q_OBJECT

public:
    explicit Api(ZxWebViewContainer *view)
        : ZxWebViewAsynJSObject(view, view)
        , sub(new SubHandler(this, this))
    {
    }

    // The name has a dot of its own, so a method such as "common.sub.ping" has to be split into
    // the handler "common.sub" and its slot "ping".
    void initHandlers() override { setHandler("common.sub", sub); }

    SubHandler *sub;
    int calls = 0;

signals:
    // Has the same signature as the slots, so a lookup by name and parameters alone would find it;
    // it must be turned down for being a signal.
    void notASlot(ZxWebViewJSContext &context);

public slots:
    void hello(ZxWebViewJSContext &context)
    {
        // Counted apart from the answer, so that a test can tell a call that was refused from one
        // that ran and was then answered with an error.
        ++calls;
        context.setResult("callstatus", "ok");
    }
};

// Builds the text that a page would send. The id is the same for each call, and handlerCalls
// expects it back as "7". The compact form matters: scriptCoreObjects replaces the exact text
// "args":{} by an array, and spaces or line breaks in the JSON would leave that replacement
// without effect.
QString callText(const QString &method, const QString &origin, const QJsonObject &args = {}, const QString &object = {})
{
    QJsonObject call{{"id", "7"}, {"method", method}, {"args", args}, {"props", QJsonObject()}};
    if (!object.isEmpty())
        call.insert("object", object);
    // A null origin leaves the key out altogether. This differs from the text "null", which is
    // sent as it is and stands for an opaque origin.
    if (!origin.isNull())
        call.insert("origin", origin);
    return QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact));
}

} // namespace

// The page side of the bridge: which calls reach the shell, and which messages reach the page.
class TestWebBridge : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeView> m_view;
    Api *m_api = nullptr;

private slots:
    // Makes Trusted the root server, and thereby the origin whose pages may call; Foreign is named
    // nowhere in the switches.
    void initTestCase() { test::setSwitches({{"Servers", QJsonObject{{"root", Trusted}}}}); }

    void init()
    {
        m_view = std::make_unique<FakeView>();
        m_view->load(QUrl(QString(Trusted) + "/page.html"));
        m_api = new Api(m_view.get());
        m_view->setJsObject(m_api);
        // With all flags set, a refusal in these tests comes from the origin or the name, not from
        // a switched-off part of the bridge. scriptCoreObjects narrows the flags itself at its
        // end.
        m_view->setJsApiFlag(ZxJsApiAll);
    }

    // viewAt is where the view really is, pageOrigin what the call claims. Both have to be
    // trusted: the iframe row fails by the claim, the stale call by the view. The calls column
    // counts hello alone, so it is 0 for the sub-handler's ping although that succeeds.
    void handlerCalls_data()
    {
        QTest::addColumn<QString>("viewAt");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("pageOrigin");
        QTest::addColumn<QJsonObject>("result");
        QTest::addColumn<int>("calls");

        const QJsonObject refused{{"callstatus", "error"}, {"errormsg", "origin not allowed"}};
        const QJsonObject missing{{"callstatus", "error"}, {"errormsg", "method not found"}};
        QTest::newRow("trusted page") << Trusted << "hello" << Trusted << QJsonObject{{"callstatus", "ok"}} << 1;
        QTest::newRow("routed to a sub-handler")
            << Trusted << "common.sub.ping" << Trusted << QJsonObject{{"pong", 2}} << 0;
        QTest::newRow("foreign page") << Foreign << "hello" << Foreign << refused << 0;
        QTest::newRow("foreign iframe in a trusted page") << Trusted << "hello" << Foreign << refused << 0;
        QTest::newRow("page that navigated away, stale call") << Foreign << "hello" << Trusted << refused << 0;
        QTest::newRow("call without an origin") << Trusted << "hello" << QString() << refused << 0;
        QTest::newRow("opaque origin") << Trusted << "hello"
                                       << "null" << refused << 0;
        QTest::newRow("unknown method") << Trusted << "nothing" << Trusted << missing << 0;
        QTest::newRow("unknown handler") << Trusted << "common.none.ping" << Trusted << missing << 0;
        QTest::newRow("a signal is no method") << Trusted << "notASlot" << Trusted << missing << 0;
        // deleteLater is a real slot that Api inherits; if a page could call it, the page could
        // destroy the object that serves it.
        QTest::newRow("nor is a slot of QObject") << Trusted << "deleteLater" << Trusted << missing << 0;
    }

    void handlerCalls()
    {
        QFETCH(QString, viewAt);
        QFETCH(QString, method);
        QFETCH(QString, pageOrigin);
        QFETCH(QJsonObject, result);
        QFETCH(int, calls);

        m_view->load(QUrl(viewAt + "/page.html"));
        // Each row sends n = 1, though ping alone reads it.
        m_view->receiveFromPage(callText(method, pageOrigin, {{"n", 1}}));
        // Refused and unknown calls are answered too, and exactly once, so a page is not left
        // waiting.
        QCOMPARE(m_view->delivered.size(), 1);
        const QJsonObject answer = m_view->delivered.first();
        QCOMPARE(answer.value("id").toString(), "7");
        QCOMPARE(answer.value("result").toObject(), result);
        // The answer names the origin that the view is at, which the page's shim compares with its own.
        QCOMPARE(answer.value("origin").toString(), viewAt);
        QCOMPARE(m_api->calls, calls);
    }

    void badTextsAreDropped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no JSON") << "drov.call(";
        QTest::newRow("an array") << "[1,2]";
        QTest::newRow("a string") << "\"hello\"";
        // 17 * 1024 * 1024 is 17,825,792 characters, above the 16,777,216 of 16 MiB. The call is
        // otherwise valid and trusted, so its size is the one reason to drop it.
        QTest::newRow("over 16 MiB") << callText("hello", Trusted, {{"pad", QString(17 * 1024 * 1024, 'x')}});
    }

    void badTextsAreDropped()
    {
        QFETCH(QString, text);
        // The text is given to the view and then straight to the object, since neither way in may
        // let it through. Unlike a refused call, a text that is dropped gets no answer.
        m_view->receiveFromPage(text);
        m_api->fromJSAsynCall(text);
        QVERIFY(m_view->delivered.isEmpty());
        QCOMPARE(m_api->calls, 0);
    }

    void messagesReachOnlyATrustedPage()
    {
        // The last argument asks for base64, so "a&b" travels as "YSZi" and the message says so in
        // its base64 field.
        m_api->callbackToJS("onDone", "a&b", true);
        QCOMPARE(m_view->delivered.size(), 1);
        QCOMPARE(m_view->delivered[0], (QJsonObject{{"origin", Trusted},
                                                    {"callback", "onDone"},
                                                    {"text", QString("a&b").toUtf8().toBase64().data()},
                                                    {"base64", true}}));
        m_api->eventHandler()->addEventListener("onloginchanged", "onLogin", false);
        QVERIFY(m_api->fireEvent("onloginchanged", "logined=true"));
        QCOMPARE(m_view->delivered.size(), 2);
        QCOMPARE(m_api->stateValue(), 0u);

        // From here on the view is at a foreign page. The callback is dropped silently, while
        // fireEvent reports the failure by false and stateValue goes from 0 to 1; the delivered
        // count stays at 2.
        m_view->load(QUrl(QString(Foreign) + "/"));
        m_api->callbackToJS("onDone", "secret");
        QVERIFY(!m_api->fireEvent("onloginchanged", "logined=true"));
        QCOMPARE(m_view->delivered.size(), 2);
        QCOMPARE(m_api->stateValue(), 1u);
    }

    void aGlobalListenerAddedTwiceIsCalledOnce()
    {
        // The listener is added through the object's own handler, but passing true makes it known
        // to the global one, which fires it below. The second adding must not count: one event
        // gives one message, and one removal leaves no listener.
        for (int i = 0; i < 2; ++i)
            m_api->eventHandler()->addEventListener("skinChanged", "onSkin", true);
        QVERIFY(m_api->globalEventHandler()->fireEvent("skinChanged", "dark"));
        QCOMPARE(m_view->delivered.size(), 1);
        m_api->eventHandler()->removeEventListener("skinChanged", "onSkin");
        QVERIFY(!m_api->globalEventHandler()->hasListener("skinChanged"));
    }

    void aKeptCallIsAnsweredOnlyWhileTrusted()
    {
        m_view->receiveFromPage(callText("common.sub.later", Trusted));
        QVERIFY(m_view->delivered.isEmpty());
        // The result is filled in after the slot has returned, on the copy that SubHandler holds;
        // publishResult then sends it.
        m_api->sub->kept.setResult("value", 1);
        m_api->publishResult(m_api->sub->kept);
        QCOMPARE(m_view->delivered.size(), 1);
        QCOMPARE(m_view->delivered[0].value("result").toObject(), QJsonObject({{"value", 1}}));

        m_view->load(QUrl(QString(Foreign) + "/"));
        // Trust is checked again when the answer is published, not just when the call came in, so
        // the same context yields nothing more once the view has moved.
        m_api->publishResult(m_api->sub->kept);
        QCOMPARE(m_view->delivered.size(), 1);
    }

    void scriptCoreObjects()
    {
        IZALJSCore *core = dozovov::GetZALJSCore();
        ZJSVariant kept;
        ZJSObjectDescription object;
        object.name = "Probe";
        object.properties = {{"DrovName", "probe"}};
        object.methods.insert(
            "echo", [](const JSContextEnv &, const std::vector<ZJSVariant> &args, ZJSVariant &result, ZJSVariant &) {
                // The expected answer below shows the mapping: StatusTrue arrives as status -1
                // with code 0, and the first argument comes back as value.
                ZJSApiUtil::setRetVal(result, ZJSApiUtil::StatusTrue, "echoed", args.empty() ? ZJSVariant() : args[0]);
                return true;
            });
        // Returning false with error filled in makes the text the answer's error; returning true
        // stores the page's function for the calls further down.
        object.methods.insert("later", [&kept](const JSContextEnv &, const std::vector<ZJSVariant> &args, ZJSVariant &,
                                               ZJSVariant &error) {
            if (args.empty()) {
                error = ZJSApiUtil::stringValue("no callback");
                return false;
            }
            kept = args[0];
            return true;
        });
        core->registerObject(object);
        QCOMPARE(core->objectsForPage().value("Probe").toObject().value("DrovName").toString(), "probe");

        // Script objects take their arguments as an array, whereas callText writes an object,
        // hence the replacement in the finished text.
        m_view->receiveFromPage(callText("echo", Trusted, {}, "Probe").replace("\"args\":{}", "\"args\":[\"x\"]"));
        QCOMPARE(m_view->delivered.takeFirst().value("result").toObject(),
                 (QJsonObject{
                     {"code", 0}, {"status", -1}, {"message", "echoed"}, {"value", "x"}, {"error", QJsonValue::Null}}));

        m_view->receiveFromPage(callText("later", Trusted, {}, "Probe").replace("\"args\":{}", "\"args\":[]"));
        QCOMPARE(m_view->delivered.takeFirst().value("result").toObject().value("error").toString(), "no callback");

        m_view->receiveFromPage(
            callText("later", Trusted, {}, "Probe").replace("\"args\":{}", "\"args\":[{\"$drovFn\":3}]"));
        // Drops the answer to the call of later itself, so that the next message is the one from
        // invoking the function.
        m_view->delivered.clear();
        // The page's function was sent as {"$drovFn":3}; invoking it sends that number back as fn
        // together with the arguments, and the page finds its function by it.
        QVERIFY(core->functionInvoker()->invokeFunction({m_view->browserId(), -1}, kept,
                                                        {ZJSApiUtil::stringValue("done")}, 1, 0, 0));
        QCOMPARE(m_view->delivered.takeFirst(),
                 (QJsonObject{{"origin", Trusted}, {"fn", 3}, {"args", QJsonArray{"done"}}}));
        // A function goes back to no other page.
        FakeView other;
        // The other view is at a trusted page as well, so the refusal rests on the browser's id
        // and not on the origin.
        other.load(QUrl(QString(Trusted) + "/"));
        QVERIFY(!core->functionInvoker()->invokeFunction({other.browserId(), -1}, kept, {}, 1, 0, 0));

        ZJSVariant error;
        IZJSApiEvent *events = core->apiEvent("Probe");
        QCOMPARE(events->addListener("tick", m_view->browserId(), kept, error), ZScriptResult::Ok);
        // The same ownership rule holds for listeners: the function came from m_view, so adding it
        // for another browser is a type mismatch, and the event below gives one message.
        QCOMPARE(events->addListener("tick", other.browserId(), kept, error), ZScriptResult::TypeMismatch);
        events->dispatchEvent("tick", {}, {ZJSApiUtil::stringValue("1")});
        QCOMPARE(m_view->delivered.size(), 1);

        m_view->load(QUrl(QString(Foreign) + "/"));
        events->dispatchEvent("tick", {}, {});
        QCOMPARE(m_view->delivered.size(), 1);
        m_view->receiveFromPage(callText("echo", Foreign, {}, "Probe"));
        QCOMPARE(m_view->delivered.takeLast().value("result").toObject(), ZJSApiUtil::refusedAnswer());

        m_view->load(QUrl(QString(Trusted) + "/"));
        // Even a trusted page is told "unknown object" when the flags leave script objects out.
        m_view->setJsApiFlag(ZxJsApiHandlerObject);
        m_view->receiveFromPage(callText("echo", Trusted, {}, "Probe"));
        QCOMPARE(m_view->delivered.takeLast().value("result").toObject().value("error").toString(), "unknown object");
    }
};

DROV_GUI_TEST_MAIN(TestWebBridge)
#include "tst_webbridge.moc"
