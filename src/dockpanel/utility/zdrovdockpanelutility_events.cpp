/*
 * Passes tab changes and web messages on to the handlers that are registered for each kind of
 * event. The tab bar's signals become dock messages with JSON parameters, addressed to the default
 * container. In the other direction, a command name and its JSON are turned into typed event data
 * and dispatched to the handlers in turn. The stored page information is updated around these
 * messages, before a page is announced and after its closing is. One connecting step ties all this
 * to the window, the cloud service and the startup data.
 */
#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/script/zdrovwebdockpaneljseventobj.h"
#include "dockpanel/script/zdrovwebdockpaneljshandle.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/core/jsonhelper.h"
#include "idrovdockpaneleventhandler.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/log.h"
#include "zdrovdockpanelutility_p.h"

using ZDrovPanel::DockEvent;
using Private = ZDrovDockPanelUtilityPrivate;

namespace {

constexpr char ProcessEventTag[] = "ZDrovDockPanelUtility::processDockContainerEvent";
constexpr char OpenFinishedTag[] = "ZDrovDockPanelUtility::notifyActiveDocOpenFinished";

// Pairs an event with its command name. An event that is to arrive by name needs a row here, its
// name in DockContainerEvents to pass isDockContainerEvent(), and a case in
// processDockContainerEvent().
struct EventName
{
    DockEvent event;
    const char *name;
};

/// In the order in which names are looked up.
constexpr EventName EventNames[] = {
    {DockEvent::CooperationStatusChanged, "cooperationStatusChanged"},
    {DockEvent::CurrentTabChanged, "currentTabChanged"},
    {DockEvent::TabAdded, "tabAdded"},
    {DockEvent::CurrentTabTitleChanged, "currentTabTitleChanged"},
    {DockEvent::CurrentTabAttachToExistSubpage, "currentTabAttachToExistSubpage"},
    {DockEvent::PageActivated, "pageActivated"},
    {DockEvent::TabClosed, "tabClosed"},
    {DockEvent::WebViewNotification, "webViewNotification"},
    {DockEvent::DockContainerVisibilityChanged, "dockContainerVisibilityChanged"},
    {DockEvent::DockPanelVisibilityChanged, "dockPanelVisibilityChanged"},
    {DockEvent::DockOmbrelNotification, "dockOmbrelNotification"},
    {DockEvent::DockCoworkNotification, "dockCoworkNotification"},
};

/// The events that the container makes of the commands of the same name; the panels' own visibility is not one.
constexpr const char *DockContainerEvents[] = {
    "cooperationStatusChanged",
    "currentTabChanged",
    "tabAdded",
    "currentTabTitleChanged",
    "currentTabAttachToExistSubpage",
    "tabClosed",
    "pageActivated",
    "webViewNotification",
    "dockContainerVisibilityChanged",
    "dockOmbrelNotification",
    "dockCoworkNotification",
};

/// The id of the file that the parameter names.
QString fileKeyOf(const QJsonObject &object)
{
    // Going through QVariant accepts an id written as a number as well as one written as text: 123
    // and "123" both give "123". A missing or empty fileId falls back to docId, and when both are
    // there fileId wins.
    const QString fileId = object.value("fileId").toVariant().toString();
    return fileId.isEmpty() ? object.value("docId").toVariant().toString() : fileId;
}

ZDrovPanel::CustomPageEvent pageEvent(DockEvent event, const QJsonObject &object)
{
    ZDrovPanel::CustomPageEvent data;
    data.type = event;
    data.strId = fileKeyOf(object);
    // Only the status "open", in upper or lower case, counts as shared; a missing status gives
    // false.
    data.shared = object.value("cooperationStatus").toVariant().toString().compare("open", Qt::CaseInsensitive) == 0;
    data.extraParam = object.toVariantMap();
    return data;
}

} // namespace

ZDrovPanel::DockEvent ZDrovDockPanelUtility::toDockEvent(const QString &name)
{
    // The comparison ignores case, so "TABADDED" finds TabAdded. A name without a row gives
    // Invalid, which both registerEventHandler() and dispatchEvent() refuse.
    for (const EventName &entry : EventNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.event;
    }
    return DockEvent::Invalid;
}

// Appends the handler, so that handlers are called in the order of their registration. Registering
// one twice succeeds but adds no second call. The list holds plain pointers that nothing here
// deletes, so a handler has to be unregistered before it is destroyed.
bool ZDrovDockPanelUtility::registerEventHandler(ZDrovPanel::DockEvent event, IDrovDockPanelEventHandler *handler)
{
    if (event == DockEvent::Invalid || !handler)
        return false;
    QList<IDrovDockPanelEventHandler *> &handlers = d->eventHandlers[event];
    if (!handlers.contains(handler))
        handlers.append(handler);
    return true;
}

