/*
 * Calls the script methods of web dock panels through the script core and checks the code, status,
 * value and error of the answers; a few checks ask the singleton handle directly. A view belongs
 * to a window for the handle only once addDockWebPanelWidget has recorded its browser id, and the
 * handle then finds the window by that id. In the other direction, an event sent into a window's
 * utility names browser ids and arrives as function calls in the views. Handle and windows are
 * shared by the cases, so a case that records ids removes them at its end.
 */
#include "dockpageview.h"
#include "dockpanel/script/zdrovwebdockpaneljseventobj.h"
#include "dockpanel/script/zdrovwebdockpaneljshandle.h"
#include "dockpanel/utility/idrovdockpaneleventhandler.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/script/zjsapiutil.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/opener.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpages.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <memory>

namespace {

using test::DockPageView;
using test::sendDockEvent;
using ZDrovPanel::DockEvent;

// Builds the entry by which an event names its pages. The ids are text, as in {"browserIdList":
// ["12", "-1"]}, so callers convert their numbers first.
QVariantMap idList(const QStringList &ids)
{
    return {{"browserIdList", ids}};
}

QString base64(const QString &text)
{
    // Encodes the UTF-8 bytes with the standard alphabet and padding: "a" becomes "YQ==". Values
    // in the links can therefore end in "=".
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// Whether \a page is a browser that shows an address.
bool showsAnAddress(ZDrovPage *page)
{
    // The cast gives null for a missing sub page or one of another kind, so both count as showing
    // nothing yet.
    const auto *browser = qobject_cast<ZDrovBrowserSubPage *>(page->subPages()->currentSubPage());
    // A browser can be there before it has an address, so callers poll this with QTRY_VERIFY
    // instead of asking once.
    return browser && !browser->getBrowserUrl().isEmpty();
}

} // namespace

// The dock methods of pages in web dock panels, called through the script core as the pages call them.
class TestWebDockPanelJsHandle : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZDrovMainWindow> m_first;
    std::unique_ptr<ZDrovMainWindow> m_second;

private slots:
    void initTestCase()
    {
        test::setSwitches({{"Servers", QJsonObject{{"root", test::Trusted}}}});
        ZDrovWebDockPanelJsHandle *handle = ZDrovWebDockPanelJsHandle::instance();
        QVERIFY(handle);
        QCOMPARE(ZDrovWebDockPanelJsHandle::instance(), handle);

        // Until the script object hands over its event registry, nobody can listen.
        ZJSVariant result;
        ZJSVariant error;
        // Has to run before registerObject() below, which supplies the event registry; after it
        // these two errors could no longer be seen. The two methods word the missing registry
        // differently.
        QCOMPARE(handle->addTabChangeListener(nullptr, 1, {}, result, error), 1);
        QCOMPARE(error.text().value_or(QString()), "m_webPanelJsObjApiEvent obj is nullptr");
        QCOMPARE(handle->removeContainerVisibilityChangeListener(nullptr, 1, {}, result, error), 1);
        QCOMPARE(error.text().value_or(QString()), "GetApiEvent obj is nullptr");

        QVERIFY(ZDrovWebDockPanelJsEventObj::registerObject());
        // Made after the handle, so the handle cannot have picked up either window when it was
        // created.
        m_first = std::make_unique<ZDrovMainWindow>();
        m_second = std::make_unique<ZDrovMainWindow>();
    }

    void cleanupTestCase()
    {
        m_first.reset();
        m_second.reset();
    }

