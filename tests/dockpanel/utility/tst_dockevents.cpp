/*
 * Drives a main window's dock utility through dock messages, through documents that open, close or
 * move to another window, and through a signal of the cloud service, and checks what comes out.
 * Events arrive at a RecordingHandler, messages for panels at a RecordingContainer that a test
 * installs when it needs one. init() makes a new window for each test and registers the handler
 * with it; cleanup() takes the handlers off before the window goes. Some tests look straight into
 * the private object, for the file records and pending links that it holds. Documents come from
 * addDocument(), which returns once their tab is current.
 */
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/utility/idrovdockpaneleventhandler.h"
#include "dockpanel/utility/zdrovdockpanelutility_p.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/widgets/zlitebutton.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpages.h"
#include "support/eventually.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>
#include <optional>

namespace {

using ZDrovPanel::DockEvent;
using Private = ZDrovDockPanelUtilityPrivate;

/// What a handler was told of one event.
struct Heard
{
    DockEvent event = DockEvent::Invalid;
    QString strId;
    bool shared = false;
    bool visible = false;
    QVariantMap extraParam;
};

/// Keeps every event that it is registered for.
class RecordingHandler : public IDrovDockPanelEventHandler
{
public:
    // The data's dynamic type decides what is copied, not the event. The copy is needed because
    // the tests look at it after the dispatch, when the data may be gone; the dispatch test, for
    // one, passes a local variable.
    void handleEvent(DockEvent event, const ZDrovPanel::BaseEventData *data) override
    {
        Heard heard;
        heard.event = event;
        if (const auto *page = dynamic_cast<const ZDrovPanel::CustomPageEvent *>(data)) {
            heard = {event, page->strId, page->shared, false, page->extraParam};
        } else if (const auto *message = dynamic_cast<const ZDrovPanel::CustomWebMsgEvent *>(data)) {
            heard = {event, message->strId, false, false, message->extraParam};
        } else if (const auto *container = dynamic_cast<const ZDrovPanel::CustomDockContainerVisibleEvent *>(data)) {
            heard = {event, {}, false, container->visible, container->extraParam};
        }
        // Kept before the callback runs, so onEvent already finds the event in the list.
        events.append(heard);
        if (onEvent)
            onEvent();
    }

    // Covers the events from 0 up to DockCoworkNotification; one added behind it would go unheard
    // until this bound moves. The utility is handed a plain pointer, so a handler has to be taken
    // off before it is destroyed, as the tests with local handlers do.
    void registerWith(ZDrovDockPanelUtility *utility)
    {
        for (int event = 0; event <= int(DockEvent::DockCoworkNotification); ++event)
            utility->registerEventHandler(DockEvent(event), this);
    }

    QList<Heard> events;
    std::function<void()> onEvent;
};

/// A dock container that keeps the messages that it is to hand to its panels.
class RecordingContainer : public ZDrovDockContainerWidget
{
public:
    using ZDrovDockContainerWidget::ZDrovDockContainerWidget;

    // The message ends here and does not reach the base class, so a test sees what the utility
    // passed on and nothing that a panel made of it.
    void notifyDockPanel(const ZDrovPanel::drovPanelMsg &message) override { messages.append(message); }

    QList<ZDrovPanel::drovPanelMsg> messages;
};

/// A page of a type that a window has once, which keeps the dock messages that reach it.
class NoticePage : public ZDrovPage
{
public:
    using ZDrovPage::ZDrovPage;

    WidgetType type() const override { return pageWhatsNew; }
    QString getPageTitle() const override { return "notices"; }
    void notify(const QString &text) override { texts.append(text); }

    QStringList texts;
};

QString json(const QVariantMap &map)
{
    return JsonHelper::convertVariantToString(map);
}

QVariantMap parsed(const QString &text)
{
    return JsonHelper::convertStringToQJson(text).toVariantMap();
}

} // namespace

// The dock events, messages, page information and deep links of a main window's dock utility.
class TestDockEvents : public QObject
{
    Q_OBJECT

    std::optional<test::TabbedWindow> m_window;
    ZDrovDockPanelUtility *m_utility = nullptr;
    // A test that destroys the window itself sets this to null, which tells cleanup() to leave it
    // alone.
    Private *m_dock = nullptr;
    RecordingHandler m_handler;

    ZDrovCentralArea *area() const { return (*m_window)->centralArea(); }