void ZDrovDockPanelUtility::unregisterEventHandler(ZDrovPanel::DockEvent event, IDrovDockPanelEventHandler *handler)
{
    // Searched with find() because operator[] would create an empty list for an event that nobody
    // has registered for.
    auto it = d->eventHandlers.find(event);
    if (it != d->eventHandlers.end())
        it->removeAll(handler);
}

QList<IDrovDockPanelEventHandler *> ZDrovDockPanelUtility::eventHandlers(ZDrovPanel::DockEvent event) const
{
    // The caller gets a copy, which later registrations do not change.
    return d->eventHandlers.value(event);
}

// Calls the event's handlers one after the other, within this call. The data stays the caller's,
// and processDockContainerEvent() passes objects from its own stack, so a handler must not keep
// the pointer.
void ZDrovDockPanelUtilityPrivate::dispatchEvent(ZDrovPanel::DockEvent event, const ZDrovPanel::BaseEventData *data)
{
    if (event == DockEvent::Invalid || !data)
        return;
    // A handler may unregister itself, or another, while it handles the event: the copy keeps the walk sound, and
    // one that has gone meanwhile is not called.
    const QList<IDrovDockPanelEventHandler *> handlers = eventHandlers.value(event);
    // A handler that is registered during the walk is not in the copy and gets the next event
    // first.
    for (IDrovDockPanelEventHandler *handler : handlers) {
        // The test also ends the walk when the main window closes meanwhile, since
        // onMainWindowAboutClosed() empties the whole map.
        if (eventHandlers.value(event).contains(handler))
            handler->handleEvent(event, data);
    }
}

void ZDrovDockPanelUtilityPrivate::initDockContainerEventList()
{
    // Filled once; a repeated call must not append the names a second time.
    if (!dockContainerEventList.isEmpty())
        return;
    for (const char *name : DockContainerEvents)
        dockContainerEventList.append(QString::fromLatin1(name));
}

bool ZDrovDockPanelUtilityPrivate::isDockContainerEvent(const QString &name) const
{
    // Until initDockContainerEventList() has run the list is empty, and every name is answered
    // with false.
    return !name.isEmpty() && dockContainerEventList.contains(name, Qt::CaseInsensitive);
}

// Turns a command into event data of the type that its handlers expect. An unknown name ends in
// the Invalid case, and a parameter that gives no JSON members is dropped, so that no handler is
// called with nothing to work on.
void ZDrovDockPanelUtilityPrivate::processDockContainerEvent(const QString &eventName, const QString &jsonParam,
                                                             const QString &source)
{
    if (eventName.isEmpty())
        return;
    const DockEvent event = ZDrovDockPanelUtility::toDockEvent(eventName);
    QJsonObject object = JsonHelper::convertStringToQJson(jsonParam);
    if (object.isEmpty())
        return;

    // Uses the container without a check, so each call below stands behind a test of
    // dockContainer.
    const auto browserIds = [this] { return QVariant(dockContainer->webPanelBrowserIds(false)); };
    switch (event) {
    case DockEvent::CurrentTabChanged:
    case DockEvent::TabAdded:
    case DockEvent::CurrentTabTitleChanged:
    case DockEvent::CurrentTabAttachToExistSubpage:
    case DockEvent::TabClosed: {
        ZDrovPanel::CustomPageEvent data = pageEvent(event, object);
        // Without a container the key is left out altogether, so a handler has to reckon with its
        // absence.
        if (dockContainer)
            data.extraParam.insert("browserIdList", browserIds());
        dispatchEvent(event, &data);
        break;
    }
    case DockEvent::CooperationStatusChanged: {
        // The stored file information comes first. When the update returns false, the handlers are
        // not told of the status.
        if (!updateCurrentFileInfo(jsonParam))
            break;
        const ZDrovPanel::CustomPageEvent data = pageEvent(event, object);
        dispatchEvent(event, &data);
        break;
    }
    case DockEvent::WebViewNotification: {
        ZDrovPanel::CustomWebMsgEvent data;
        data.type = event;
        data.strId = fileKeyOf(object);
        data.extraParam = object.toVariantMap();
        // A web message needs an id to go with it, while the tab events above are dispatched even
        // with an empty one.
        if (data.strId.isEmpty()) {
            writeLogInfo(QString("id is empty, jsonParam: %2, break").arg(jsonParam), ProcessEventTag);
            break;
        }
        dispatchEvent(event, &data);
        break;
    }
    case DockEvent::DockContainerVisibilityChanged: {
        ZDrovPanel::CustomDockContainerVisibleEvent data;
        data.type = event;
        // Only a JSON boolean counts: true gives true, while 1 or the text "true" gives the
        // default, false.
        data.visible = object.value("visible").toBool(false);
        data.extraParam = object.toVariantMap();
        if (dockContainer)
            data.extraParam.insert("browserIdList", browserIds());
        dispatchEvent(event, &data);
        break;
    }
    case DockEvent::DockOmbrelNotification:
    case DockEvent::DockCoworkNotification: {
        ZDrovPanel::CustomWebMsgEvent data;
        data.type = event;
        // These two are addressed by their receiver, not by a file, and are dropped when no
        // receiver is named.
        data.strId = object.value("receiverId").toVariant().toString();
        if (data.strId.isEmpty()) {
            writeLogWarning(QString("id is empty, jsonParam: %2, break").arg(jsonParam), ProcessEventTag);
            break;
        }
        // Added before the object is converted, so that the handlers see it in extraParam. It
        // replaces a "source" that the message brought along.
        object.insert("source", source);
        data.extraParam = object.toVariantMap();
        dispatchEvent(event, &data);
        break;
    }
    // Known events that set off nothing here. The switch has no default label, so that a compiler
    // can warn when a new event lacks its case.
    case DockEvent::PageActivated:
    case DockEvent::DockPanelVisibilityChanged:
    case DockEvent::Invalid:
        break;
    }
}