    void methodsOfAPageWithoutAWindow_data()
    {
        // Arguments are a positional list, as a script call passes them; most methods here read an
        // object from the first place.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QJsonArray>("args");
        QTest::addColumn<QString>("error");
        const QJsonObject message{{"cmd", "c"}, {"source", "s"}, {"param", QJsonObject{{"a", 1}}}};
        QTest::newRow("isDockPanelVisible")
            << "isDockPanelVisible" << QJsonArray() << "isDockPanelVisible::getRelativeDrovMainWindow is nullptr";
        QTest::newRow("setDockPanelVisible") << "setDockPanelVisible" << QJsonArray{QJsonObject{{"visible", true}}}
                                             << "setDockPanelVisible::getRelativeDrovMainWindow is nullptr";
        // The number 5 is not an object and counts as an empty one. The page has no window either,
        // so the argument check comes before the search for the window.
        QTest::newRow("setDockPanelVisible, no object")
            << "setDockPanelVisible" << QJsonArray{5} << "setDockPanelVisible::argMap is empty";
        QTest::newRow("notifyDockPanelMessage") << "notifyDockPanelMessage" << QJsonArray{message}
                                                << "notifyDockPanelMessage::getRelativeDrovMainWindow is nullptr";
        QTest::newRow("notifyDockPanelMessage, empty")
            << "notifyDockPanelMessage" << QJsonArray{QJsonObject()} << "notifyDockPanelMessage::argMap is empty";
        QTest::newRow("pageReady") << "pageReady" << QJsonArray() << "No relative main window.";
        QTest::newRow("showErrorPage") << "showErrorPage" << QJsonArray{QJsonObject{{"message", "m"}}}
                                       << "No relative main window.";
        QTest::newRow("showErrorPage, empty")
            << "showErrorPage" << QJsonArray() << "notifyDockPanelMessage::argMap is empty";
        QTest::newRow("setDockPanelWidth")
            << "setDockPanelWidth" << QJsonArray{QJsonObject{{"width", 400}}} << "No relative main window.";
        QTest::newRow("setDockPanelWidth, empty")
            << "setDockPanelWidth" << QJsonArray{QJsonObject()} << "notifyDockPanelMessage::argMap is empty";
    }

    void methodsOfAPageWithoutAWindow()
    {
        QFETCH(QString, method);
        QFETCH(QJsonArray, args);
        QFETCH(QString, error);
        // A window exists, but no panel recorded this page.
        DockPageView view(test::Trusted, m_first.get());
        const QJsonObject answer = view.call(method, args);
        QCOMPARE(answer.value("code").toInt(), 1);
        QCOMPARE(answer.value("error").toString(), error);
        // Rows with empty arguments get the same refusal, so the origin is checked before the
        // arguments.
        QCOMPARE(view.call(method, args, test::Foreign), ZJSApiUtil::refusedAnswer());
    }

    void activePageInfoAlwaysGivesItsObject()
    {
        DockPageView view(test::Trusted);
        const QJsonObject answer = view.call("getActivePageInfo", {});
        QCOMPARE(answer.value("code").toInt(), 1);
        QCOMPARE(answer.value("error").toString(), "getActivePageInfo::getRelativeDrovMainWindow is nullptr");
        // The value comes along with the error, so a script can read activePageInfo without
        // looking at the code first.
        QCOMPARE(answer.value("value").toObject(), (QJsonObject{{"activePageInfo", ""}}));
    }

    void incompleteMessagesAreRefused_data()
    {
        QTest::addColumn<QJsonObject>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("no source") << QJsonObject{{"cmd", "c"}, {"param", QJsonObject{{"a", 1}}}}
                                   << "notifyDockPanelMessage::cmd or source is empty";
        // The text repeats cmd and source, which have passed their own check by then; param is
        // looked at last.
        QTest::newRow("no param") << QJsonObject{{"cmd", "c"}, {"source", "s"}}
                                  << "notifyDockPanelMessage::cmd: c, source: s param is empty";
    }

    void incompleteMessagesAreRefused()
    {
        QFETCH(QJsonObject, message);
        QFETCH(QString, text);
        // This view has no window, yet the expected text is about the message. A message is
        // therefore checked for completeness before the window is looked up.
        DockPageView view(test::Trusted);
        const QJsonObject answer = view.call("notifyDockPanelMessage", {message});
        QCOMPARE(answer.value("code").toInt(), 1);
        QCOMPARE(answer.value("status").toInt(), 0);
        // These refusals put their text in "message", while those of methodsOfAPageWithoutAWindow
        // are read from "error".
        QCOMPARE(answer.value("message").toString(), text);
    }

