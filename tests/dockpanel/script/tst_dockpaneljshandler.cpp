/*
 * Calls the "common.dockPanel." script methods from a page's view and compares their JSON answers,
 * then checks which pages hear the dock events. Two main windows are made once and shared by the
 * cases; a case builds its page, view and script object with PageInWindow and deletes the page at
 * its end. Events go straight into a window's utility through sendDockEvent, and what the script
 * listeners received is read back from the view with textsFor. Cases clear the view's delivered
 * list before a step whose deliveries they count.
 */
#include "dockpageview.h"
#include "dockpanel/script/zdrovclouddocsdockpaneljshandler.h"
#include "dockpanel/script/zdrovcommonjsapi.h"
#include "dockpanel/utility/idrovdockpaneleventhandler.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <memory>

namespace {

using test::DockPageView;
using test::sendDockEvent;
using ZDrovPanel::DockEvent;

constexpr char Prefix[] = "common.dockPanel.";
constexpr char VisibilityEvent[] = "event.dockPanel.dockContainerVisibilityChanged";

// A page of a window that holds a web view.
class WebPage : public ZDrovPage
{
public:
    explicit WebPage(QWidget *parent)
        : ZDrovPage(parent)
    {
    }

    WidgetType type() const override { return pageBrowser; }
    QString getPageTitle() const override { return {}; }
};

// A page's view in a window, with the common script object.
struct PageInWindow
{
    explicit PageInWindow(QWidget *parent)
        : page(new WebPage(parent))
        , view(new DockPageView(test::Trusted, page))
        , api(new ZDrovCommonJSAPI(view))
    {
        // Joined in the body because api is itself built from view, so neither constructor could
        // be given the other.
        view->setJsObject(api);
    }

    // The origin travels with each call, so one page can be asked as a trusted and as a foreign
    // caller without loading another address.
    QJsonObject call(const QString &method, const QJsonObject &args = {}, const QString &origin = test::Trusted)
    {
        return view->handlerCall(Prefix + method, args, origin);
    }

    // Members are initialised in this order, and it matters: view is built on page, and api on
    // view. The struct has no destructor that frees them; the cases delete page when they are
    // done.
    WebPage *page;
    DockPageView *view;
    ZDrovCommonJSAPI *api;
};

ZDrovPanel::CustomDockContainerVisibleEvent containerShown()
{
    ZDrovPanel::CustomDockContainerVisibleEvent event;
    event.type = DockEvent::DockContainerVisibilityChanged;
    event.visible = true;
    return event;
}

// Gives exactly two members. The visibility queries that also carry "result": false when they fail
// have their answers written out in the rows instead.
QJsonObject error(const QString &text)
{
    return {{"callstatus", "error"}, {"errormsg", text}};
}

} // namespace

// The dock methods of the handler object "common.dockPanel", as pages in windows and outside them call them.
class TestDockPanelJsHandler : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZDrovMainWindow> m_first;
    std::unique_ptr<ZDrovMainWindow> m_second;