// Sends the page's parameters to the default container under the given command. The callers have
// checked that the tab and its sub-page are not null.
void ZDrovDockPanelUtilityPrivate::notifyTabCommand(ZDrovTab *tab, const QString &command, bool always)
{
    QVariantMap params = retrieveDockPanelPageParam(tab->subPage());
    // This makes the parameters non-empty, so the test below cannot stop the message: a page
    // without parameters still sends its isDragging member.
    if (always)
        params.insert("isDragging", tab->isDragging());
    if (params.isEmpty())
        return;
    q->notifyDockMessage(ZDrovDockPanelUtility::getDefaultDockContainerId(), command,
                         JsonHelper::convertVariantToString(params), "drovDock");
}

void ZDrovDockPanelUtilityPrivate::onCurrentTabChanged(ZDrovTab *tab)
{
    if (!tab || !tab->subPage())
        return;
    // The collaboration panel is matched to the new page before the container hears of the change,
    // and a waiting deep link for the page is tried last.
    updateCoworkPanelVisibilityByPageType(tab->subPage());
    notifyTabCommand(tab, "currentTabChanged");
    q->tryFlushPendingOmbrelDeeplink(tab->subPage());
}

void ZDrovDockPanelUtilityPrivate::onTabAddFinished(ZDrovTab *tab)
{
    if (!tab || !tab->subPage())
        return;
    // The page's information is brought up to date before the command goes out, so that whoever
    // reacts to the command does not find an older state.
    updatePageFileInfo(tab->subPage(), false);
    notifyTabCommand(tab, "tabAdded");
    q->tryFlushPendingOmbrelDeeplink(tab->subPage());
}

void ZDrovDockPanelUtilityPrivate::onTabTitleChanged(ZDrovTab *tab)
{
    if (!tab || !tab->subPage())
        return;
    updatePageFileInfo(tab->subPage(), false);
    updateCoworkPanelVisibilityByPageType(tab->subPage());
    notifyTabCommand(tab, "currentTabTitleChanged");
}

void ZDrovDockPanelUtilityPrivate::onTabAttachToExistSubpage(ZDrovTab *tab)
{
    if (!tab || !tab->subPage())
        return;
    updatePageFileInfo(tab->subPage(), false);
    notifyTabCommand(tab, "currentTabAttachToExistSubpage");
}

void ZDrovDockPanelUtilityPrivate::onTabAboutToRemove(ZDrovTab *tab)
{
    if (!tab || !tab->subPage())
        return;
    // The order is the reverse of that for adding: the closing is announced first, and the page's
    // information is removed afterwards.
    notifyTabCommand(tab, "tabClosed", true);
    updatePageFileInfo(tab->subPage(), true);
}