    void answersThatNeedNoWindow()
    {
        DockPageView view(test::Trusted);
        QJsonObject answer = view.call("getVersion", {});
        QCOMPARE(answer.value("code").toInt(), 0);
        // Status is -1 although the call succeeded, as it is for a successful navigateUrl; code
        // tells success from failure.
        QCOMPARE(answer.value("status").toInt(), -1);
        QCOMPARE(answer.value("value").toObject(), (QJsonObject{{"version", "1.0"}}));
        answer = view.call("retrieveAiStatus", {});
        QCOMPARE(answer.value("code").toInt(), 0);
        QCOMPARE(answer.value("value").toObject(), (QJsonObject{{"inAiPreviewMode", false}, {"inAiState", false}}));
    }

    void aRecordedPageReachesItsWindow()
    {
        ZDrovWebDockPanelJsHandle *handle = ZDrovWebDockPanelJsHandle::instance();
        DockPageView view(test::Trusted, m_first.get());
        DockPageView other(test::Trusted, m_second.get());
        const int id = view.browserId();
        ZDrovDockPanelUtility::addDockWebPanelWidget(id, &view);
        // A second widget for a recorded id is refused.
        handle->addWebBrowserWidget(id, &other);
        QCOMPARE(handle->webBrowserWidget(id), QPointer<QWidget>(&view));
        // Had the second widget replaced the first, the id would lead to m_second, the parent of
        // other.
        QCOMPARE(handle->getRelativeDrovMainWindow(id), m_first.get());

        QCOMPARE(view.call("pageReady", {}).value("code").toInt(), 0);
        // The object has no width but is not empty, so it passes the argument check and the call
        // still succeeds.
        QCOMPARE(view.call("setDockPanelWidth", {QJsonObject{{"x", 1}}}).value("code").toInt(), 0);
        // The window's utility knows no panel of this page.
        QCOMPARE(view.call("isDockPanelVisible", {}).value("error").toString(),
                 QString("setDockPanelVisible::panelId is empty, nBrowserId: %1").arg(id));
        const QJsonObject message{{"cmd", "c"}, {"source", "s"}, {"param", QJsonObject{{"a", 1}}}};
        const QJsonObject answer = view.call("notifyDockPanelMessage", {message});
        QCOMPARE(answer.value("code").toInt(), 0);
        // A refused message has status 0 as well, as incompleteMessagesAreRefused shows, so code
        // has to be compared too.
        QCOMPARE(answer.value("status").toInt(), 0);

        ZDrovDockPanelUtility::removeDockWebPanelWidget(id);
        // The id is gone already, and removing it again answers false.
        QVERIFY(!handle->removeWebBrowserWidget(id));
        // The view is still a child of m_first, but without its record it is back to having no
        // window.
        QCOMPARE(view.call("pageReady", {}).value("error").toString(), "No relative main window.");
    }