private slots:
    void initTestCase()
    {
        test::setSwitches({{"Servers", QJsonObject{{"root", test::Trusted}}}});
        m_first = std::make_unique<ZDrovMainWindow>();
        m_second = std::make_unique<ZDrovMainWindow>();
    }

    void cleanupTestCase()
    {
        // Destroys the windows right after the last test function instead of leaving them to the
        // destructor of the test object.
        m_first.reset();
        m_second.reset();
    }

    void answers_data()
    {
        QTest::addColumn<bool>("inWindow");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QJsonObject>("args");
        QTest::addColumn<QJsonObject>("result");
        const QJsonObject cowork{{"panelId", "dockpanel_cowork"}};
        const QJsonObject noUtil = error("dockUtil is nullptr");
        QTest::newRow("container, no window")
            << false << "isDockContainerVisible" << QJsonObject()
            << QJsonObject{{"callstatus", "error"}, {"errormsg", "dockUtil is nullptr"}, {"result", false}};
        QTest::newRow("container") << true << "isDockContainerVisible" << QJsonObject()
                                   << QJsonObject{{"callstatus", "ok"}, {"result", false}};
        QTest::newRow("panel, no arguments")
            << true << "isDockPanelVisible" << QJsonObject()
            << QJsonObject{{"callstatus", "error"}, {"errormsg", "arg is empty"}, {"result", false}};
        QTest::newRow("panel, no id") << true << "isDockPanelVisible" << QJsonObject{{"panelId", ""}}
                                      << QJsonObject{{"callstatus", "error"},
                                                     {"errormsg", "panelId is empty"},
                                                     {"result", false}};
        QTest::newRow("panel, no window")
            << false << "isDockPanelVisible" << cowork
            << QJsonObject{{"callstatus", "error"}, {"errormsg", "dockUtil is nullptr"}, {"result", false}};
        QTest::newRow("panel") << true << "isDockPanelVisible" << cowork
                               << QJsonObject{{"callstatus", "ok"}, {"result", false}};
        // Both the window and the arguments are missing here, and the window's error is the one
        // expected, so that check comes first. With a window, the next row gets as far as "arg is
        // empty".
        QTest::newRow("entry, no window") << false << "isDockPanelEntryVisible" << QJsonObject() << noUtil;
        QTest::newRow("entry, no arguments")
            << true << "isDockPanelEntryVisible" << QJsonObject() << error("arg is empty");
        QTest::newRow("entry") << true << "isDockPanelEntryVisible" << cowork
                               << QJsonObject{{"callstatus", "ok"}, {"result", false}};
        // The arguments hold no "visible", which counts as false. The panel is hidden already, so
        // the request changes nothing and is answered as an error with "visible: 0".
        QTest::newRow("hide a hidden panel")
            << true << "setDockPanelVisible" << cowork << error("panel visible status is not change, visible: 0");
        QTest::newRow("show, no window") << false << "setDockPanelVisible"
                                         << QJsonObject{{"panelId", "dockpanel_cowork"}, {"visible", true}} << noUtil;
        // All rows share m_first, and this one asks it to show the panel. The rows that expect
        // false for that panel stand before it.
        QTest::newRow("show") << true << "setDockPanelVisible"
                              << QJsonObject{{"panelId", "dockpanel_cowork"}, {"visible", true}}
                              << QJsonObject{{"callstatus", "ok"}};
        QTest::newRow("message, no window")
            << false << "notifyDockContainerMsg" << QJsonObject{{"cmd", "c"}} << QJsonObject();
        QTest::newRow("message, no arguments") << true << "notifyDockContainerMsg" << QJsonObject() << QJsonObject();
        // This method answers in its own form, "success" and "errorMsg", with the cmd "c" as the
        // error text. Without a window or arguments it gives an empty object.
        QTest::newRow("message not delivered")
            << true << "notifyDockContainerMsg" << QJsonObject{{"cmd", "c"}, {"source", "s"}}
            << QJsonObject{{"success", false}, {"errorMsg", "c"}};
    }

    void answers()
    {
        QFETCH(bool, inWindow);
        QFETCH(QString, method);
        QFETCH(QJsonObject, args);
        QFETCH(QJsonObject, result);
        // A plain widget as parent makes the page one without a main window. Declared before page,
        // it is still alive when page.page is deleted.
        QWidget outside;
        PageInWindow page(inWindow ? static_cast<QWidget *>(m_first.get()) : &outside);
        QCOMPARE(page.call(method, args), result);
        // The refusal replaces whatever the method would have answered, even the empty object of
        // the message rows.
        QCOMPARE(page.call(method, args, test::Foreign), error("origin not allowed"));
        delete page.page;
    }

    // The page hears its window's container shown, and after a move, that of the window it moved to.
    void followsThePageIntoAnotherWindow()
    {
        PageInWindow page(m_first.get());
        QCOMPARE(page.call("isDockContainerVisible").value("callstatus").toString(), "ok");
        page.view->handlerCall("addEventListener", {{"event", VisibilityEvent}, {"callback", "onShown"}});
        ZDrovDockPanelUtility *first = m_first->getDockPanelUtility();
        ZDrovDockPanelUtility *second = m_second->getDockPanelUtility();
        page.view->delivered.clear();
        sendDockEvent(first, DockEvent::DockContainerVisibilityChanged, containerShown());
        QCOMPARE(page.view->textsFor("onShown"), QStringList{"{\"visible\":true}"});

        // A move of another page changes nothing.
        WebPage other(m_first.get());
        // The explicit QObject * makes the variant hold that pointer type and not WebPage *. The
        // page other lives on the stack, so it leaves m_first when the function returns, before
        // the window could delete it as a child.
        first->notifyRelativeDockUtilChanged(second, {{"page", QVariant::fromValue<QObject *>(&other)}});
        first->notifyRelativeDockUtilChanged(second, {});
        page.view->delivered.clear();
        // Sent to the second window on purpose: had either announcement above moved the listener,
        // the page would hear this.
        sendDockEvent(second, DockEvent::DockContainerVisibilityChanged, containerShown());
        QVERIFY(page.view->textsFor("onShown").isEmpty());

        page.page->setParent(m_second.get());
        // The page has its new parent by now; the utility of the window it left makes the
        // announcement and passes the new window's utility.
        first->notifyRelativeDockUtilChanged(second, {{"page", QVariant::fromValue<QObject *>(page.page)}});
        sendDockEvent(first, DockEvent::DockContainerVisibilityChanged, containerShown());
        QVERIFY(page.view->textsFor("onShown").isEmpty());
        sendDockEvent(second, DockEvent::DockContainerVisibilityChanged, containerShown());
        // The list was last cleared before the move, so one text covers both events: none from the
        // first window, one from the second.
        QCOMPARE(page.view->textsFor("onShown").size(), 1);
        // The move announced again by the new window's utility keeps one registration.
        second->notifyRelativeDockUtilChanged(second, {{"page", QVariant::fromValue<QObject *>(page.page)}});
        page.view->delivered.clear();
        sendDockEvent(second, DockEvent::DockContainerVisibilityChanged, containerShown());
        // A double registration would show up here as two texts for one event.
        QCOMPARE(page.view->textsFor("onShown").size(), 1);

        delete page.page;
        // Deleting the page must take its handler out of both windows. The lists have to be wholly
        // empty, so a handler left behind by another case would fail this too.
        QVERIFY(first->eventHandlers(DockEvent::DockContainerVisibilityChanged).isEmpty());
        QVERIFY(second->eventHandlers(DockEvent::DockContainerVisibilityChanged).isEmpty());
    }

    void cloudDocumentTypes_data()
    {
        QTest::addColumn<QString>("fileType");
        QTest::addColumn<bool>("supported");
        QTest::newRow("MO") << "MO" << true;
        QTest::newRow("W") << "W" << true;
        // Letter case does not decide: "W" is supported here, and cloudNotifications gets its
        // notifications with "w".
        QTest::newRow("k") << "k" << true;
        QTest::newRow("docx") << "docx" << false;
        QTest::newRow("empty") << "" << false;
    }

    void cloudDocumentTypes()
    {
        QFETCH(QString, fileType);
        QFETCH(bool, supported);
        PageInWindow page(m_first.get());
        auto *handler = new ZDrovCloudDocsDockPanelJsHandler(page.page, page.api);
        handler->updateWebFileInfo({{"fileId", "9"}, {"fileType", fileType}});
        const ZDrovDockPanelUtility *utility = m_first->getDockPanelUtility();
        // The file type decides for the three events together: a supported one registers the
        // handler for each of them, another one for none.
        for (DockEvent event :
             {DockEvent::WebViewNotification, DockEvent::DockOmbrelNotification, DockEvent::DockCoworkNotification})
            QCOMPARE(utility->eventHandlers(event).contains(handler), supported);
        // Holds for the unsupported types too: the page gets the id even when no event is
        // registered.
        QCOMPARE(page.page->property("File_ID").toString(), "9");
        delete page.page;
        QVERIFY(utility->eventHandlers(DockEvent::DockCoworkNotification).isEmpty());
    }

    // A panel's notification reaches the page of the document and of the handler that it names, and no other.
    void cloudNotifications()
    {
        PageInWindow page(m_first.get());
        auto *handler = new ZDrovCloudDocsDockPanelJsHandler(page.page, page.api);
        handler->updateWebFileInfo({{"fileId", "9"}, {"fileType", "w"}});
        // Each event name doubles as its callback name, so textsFor(event) finds what was
        // delivered for that event.
        for (const char *event :
             {"event.zdrovbrowser.notifyWebViewDockCowork", "event.zdrovbrowser.notifyWebViewDockOmbrel",
              "event.zdrovbrowser.notifyWebViewDockMsg"})
            page.view->handlerCall("addEventListener", {{"event", event}, {"callback", event}});
        ZDrovDockPanelUtility *utility = m_first->getDockPanelUtility();

        const auto notify = [&](DockEvent type, const QString &fileId, const QString &nativeId) {
            ZDrovPanel::CustomWebMsgEvent message;
            message.type = type;
            message.strId = fileId;
            message.extraParam = {{"nativeId", nativeId}, {"source", "cowork"}, {"data", "d"}};
            page.view->delivered.clear();
            sendDockEvent(utility, type, message);
        };
        notify(DockEvent::DockCoworkNotification, "9", handler->nativeId());
        // The native id only picks the handler and is left out of the text. The keys come sorted,
        // as QJsonObject keeps them, so "data" stands before "source".
        QCOMPARE(page.view->textsFor("event.zdrovbrowser.notifyWebViewDockCowork"),
                 QStringList{"{\"data\":\"d\",\"source\":\"cowork\"}"});
        notify(DockEvent::DockOmbrelNotification, "9", "1234");
        QVERIFY(page.view->delivered.isEmpty());
        notify(DockEvent::DockOmbrelNotification, "8", handler->nativeId());
        QVERIFY(page.view->delivered.isEmpty());
        // An empty file id matches no document; it does not stand for all of them.
        notify(DockEvent::DockOmbrelNotification, "", handler->nativeId());
        QVERIFY(page.view->delivered.isEmpty());
        // A message notification needs no native id.
        notify(DockEvent::WebViewNotification, "9", "1234");
        QCOMPARE(page.view->textsFor("event.zdrovbrowser.notifyWebViewDockMsg").size(), 1);
        // A page that has left for a foreign origin hears nothing.
        page.view->load(QUrl(QString(test::Foreign) + "/x"));
        // Same file and native id as in the first notification, which arrived. The listener was
        // never removed, so the origin counts at delivery and not only when listening starts.
        notify(DockEvent::DockCoworkNotification, "9", handler->nativeId());
        QVERIFY(page.view->delivered.isEmpty());
        delete page.page;
    }
};

// Q_OBJECT is used in a .cpp here, so the moc output has to be included below; without it the
// class's meta-object code is missing at link time.
DROV_APP_TEST_MAIN(TestDockPanelJsHandler, test::ShellApplication)
#include "tst_dockpaneljshandler.moc"