// Announces a document that has finished loading as if its tab had just become current. Nothing is
// sent for an empty key or for one that the stored file information does not hold.
void ZDrovDockPanelUtility::notifyActiveDocOpenFinished(const QString &fileKey, const QVariantMap &fileInfo)
{
    if (fileKey.isEmpty()) {
        writeLogInfo("strId is empty, return", OpenFinishedTag);
        return;
    }
    // Has to come before the lookup, since the key may become known only through this information.
    // An empty map is allowed, and the lookup then relies on what is stored already.
    if (!fileInfo.isEmpty())
        d->updateCurrentFileInfo(JsonHelper::convertVariantToString(fileInfo));
    const int count = d->m_fileInfoMap.count();
    if (!d->m_fileInfoMap.contains(fileKey)) {
        writeLogInfo(QString("strId: %1, m_fileInfoMap.count: %2 not included, return").arg(fileKey).arg(count),
                     OpenFinishedTag);
        return;
    }
    notifyDockMessage(getDefaultDockContainerId(), "currentTabChanged",
                      JsonHelper::convertVariantToString(d->m_fileInfoMap.value(fileKey)), "drovDock");
    writeLogInfo(QString("strId: %1, m_fileInfoMap.count: %2 load finished").arg(fileKey).arg(count), OpenFinishedTag);
}

void ZDrovDockPanelUtility::notifyRelativeDockUtilChanged(ZDrovDockPanelUtility *other, const QVariantMap &params)
{
    if (other)
        emit sigRelativeDockUtilChanged(other, params);
}

void ZDrovDockPanelUtilityPrivate::onMainWindowAboutClosed()
{
    // Comes before the checks below, so the handlers are dropped even when there is no container.
    eventHandlers.clear();
    // sender() is set only while a signal is being delivered, so a direct call of this method ends
    // here.
    if (!qobject_cast<ZDrovMainWindow *>(sender()) || !dockContainer)
        return;
    ZDrovWebDockPanelJsHandle *handle = ZDrovWebDockPanelJsHandle::instance();
    for (const QString &id : dockContainer->webPanelBrowserIds(true)) {
        if (handle)
            handle->removeWebBrowserWidget(id.toInt());
    }
}

// Meant to run once. Only the connection to the startup timing is protected against doubling; a
// second run would connect the other signals again, and each would then be handled twice. The
// window and the cloud service may each be missing, and their signals are then left out.
void ZDrovDockPanelUtilityPrivate::initConnection()
{
    if (!drovApp)
        return;
    if (ZDrovMainWindow *window = relativeDrovMainWindow()) {
        if (const ZDrovTabBar *tabBar = window->tabBar()) {
            connect(tabBar, &ZDrovTabBar::currentTabChanged, this, &Private::onCurrentTabChanged);
            connect(tabBar, &ZDrovTabBar::tabAddFinished, this, &Private::onTabAddFinished);
            connect(tabBar, &ZDrovTabBar::tabAboutToRemove, this, &Private::onTabAboutToRemove);
            connect(tabBar, &ZDrovTabBar::tabTitleChanged, this, &Private::onTabTitleChanged);
            connect(tabBar, &ZDrovTabBar::tabAttachToExistSubpage, this, &Private::onTabAttachToExistSubpage);
        }
        connect(window, &ZDrovMainWindow::aboutToClose, this, &Private::onMainWindowAboutClosed);
    }
    if (const ZDrovCloudSvrProxy *cloud = drovApp->cloudService()) {
        connect(cloud, &ZDrovCloudSvrProxy::sigNotifyStopCollaboration, this, &Private::onNotifyStopCollaboration);
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &Private::onLoginStatusChanged);
        connect(cloud, &ZDrovCloudSvrProxy::sigCurrentWorkspaceChanged, this, &Private::onCurrentWorkspaceChanged);
    }
    // While the startup data is not ready, the entry's first decision waits for the timing signal.
    // Otherwise that signal has already passed, and the decision is made at once below.
    if (const ZThreadTiming *timing = drovApp->getThreadTiming(); timing && !timing->isThreadTimingFinished()) {
        connect(timing, &ZThreadTiming::threadTiming, this, &Private::onThreadInitialDataPrepared,
                Qt::UniqueConnection);
        // Anything added after this return is skipped as long as the startup data is being
        // prepared.
        return;
    }
    initDockCompanyEntryStatus();
}

// Returns 0 for success and 1 for failure or an empty source. The source serves the check and the
// log only; the registered object does not depend on it.
long ZDrovDockPanelUtility::registerDockPanelJsObject(const QString &source)
{
    if (source.isEmpty())
        return 1;
    // One object serves the pages of every panel; it goes to the script core with the first.
    const long hr = ZDrovWebDockPanelJsEventObj::registerObject() ? 0 : 1;
    writeLogInfo(
        QString("hr: %1, strSource: %2 ZArdoExtentionAPIMgr::AddObject webDockPanelJsObject...").arg(hr).arg(source),
        "ZDrovDockPanelUtility::registerDockPanelJsObject");
    return hr;
}