    // Each window's events reach the listening pages of that window alone, whichever window was current when the
    // handle was made.
    void eventsReachTheListenersOfTheirWindow()
    {
        DockPageView first(test::Trusted, m_first.get());
        DockPageView second(test::Trusted, m_second.get());
        DockPageView another(test::Trusted, m_second.get());
        for (DockPageView *view : {&first, &second, &another}) {
            // Recorded before it listens: the handle registers with the utility of the page's
            // window, and it finds that window through the id.
            ZDrovDockPanelUtility::addDockWebPanelWidget(view->browserId(), view);
            // The number 3 comes back as "fn" in the recorded calls, and 4 stands for the tab
            // listener below, so a check can tell which of a page's two functions ran.
            QCOMPARE(view->call("addContainerVisibilityChangeListener", {test::pageFunction(3)}).value("code").toInt(),
                     0);
            QCOMPARE(view->call("addTabChangeListener", {test::pageFunction(4)}).value("code").toInt(), 0);
        }
        // Two pages of one window register the handle with it once.
        for (DockEvent event : {DockEvent::CurrentTabChanged, DockEvent::DockContainerVisibilityChanged}) {
            QCOMPARE(m_first->getDockPanelUtility()->eventHandlers(event).size(), 1);
            QCOMPARE(m_second->getDockPanelUtility()->eventHandlers(event).size(), 1);
        }

        const QString firstId = QString::number(first.browserId());
        const QString secondId = QString::number(second.browserId());
        ZDrovPanel::CustomDockContainerVisibleEvent visible;
        visible.type = DockEvent::DockContainerVisibilityChanged;
        visible.visible = true;
        // Sent through the second window, this list tests both conditions at once. The first page
        // is named but lives in the other window, another lives in the right window but is not
        // named, and -1 is no page's id. Only second meets both and is called.
        visible.extraParam = idList({firstId, "-1", secondId});
        sendDockEvent(m_second->getDockPanelUtility(), DockEvent::DockContainerVisibilityChanged, visible);
        QVERIFY(first.functionCalls().isEmpty());
        QVERIFY(another.functionCalls().isEmpty());
        QCOMPARE(second.functionCalls().size(), 1);
        QCOMPARE(second.functionCalls()[0].value("fn").toInt(), 3);
        QCOMPARE(second.functionCalls()[0].value("args").toArray(), QJsonArray{true});

        second.delivered.clear();
        ZDrovPanel::CustomPageEvent tab;
        tab.type = DockEvent::CurrentTabChanged;
        tab.shared = true;
        tab.extraParam = idList({firstId, secondId});
        // Inserted after the assignment above, which replaces the whole map.
        tab.extraParam.insert("fileId", "f1");
        // An address's escapes in the event stay as they are in the log line.
        tab.extraParam.insert("url", "https://a.b/x%2Fy%1");
        sendDockEvent(m_first->getDockPanelUtility(), DockEvent::CurrentTabChanged, tab);
        QVERIFY(second.functionCalls().isEmpty());
        QCOMPARE(first.functionCalls().size(), 1);
        // One arg() call with both values fills the markers in a single pass and does not search
        // the inserted text, so the url keeps its %2F and %1. A further arg() on the result would
        // take that %1 for a marker.
        QVERIFY(
            test::logText().contains(QString("ZDrovWebDockPanelJsHandle::handleEvent: eventType: currentTabChanged, "
                                             "browserId: %1, eventInfo: %2, hr: 0...")
                                         .arg(firstId, JsonHelper::convertVariantToString(tab.extraParam))));
        // This line stems from the visibility event sent earlier, which the log still holds; true
        // is written as 1.
        QVERIFY(test::logText().contains(QString("ZDrovWebDockPanelJsHandle::handleEvent: eventType: "
                                                 "dockContainerVisibilityChanged, browserId: %1, visible: 1, hr: 0...")
                                             .arg(secondId)));
        const QJsonObject payload = first.functionCalls()[0].value("args").toArray().at(0).toObject();
        // The event carries fileId only inside extraParam, and the payload gives it at the top
        // level. The id list is read from the nested extraParam.
        QCOMPARE(payload.value("fileId").toString(), "f1");
        QCOMPARE(payload.value("shared").toBool(), true);
        QCOMPARE(payload.value("extraParam").toObject().value("browserIdList").toArray(),
                 (QJsonArray{firstId, secondId}));

        // A page that has left for a foreign origin hears nothing; one that stopped listening neither.
        first.delivered.clear();
        first.load(QUrl(QString(test::Foreign) + "/x"));
        // The same event reached this page a moment ago and its listener is still registered, so
        // the origin is checked again at delivery.
        sendDockEvent(m_first->getDockPanelUtility(), DockEvent::CurrentTabChanged, tab);
        QVERIFY(first.delivered.isEmpty());
        // The listener is removed by the function number it was added with.
        QCOMPARE(second.call("removeTabChangeListener", {test::pageFunction(4)}).value("code").toInt(), 0);
        tab.extraParam = idList({secondId});
        // The page is named and the window is its own, so only the removed listener can keep it
        // silent.
        sendDockEvent(m_second->getDockPanelUtility(), DockEvent::CurrentTabChanged, tab);
        QVERIFY(second.functionCalls().isEmpty());

        for (DockPageView *view : {&first, &second, &another})
            ZDrovDockPanelUtility::removeDockWebPanelWidget(view->browserId());
    }