    /// A document of the writer's page with its tab; the last one added is current.
    ZDrovArdoSubPage *addDocument(int documentId, const QString &path, const QMap<QString, QString> &cloud = {})
    {
        ZDrovPage *page = area()->pageByType(ZDrovPage::pageArdo);
        if (!page)
            page = area()->addPage(ZDrovPage::pageArdo);
        // The native id is 1000 above the document id: document 21 is found by 21 and by the
        // native id 1021, which keeps the two lookups apart.
        auto *document = new ZDrovArdoSubPage(page->subPages(), 1000 + documentId);
        // Id, path, title and cloud information are in place before the document is added, because
        // the tests read the record of its tab as soon as the tab is there.
        document->setDocumentID(documentId);
        document->setDocPath(path, false);
        document->setWindowTitle(QFileInfo(path).fileName());
        if (!cloud.isEmpty())
            document->setCloudFileInfo(cloud);
        page->subPages()->addSubPage(document);
        area()->subPages()->addSubPage(document, ZDrovPage::ActivateLast, nullptr);
        document->activate({}, true);
        // The tab may come through the event loop. QVERIFY cannot be used in a function that
        // returns a value, so a timeout ends the whole run with qFatal().
        if (!QTest::qWaitFor(
                [&] { return document->getTab() && (*m_window)->tabBar()->currentTab() == document->getTab(); },
                test::Patience))
            qFatal("The document got no current tab");
        return document;
    }

    RecordingContainer *installContainer(Private *dock)
    {
        // The parent is this test's window whatever dock is passed, so a container for a second
        // window has to be made by hand. A container that is replaced lives on until the window
        // goes.
        auto *container = new RecordingContainer((*m_window).get());
        dock->dockContainer = container;
        return container;
    }

    QList<Heard> heard(DockEvent event) const
    {
        QList<Heard> matching;
        for (const Heard &heard : m_handler.events) {
            if (heard.event == event)
                matching.append(heard);
        }
        return matching;
    }

private slots:
    void init()
    {
        m_window.emplace();
        m_utility = (*m_window)->getDockPanelUtility();
        m_dock = m_utility->findChild<Private *>();
        QVERIFY(m_dock);
        m_handler.events.clear();
        m_handler.onEvent = nullptr;
        // Registered only now, so what happened while the window was built is not in the list and
        // a test can start from isEmpty().
        m_handler.registerWith(m_utility);
    }

    void cleanup()
    {
        // Otherwise events raised while the window closes would still reach the handlers.
        if (m_dock)
            m_dock->eventHandlers.clear();
        m_window.reset();
    }

    void eventNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("event");
        QTest::addColumn<bool>("containerEvent");
        QTest::newRow("capitals") << "TABCLOSED" << 4 << true;
        // Has a number but is not in the container's list: the two lookups are separate.
        QTest::newRow("the panels' visibility") << "dockPanelVisibilityChanged" << 9 << false;
        QTest::newRow("activation") << "pageActivated" << 5 << true;
        QTest::newRow("cooperation") << "cooperationStatusChanged" << 6 << true;
        QTest::newRow("unknown") << "tabMoved" << -1 << false;
        QTest::newRow("empty") << "" << -1 << false;
    }

    void eventNames()
    {
        QFETCH(QString, name);
        QTEST(int(ZDrovDockPanelUtility::toDockEvent(name)), "event");
        QTEST(m_dock->isDockContainerEvent(name), "containerEvent");
        QCOMPARE(m_dock->dockContainerEventList.size(), 11);
        QCOMPARE(ZDrovDockPanelUtility::fromDockEvent(DockEvent::TabClosed), "tabClosed");
        QCOMPARE(ZDrovDockPanelUtility::fromDockEvent(DockEvent(12)), "");
    }

    void registrationIsOncePerEventAndDispatchKeepsItsOrder()
    {
        RecordingHandler first;
        RecordingHandler second;
        QVERIFY(m_utility->registerEventHandler(DockEvent::TabClosed, &first));
        // Registering again succeeds but adds nothing, as the count of 1 below shows.
        QVERIFY(m_utility->registerEventHandler(DockEvent::TabClosed, &first));
        QVERIFY(!m_utility->registerEventHandler(DockEvent::Invalid, &first));
        QVERIFY(!m_utility->registerEventHandler(DockEvent::TabClosed, nullptr));
        m_utility->registerEventHandler(DockEvent::TabClosed, &second);
        QCOMPARE(m_utility->eventHandlers(DockEvent::TabClosed).count(&first), 1);

        // The first takes the second off while it hears the event, which the second then no longer hears.
        QStringList order;
        // The registration changes in the middle of a dispatch, so a dispatch that went over a
        // fixed copy of the list without looking again would still call the second handler.
        first.onEvent = [&] {
            order << "first";
            m_utility->unregisterEventHandler(DockEvent::TabClosed, &second);
        };
        second.onEvent = [&] { order << "second"; };
        ZDrovPanel::CustomPageEvent data;
        data.type = DockEvent::TabClosed;
        m_dock->dispatchEvent(DockEvent::TabClosed, &data);
        // The invalid event has no handlers, since it refuses them, and missing data stops the
        // other call, or "first" would stand twice in the list.
        m_dock->dispatchEvent(DockEvent::Invalid, &data);
        m_dock->dispatchEvent(DockEvent::TabClosed, nullptr);
        QCOMPARE(order, QStringList{"first"});
        m_utility->unregisterEventHandler(DockEvent::TabClosed, &first);
        // init() has registered m_handler for this event too, so its entry stays when the two
        // local handlers have gone.
        QVERIFY(m_dock->eventHandlers.contains(DockEvent::TabClosed));
    }

    // An event of -1 means that the message is accepted but raises nothing. The flag is the
    // container's visibility for its own event and the shared state for the others.
    void containerCommandsBecomeEvents_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QVariantMap>("param");
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("strId");
        QTest::addColumn<bool>("flag");
        // Both ids are given and the file id wins over the document id, f1 over 7. "OPEN" counts
        // as open, whatever its case.
        QTest::newRow("tab by file id, shared")
            << "currentTabChanged" << QVariantMap{{"fileId", "f1"}, {"docId", "7"}, {"cooperationStatus", "OPEN"}} << 0
            << "f1" << true;
        QTest::newRow("tab by document id") << "TabAdded" << QVariantMap{{"docId", "7"}} << 1 << "7" << false;
        QTest::newRow("empty parameter") << "currentTabChanged" << QVariantMap{} << -1 << "" << false;
        QTest::newRow("web view by document id")
            << "webViewNotification" << QVariantMap{{"docId", "9"}} << 7 << "9" << false;
        QTest::newRow("web view without id") << "webViewNotification" << QVariantMap{{"x", 1}} << -1 << "" << false;
        QTest::newRow("assistant's") << "dockOmbrelNotification" << QVariantMap{{"receiverId", "dockpanel_ombrel"}}
                                     << 10 << "dockpanel_ombrel" << false;
        QTest::newRow("collaboration's without receiver")
            << "dockCoworkNotification" << QVariantMap{{"x", 1}} << -1 << "" << false;
        QTest::newRow("container shown") << "dockContainerVisibilityChanged" << QVariantMap{{"visible", true}} << 8
                                         << "" << true;
        // A container event by name, as eventNames() shows, yet this message raises none.
        QTest::newRow("activation") << "pageActivated" << QVariantMap{{"fileId", "f1"}} << -1 << "" << false;
    }

    void containerCommandsBecomeEvents()
    {
        QFETCH(QString, command);
        QFETCH(QVariantMap, param);
        QFETCH(int, event);
        // True even in the rows without an event: the result says that the message was understood,
        // not that a handler heard it.
        QVERIFY(m_utility->notifyDockMessage("dockContainer", command, json(param), "panel"));
        if (event == -1) {
            QVERIFY(m_handler.events.isEmpty());
            return;
        }
        QCOMPARE(m_handler.events.size(), 1);
        const Heard heard = m_handler.events.first();
        QCOMPARE(int(heard.event), event);
        QTEST(heard.strId, "strId");
        QTEST(heard.event == DockEvent::DockContainerVisibilityChanged ? heard.visible : heard.shared, "flag");
        // Compared key by key, since the utility may add keys of its own, such as the source
        // below.
        for (auto it = param.begin(); it != param.end(); ++it)
            QCOMPARE(heard.extraParam.value(it.key()), it.value());
        if (heard.event == DockEvent::DockOmbrelNotification)
            QCOMPARE(heard.extraParam.value("source"), "panel");
    }

    void eventsCarryTheBrowserIdsOnlyWithAContainer()
    {
        // init() installs no container, so the first event has to do without the list; the same
        // message after installContainer() carries it.
        m_utility->notifyDockMessage("dockContainer", "currentTabChanged", json({{"fileId", "a"}}), "s");
        QVERIFY(!m_handler.events.last().extraParam.contains("browserIdList"));
        installContainer(m_dock);
        m_utility->notifyDockMessage("dockContainer", "currentTabChanged", json({{"fileId", "a"}}), "s");
        QVERIFY(m_handler.events.last().extraParam.contains("browserIdList"));
    }

    void cooperationChangesAreEventsOnlyWhenTheyChangeSomething()
    {
        const QString open = json({{"fileId", "x"}, {"cooperationStatus", "open"}});
        // The second message finds the status already open in the record; it is accepted all the
        // same but raises no event.
        QVERIFY(m_utility->notifyDockMessage("dockContainer", "cooperationStatusChanged", open, "cloud"));
        QVERIFY(m_utility->notifyDockMessage("dockContainer", "cooperationStatusChanged", open, "cloud"));
        QCOMPARE(heard(DockEvent::CooperationStatusChanged).size(), 1);
        QVERIFY(heard(DockEvent::CooperationStatusChanged).first().shared);
        QCOMPARE(m_utility->getPageInfoByID("x"), (QVariantMap{{"fileId", "x"}, {"cooperationStatus", "open"}}));

        // The cloud service's notice that the collaboration stopped, for a file with no record yet.
        emit drovApp->cloudService()->sigNotifyStopCollaboration({{"fileId", "y"}, {"fileName", "y.docx"}});
        // The notice names no status; "close" is what the record gets because the collaboration
        // has stopped, and being new it counts as a change.
        QCOMPARE(heard(DockEvent::CooperationStatusChanged).size(), 2);
        QCOMPARE(heard(DockEvent::CooperationStatusChanged).last().strId, "y");
        QCOMPARE(m_utility->getPageInfoByID("y").value("cooperationStatus"), "close");
    }

    // Here the result is false, unlike that of a message that is accepted and merely raises no
    // event. The first five rows each spoil one part of a good message.
    void messagesThatGoNowhere_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("source");
        QTest::newRow("no module") << ""
                                   << "currentTabChanged"
                                   << "s";
        QTest::newRow("no command") << "dockContainer"
                                    << ""
                                    << "s";
        QTest::newRow("no source") << "dockContainer"
                                   << "currentTabChanged"
                                   << "";
        QTest::newRow("unknown module") << "elsewhere"
                                        << "currentTabChanged"
                                        << "s";
        QTest::newRow("unknown command") << "dockContainer"
                                         << "reshuffle"
                                         << "s";
        // The message itself is good, but it can only go to a container and init() makes none.
        QTest::newRow("notification without a container") << "dockContainer"
                                                          << "dockPanelNotification"
                                                          << "s";
    }

    void messagesThatGoNowhere()
    {
        QFETCH(QString, module);
        QFETCH(QString, command);
        QFETCH(QString, source);
        QVERIFY(!m_utility->notifyDockMessage(module, command, json({{"fileId", "a"}}), source));
        QVERIFY(m_handler.events.isEmpty());
    }

    void notificationsReachTheContainerWithTheirFlags()
    {
        RecordingContainer *container = installContainer(m_dock);
        const QByteArray hidden = QJsonDocument(QJsonObject{{"receiverId", "dockpanel_webim"}, {"bShowPanel", false}})
                                      .toJson(QJsonDocument::Compact);
        QVERIFY(m_utility->notifyDockMessage("dockContainer", "DockPanelNotification", hidden.toBase64(), "s"));
        const QString plain = json({{"receiverId", "dockpanel_webim"}, {"isCallback", true}});
        QVERIFY(m_utility->notifyDockMessage("dockContainer", "dockPanelNotification", plain, "s"));

        QCOMPARE(container->messages.size(), 2);
        // A Base64 parameter is no JSON object, so the message carries an empty one; only its flags are read.
        const ZDrovPanel::drovPanelMsg first = container->messages.first();
        QVERIFY(!first.bShowPanel);
        QVERIFY(first.receiverId.isEmpty());
        const ZDrovPanel::drovPanelMsg second = container->messages.last();
        QCOMPARE(second.receiverId, "dockpanel_webim");
        // isCallback comes from the parameter; bShowPanel is not in it and counts as true, where
        // the first message had to say false.
        QVERIFY(second.isCallback && second.bShowPanel);
        QCOMPARE(second.cmd, "dockPanelNotification");
        QCOMPARE(second.source, "s");
    }

    void aMessageForTheCollaborationPanelGoesToTheAssistantWhenOnlyItIsThere()
    {
        RecordingContainer *container = installContainer(m_dock);
        m_dock->supportedDockPanels.insert("dockpanel_ombrel", true);
        const QString param =
            json({{"receiverId", "dockpanel_cowork"}, {"data", QVariantMap{{"force_open_cowork", 1}}}});
        QVERIFY(m_utility->notifyDockMessage("dockContainer", "dockPanelNotification", param, "s"));
        QCOMPARE(container->messages.size(), 1);
        QCOMPARE(container->messages.first().receiverId, "dockpanel_ombrel");
        // The receiver changes in the message and inside its JSON parameter too, and the key
        // force_open_cowork becomes force_open_ombrel.
        const QVariantMap forwarded = parsed(container->messages.first().param);
        QCOMPARE(forwarded.value("receiverId"), "dockpanel_ombrel");
        // Not a boolean, so false.
        QCOMPARE(forwarded.value("data").toMap(), (QVariantMap{{"force_open_ombrel", false}}));

        // Without the assistant's panel either, it stays as it was. The message has made that panel in the first
        // container, now that its plug-in is installed, so a new container stands for a window without it.
        m_dock->supportedDockPanels.clear();
        container = installContainer(m_dock);
        QVERIFY(m_utility->notifyDockMessage("dockContainer", "dockPanelNotification", param, "s"));
        QCOMPARE(container->messages.last().receiverId, "dockpanel_cowork");
        QCOMPARE(container->messages.last().param, json(parsed(param)));
    }

    void aPageTypeTakesItsMessagesWhenNoSubPageIsNamed()
    {
        auto *page = new NoticePage(area());
        area()->addPage(page);
        page->init({});
        // The module is the name of a page type here, so the message goes to notify() of that page
        // as one JSON text with cmd, source and param.
        QVERIFY(m_utility->notifyDockMessage("pageWhatsNew", "dockpanel_cowork", json({{"receiverId", "x"}}), "s"));
        QCOMPARE(page->texts.size(), 1);
        const QVariantMap text = parsed(page->texts.first());
        QCOMPARE(text.value("cmd"), "dockpanel_cowork");
        QCOMPARE(text.value("source"), "s");
        // param is JSON text inside JSON text and has to be parsed a second time. The page also
        // gets the key cowork_panel_wid, which the sender did not give.
        QCOMPARE(parsed(text.value("param").toString()), (QVariantMap{{"receiverId", "x"}, {"cowork_panel_wid", ""}}));
        QVERIFY(!m_utility->notifyDockMessage("pageUserCenter", "hello", "{}", "s"));
    }

    void subPagesAreFoundAmongAllDocumentsOfTheirType()
    {
        ZDrovArdoSubPage *first = addDocument(11, "/tmp/docs/Report.docx", {{"fileId", "c11"}});
        ZDrovArdoSubPage *second = addDocument(12, "/tmp/docs/Plan.docx");
        // The second document is current, so finding the first shows that the search goes beyond
        // the current one.
        QCOMPARE(area()->pageByType(ZDrovPage::pageArdo)->subPages()->currentSubPage(), second);
        const auto find = [this](const QVariantMap &info) { return m_dock->getDrovSubPage(info, nullptr); };

        QCOMPARE(find({{"id", "11"}, {"widgetType", "3"}}), first);
        QCOMPARE(find({{"id", "12"}, {"widgetType", "3"}}), second);
        // The id fits no document, so the path decides; it is cleaned first, so the double slash
        // makes no difference.
        QCOMPARE(find({{"id", "x"}, {"widgetType", "3"}, {"filePath", "/tmp/docs//Report.docx"}}), first);
        // Paths keep their case, so this names neither.
        QCOMPARE(find({{"id", "x"}, {"widgetType", "3"}, {"filePath", "/tmp/docs/report.docx"}}), nullptr);
        QCOMPARE(find({{"id", "99"}, {"widgetType", "3"}}), nullptr);
        QCOMPARE(find({{"id", "11"}, {"widgetType", "4"}}), nullptr);
        QCOMPARE(find({{"id", "11"}}), nullptr);
        QCOMPARE(find({{"widgetType", "3"}}), nullptr);
    }

    void tabsRecordTheirFileInformation()
    {
        // Three kinds of record: the local document is kept under its document id 21, the cloud
        // one under its file id c22 and the recovered one under its recoverFileId r23, which the
        // record then calls fileId.
        ZDrovArdoSubPage *local = addDocument(21, "/tmp/docs/Local.docx");
        ZDrovArdoSubPage *cloud = addDocument(22, "/tmp/docs/Cloud.docx", {{"fileId", "c22"}});
        ZDrovArdoSubPage *recovered = addDocument(23, "/tmp/docs/Rec.docx", {{"recoverFileId", "r23"}});

        const QVariantMap localRecord = m_utility->getPageInfoByID("21");
        QCOMPARE(localRecord.value("docId"), "21");
        QCOMPARE(localRecord.value("pageType"), "localDocOpen");
        QCOMPARE(localRecord.value("fileName"), "Local.docx");
        QCOMPARE(localRecord.value("filePath"), "/tmp/docs/Local.docx");
        QCOMPARE(localRecord.value("nativeId"), "1021");
        QCOMPARE(m_utility->getPageInfoByID("c22").value("pageType"), "cloudDocLocalOpen");
        QCOMPARE(m_utility->getPageInfoByID("c22").value("fileId"), "c22");
        QCOMPARE(m_utility->getPageInfoByID("r23").value("fileId"), "r23");

        QCOMPARE(m_utility->getPageInfoByNativeId("1022").value("fileId"), "c22");
        QCOMPARE(m_utility->retrieveCurrentPageInfo().value("fileId"), "r23");
        const QList<Heard> added = heard(DockEvent::TabAdded);
        QVERIFY(!added.isEmpty());
        QCOMPARE(added.last().extraParam.value("fileId"), "r23");

        // The tab goes, and its record with it; the panels hear of it first, with the record.
        m_handler.events.clear();
        // Removing only takes the document out of the list; deleting it is left to the test, and
        // the event for the closed tab may come later through the event loop.
        area()->subPages()->removeSubPage(cloud);
        delete cloud;
        EVENTUALLY(!heard(DockEvent::TabClosed).isEmpty());
        QCOMPARE(heard(DockEvent::TabClosed).first().strId, "c22");
        QCOMPARE(heard(DockEvent::TabClosed).first().extraParam.value("isDragging"), false);
        QVERIFY(m_utility->getPageInfoByID("c22").isEmpty());
        QVERIFY(m_utility->getPageInfoByNativeId("1022").isEmpty());
        Q_UNUSED(local)
        Q_UNUSED(recovered)
    }

    void reportedFileInformationMerges()
    {
        // The result says whether the record changed: true for the first report, false for the
        // same one again.
        QVERIFY(m_dock->updateCurrentFileInfo(json({{"fileId", "m"}, {"fileName", "a"}})));
        QVERIFY(!m_dock->updateCurrentFileInfo(json({{"fileId", "m"}, {"fileName", "a"}})));
        // A null value is skipped instead of wiping the name, so nothing changes.
        QVERIFY(!m_dock->updateCurrentFileInfo(R"({"fileId": "m", "fileName": null})"));
        QCOMPARE(m_utility->getPageInfoByID("m").value("fileName"), "a");
        // The document id m meets the record made under the file id m, and the new keys are added
        // to it.
        QVERIFY(m_dock->updateCurrentFileInfo(json({{"docId", "m"}, {"cooperationStatus", "open"}})));
        QVERIFY(!m_dock->updateCurrentFileInfo("not json"));
        QVERIFY(!m_dock->updateCurrentFileInfo(json({{"fileName", "a"}})));

        // A native id of 0 is no id.
        ZDrovArdoSubPage *document = addDocument(31, "/tmp/docs/N.docx");
        m_dock->updateNativeSubPage("0", document);
        QVERIFY(m_utility->getPageInfoByNativeId("0").isEmpty());
        // The document gives up its old native id, 1000 + 31, so that only 555 leads to its
        // record.
        m_dock->updateNativeSubPage("555", document);
        QCOMPARE(document->property("nativeId"), "555");
        QVERIFY(m_utility->getPageInfoByNativeId("1031").isEmpty());
        QCOMPARE(m_utility->getPageInfoByNativeId("555").value("docId"), "31");
    }

    void anOpenedDocumentIsAnnouncedWhenItHasARecord()
    {
        // Each of these lacks something: the first an id, the second any information or record.
        // The call with z has both, and the event carries the file name just given.
        m_utility->notifyActiveDocOpenFinished("", {{"fileId", "z"}});
        m_utility->notifyActiveDocOpenFinished("absent", {});
        QVERIFY(m_handler.events.isEmpty());
        m_utility->notifyActiveDocOpenFinished("z", {{"fileId", "z"}, {"fileName", "z.docx"}});
        QCOMPARE(heard(DockEvent::CurrentTabChanged).size(), 1);
        QCOMPARE(heard(DockEvent::CurrentTabChanged).first().extraParam.value("fileName"), "z.docx");
    }

    void aMovedTabTakesItsRecordAlong()
    {
        ZDrovArdoSubPage *document = addDocument(41, "/tmp/docs/Moved.docx", {{"fileId", "c41"}});
        const test::TabbedWindow other;
        ZDrovDockPanelUtility *target = other->getDockPanelUtility();
        auto *targetDock = target->findChild<Private *>();
        RecordingHandler listener;
        listener.registerWith(target);
        // The new window already knows this file with a status that the old window's record lacks,
        // so the transfer has two halves to join.
        targetDock->m_fileInfoMap.insert("c41", {{"fileId", "c41"}, {"cooperationStatus", "open"}});

        QVariantMap params;
        target->transferPageFileInfo(m_utility, document, ZDrovPage::pageArdo, params);
        const QVariantMap merged = target->getPageInfoByID("c41");
        QCOMPARE(merged.value("cooperationStatus"), "open");
        QCOMPARE(merged.value("fileName"), "Moved.docx");
        QVERIFY(!m_utility->getPageInfoByID("c41").contains("cooperationStatus"));
        QVERIFY(listener.events.isEmpty());

        // A tab that the old window knows nothing of makes the new window's panels look again.
        auto *container = new RecordingContainer(other.get());
        targetDock->dockContainer = container;
        ZDrovArdoSubPage *unknown = addDocument(42, "/tmp/docs/Unknown.docx", {{"fileId", "c42"}});
        // The tab had its record from addDocument(); taking it away makes the tab unknown to the
        // old window.
        m_dock->m_fileInfoMap.remove("c42");
        target->transferPageFileInfo(m_utility, unknown, ZDrovPage::pageArdo, params);
        QCOMPARE(listener.events.size(), 1);
        QCOMPARE(int(listener.events.first().event), int(DockEvent::CurrentTabChanged));
        QCOMPARE(listener.events.first().extraParam.keys(), QStringList{"browserIdList"});
        // The listener is declared after the window and so destroyed before it; a handler left in
        // the map could be called by the closing window after its end.
        targetDock->eventHandlers.clear();
    }

    void mergingMaps_data()
    {
        QTest::addColumn<QVariantMap>("from");
        QTest::addColumn<QVariantMap>("into");
        QTest::addColumn<QVariantMap>("result");
        QTest::addColumn<bool>("changed");
        QTest::newRow("nothing") << QVariantMap{} << QVariantMap{{"a", 1}} << QVariantMap{{"a", 1}} << false;
        QTest::newRow("new key") << QVariantMap{{"b", 2}} << QVariantMap{{"a", 1}} << QVariantMap{{"a", 1}, {"b", 2}}
                                 << true;
        QTest::newRow("other value") << QVariantMap{{"a", 2}} << QVariantMap{{"a", 1}} << QVariantMap{{"a", 2}} << true;
        QTest::newRow("same value") << QVariantMap{{"a", 1}} << QVariantMap{{"a", 1}} << QVariantMap{{"a", 1}} << false;
        QTest::newRow("null") << QVariantMap{{"a", QVariant()}} << QVariantMap{{"a", 1}} << QVariantMap{{"a", 1}}
                              << false;
    }

    void mergingMaps()
    {
        QFETCH(QVariantMap, from);
        QFETCH(QVariantMap, into);
        // into is changed in place and the result says whether it was.
        QTEST(Private::mergeVariantMap(from, into), "changed");
        QTEST(into, "result");
    }

    void deepLinksWaitForTheirDocument()
    {
        // A link without a path could match no document, and one without a parameter has nothing
        // to deliver; neither is stored.
        m_utility->storePendingOmbrelDeeplink("", "{}", "s");
        m_utility->storePendingOmbrelDeeplink("/tmp/docs/Deep.docx", "", "s");
        QVERIFY(m_dock->pendingOmbrelDeeplinks.isEmpty());

        m_utility->storePendingOmbrelDeeplink("/tmp/docs/Deep.docx", "first", "s");
        // Cleaned, the path equals the one before, so "second" takes the place of "first" and the
        // three calls leave two links.
        m_utility->storePendingOmbrelDeeplink("/tmp/docs//Deep.docx", "second", "s");
        m_utility->storePendingOmbrelDeeplink("/tmp/docs/Old.docx", "old", "s");
        QCOMPARE(m_dock->pendingOmbrelDeeplinks.size(), 2);
        QCOMPARE(m_dock->pendingOmbrelDeeplinks.first().param, "second");

        // Its case tells another document.
        addDocument(51, "/tmp/docs/deep.docx");
        QCOMPARE(m_dock->pendingOmbrelDeeplinks.size(), 2);
        // This is the link for Old.docx. It is made to expire now and has gone by the time the
        // document's tab is there, while the one for Deep.docx waits on.
        m_dock->pendingOmbrelDeeplinks.last().expireAt = QDateTime::currentMSecsSinceEpoch();
        addDocument(52, "/tmp/docs/Old.docx");
        QCOMPARE(m_dock->pendingOmbrelDeeplinks.size(), 1);
        addDocument(53, "/tmp/docs/Deep.docx");
        QVERIFY(m_dock->pendingOmbrelDeeplinks.isEmpty());
    }

    void aDeepLinkReachesThePanelOnceTheLoginIsReady()
    {
        RecordingContainer *container = installContainer(m_dock);
        const PendingOmbrelDeeplink link{"/a", json({{"receiverId", "dockpanel_webim"}}), "link", 0};
        // The callback is run at once, as if the login were ready; it delivers the link's
        // parameter and source as an ordinary dock message, for which no document has to be open.
        m_dock->makeOmbrelLoginReadyCallback(link)();
        QCOMPARE(container->messages.size(), 1);
        QCOMPARE(container->messages.first().receiverId, "dockpanel_webim");
        QCOMPARE(container->messages.first().source, "link");

        const auto late = m_dock->makeOmbrelLoginReadyCallback(link);
        // The login may become ready after the window has gone. The callback must then notice that
        // its target no longer exists and do nothing; that it returns without a crash is the check
        // here.
        m_window.reset();
        m_dock = nullptr;
        late();
    }

    void theCollaborationPanelsNoticeListsTheWindowsDocuments()
    {
        // Declared before the channel that writes into it, which has to be taken away again before
        // this vector goes out of scope.
        QVector<test::SentCall> calls;
        drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        // No document is open yet, and a hidden panel's notice carries just the type and the
        // visibility.
        m_utility->notifyCoworkPanelVisibilityChanged(false);
        addDocument(61, "/tmp/docs/One.docx");
        addDocument(62, "/tmp/docs/Two.docx");
        m_utility->notifyCoworkPanelVisibilityChanged(true);
        drovApp->cloudService()->setChannel(nullptr);

        calls.erase(
            std::remove_if(calls.begin(), calls.end(),
                           [](const test::SentCall &call) { return call.method != "notifyAllClientActionsMap"; }),
            calls.end());
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.first().method, "notifyAllClientActionsMap");
        using Args = std::map<std::string, std::string>;
        QCOMPARE(calls.first().as<ardo::lumo::NotifyActionsMapArg>().mapArgs,
                 (Args{{"type", "coworkPanelVisibilityChanged"}, {"visible", "false"}}));
        const Args shown = calls.last().as<ardo::lumo::NotifyActionsMapArg>().mapArgs;
        QCOMPARE(shown.at("visible"), "true");
        // The paths are one JSON array in a single string, in the order in which the documents
        // were opened.
        QCOMPARE(QString::fromStdString(shown.at("filePaths")), R"(["/tmp/docs/One.docx","/tmp/docs/Two.docx"])");
    }

    void aDocumentPageHidesTheCollaborationEntryAndForgetsThePanel()
    {
        ZLiteButton entry;
        entry.show();
        m_dock->panelEntryButtons.insert("dockpanel_cowork", &entry);
        m_utility->setCoworkPanelWasVisibleBeforePageSwitch(true);
        addDocument(71, "/tmp/docs/Entry.docx");
        QVERIFY(!entry.isVisible());
        // The panel was never made, so there is nothing to bring back.
        QVERIFY(!m_dock->coworkPanelWasVisibleBeforePageSwitch);
        // The map holds a pointer to the local button, which is destroyed at the end of the test.
        m_dock->panelEntryButtons.clear();
    }

    void closingTheWindowDropsEveryRegistration()
    {
        // This drops m_handler too, which init() registered for the event looked up next.
        m_dock->onMainWindowAboutClosed();
        QVERIFY(m_utility->eventHandlers(DockEvent::CurrentTabChanged).isEmpty());
        m_dock->onCurrentWorkspaceChanged("0", {}, false);
        QCOMPARE(m_dock->companyId, "0");
        QCOMPARE(ZDrovDockPanelUtility::registerDockPanelJsObject(""), 1);
    }
};

DROV_APP_TEST_MAIN(TestDockEvents, test::ShellApplication)
#include "tst_dockevents.moc"