    void pluginBrowserAddresses_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address");
        // The address is encoded twice. Its 26 bytes become 36 characters, which follow the 30
        // characters up to the "?"; these 66 become the 88 characters of cmd. The extraction has
        // to undo both steps.
        const QString command = "/drovane plugin://pageBrowser?" + base64("https://docs.example.org/a");
        QTest::newRow("cmd") << "duzevad://type=open&cmd=" + base64(command) << "https://docs.example.org/a";
        // Scheme and key may be in capitals, but the encoded value is case-sensitive and stays as
        // it is. The added "/" is itself a base64 character, so it has to be dropped before
        // decoding.
        QTest::newRow("any case, slash added") << "DUZEVAD://CMD=" + base64(command) + "/"
                                               << "https://docs.example.org/a";
        // The value decodes well, but the command inside is not the one that opens a browser page,
        // so no address results.
        QTest::newRow("another command") << "duzevad://cmd=" + base64("/drovane x") << "";
        QTest::newRow("no cmd") << "duzevad://type=open&x=" + base64(command) << "";
        QTest::newRow("empty value") << "duzevad://cmd="
                                     << "";
        QTest::newRow("another scheme") << "clouddoc://cmd=" + base64(command) << "";
    }

    void pluginBrowserAddresses()
    {
        QFETCH(QString, link);
        QTEST(ZDrovWebDockPanelJsHandle::extractPluginBrowserUrl(link), "address");
    }

    void navigationErrors_data()
    {
        QTest::addColumn<QJsonArray>("args");
        QTest::addColumn<QString>("error");
        // Each row passes the checks of the rows before it, which fixes their order: an object, a
        // url in it, an acceptable url, and last a window.
        QTest::newRow("no object") << QJsonArray{"https://a.b"} << "notifyDockPanelMessage::argMap is empty";
        QTest::newRow("no url") << QJsonArray{QJsonObject{{"x", 1}}} << "navigateUrl::url is empty";
        QTest::newRow("unsafe") << QJsonArray{QJsonObject{{"url", "javascript:alert(1)"}}}
                                << "navigateUrl::url is invalid, url: javascript:alert(1)";
        QTest::newRow("no window") << QJsonArray{QJsonObject{{"url", "https://a.b/"}}}
                                   << "navigateUrl::getRelativeDrovMainWindow is nullptr";
    }

    void navigationErrors()
    {
        QFETCH(QJsonArray, args);
        QFETCH(QString, error);
        DockPageView view(test::Trusted);
        const QJsonObject answer = view.call("navigateUrl", args);
        QCOMPARE(answer.value("code").toInt(), 1);
        QCOMPARE(answer.value("error").toString(), error);
    }

    // A command goes to the desktop as a link of its own, whatever the page's window; an address opens a browser
    // page in the page's window.
    void navigation()
    {
        QStringList opened;
        // Replaces the opener for the whole process, so nothing really opens. The lambda refers to
        // the local list, so the previous opener is put back as soon as the command has been
        // checked.
        const os::Opener previous = os::setOpener([&opened](const QString &target) {
            opened.append(target);
            return true;
        });
        DockPageView unrecorded(test::Trusted);
        QCOMPARE(unrecorded.call("navigateUrl", {QJsonObject{{"url", "RuvoCmd a&b"}}}).value("code").toInt(), 0);
        // The "&" of the command is hidden inside the encoded value and cannot split the link's
        // parameters.
        QCOMPARE(opened, QStringList{"duzevad://type=ruvocommand&params=" + base64("RuvoCmd a&b")});
        os::setOpener(previous);

        DockPageView view(test::Trusted, m_second.get());
        ZDrovDockPanelUtility::addDockWebPanelWidget(view.browserId(), &view);
        // Counts only browser pages, so pages of other types in a window do not disturb the
        // comparison.
        const auto browserPages = [](const ZDrovMainWindow &window) {
            const QList<ZDrovPage *> pages = window.centralArea()->pages();
            return std::count_if(pages.begin(), pages.end(),
                                 [](const ZDrovPage *page) { return page->type() == ZDrovPage::pageBrowser; });
        };
        // The windows are shared with other cases and may hold pages already, so the checks below
        // compare with these starting counts and not with fixed numbers.
        const auto firstPages = browserPages(*m_first);
        const auto secondPages = browserPages(*m_second);
        const QJsonObject answer = view.call("navigateUrl", {QJsonObject{{"url", "https://a.b/"}}});
        QCOMPARE(answer.value("code").toInt(), 0);
        QCOMPARE(answer.value("status").toInt(), -1);
        QCOMPARE(browserPages(*m_second), secondPages + 1);
        QCOMPARE(m_second->centralArea()->currentPage()->type(), ZDrovPage::pageBrowser);
        QCOMPARE(browserPages(*m_first), firstPages);
        // No browser page shows a file: the page hears that nothing opened.
        const QJsonObject refused = view.call("navigateUrl", {QJsonObject{{"url", "file:///etc/hostname"}}});
        QCOMPARE(refused.value("code").toInt(), 1);
        QCOMPARE(refused.value("error").toString(), "navigateUrl::no browser page opened, url: file:///etc/hostname");
        QCOMPARE(browserPages(*m_second), secondPages + 1);

        // Once its browser shows the address, the same address in any letter case brings that page back.
        ZDrovCentralArea *area = m_second->centralArea();
        ZDrovPage *shown = area->currentPage();
        // The address appears in the browser only after a while. QTRY_VERIFY runs the event loop
        // meanwhile; asked too early, the handle would have no shown address to match.
        QTRY_VERIFY(showsAnAddress(shown));
        // Moves to a second page first. Without it the first page would still be current, and
        // finding it again would prove nothing.
        QCOMPARE(view.call("navigateUrl", {QJsonObject{{"url", "https://c.d/"}}}).value("code").toInt(), 0);
        QVERIFY(area->currentPage() != shown);
        QCOMPARE(view.call("navigateUrl", {QJsonObject{{"url", "HTTPS://A.B/"}}}).value("code").toInt(), 0);
        QCOMPARE(area->currentPage(), shown);
        // Two pages for three calls: a.b and c.d each opened one, and the capital form of a.b
        // opened none.
        QCOMPARE(browserPages(*m_second), secondPages + 2);
        ZDrovDockPanelUtility::removeDockWebPanelWidget(view.browserId());
    }

    void eitherFormOfAnAddressFindsItsPage_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("named");
        // A page's script has an address written in full, as its location gives it.
        QTest::newRow("a space, named in full") << "https://a.b/x y?q=1 2"
                                                << "https://a.b/x%20y?q=1%202";
        QTest::newRow("non-ASCII text, named in full") << "https://a.b/\u00fcber"
                                                       << "https://a.b/%C3%BCber";
        // The opposite direction, with the escaped form opened first. The path differs from the
        // first row's, whose page may still be open in the shared window and would be found
        // instead.
        QTest::newRow("a space, named as a page shows it") << "https://a.b/x%20z"
                                                           << "https://a.b/x z";
    }

    // Once a browser page shows an address, the address in either form brings that page back.
    void eitherFormOfAnAddressFindsItsPage()
    {
        QFETCH(QString, opened);
        QFETCH(QString, named);
        DockPageView view(test::Trusted, m_second.get());
        ZDrovDockPanelUtility::addDockWebPanelWidget(view.browserId(), &view);
        ZDrovCentralArea *area = m_second->centralArea();
        QCOMPARE(view.call("navigateUrl", {QJsonObject{{"url", opened}}}).value("code").toInt(), 0);
        ZDrovPage *shown = area->currentPage();
        QTRY_VERIFY(showsAnAddress(shown));
        QCOMPARE(view.call("navigateUrl", {QJsonObject{{"url", "https://c.d/"}}}).value("code").toInt(), 0);
        QVERIFY(area->currentPage() != shown);
        // Counted only now, because c.d may have opened a page or brought back one from an earlier
        // row. From here on no page may be added.
        const int pages = area->pages().size();
        QCOMPARE(view.call("navigateUrl", {QJsonObject{{"url", named}}}).value("code").toInt(), 0);
        QCOMPARE(area->currentPage(), shown);
        QCOMPARE(area->pages().size(), pages);
        ZDrovDockPanelUtility::removeDockWebPanelWidget(view.browserId());
    }
};

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last, so pages that one case opens in m_second are there for the later ones.
DROV_APP_TEST_MAIN(TestWebDockPanelJsHandle, test::ShellApplication)
#include "tst_webdockpaneljshandle.moc"
