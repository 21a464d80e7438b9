#include "zdrovwebdockpaneljshandle.h"

#include "app/zdrovapplication.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/script/izaljscore.h"
#include "dozovov/script/zjsapiutil.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/opener.h"
#include "pages/browser/browserpageaddress.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpages.h"
#include "util/settings/log.h"
#include "zjsonvalue.h"
#include "zrt/dirs.h"
#include "zrt/zprocess.h"

#include <QUrl>

#include <algorithm>

namespace {

using Arguments = ZDrovWebDockPanelJsHandle::Arguments;
using ZDrovPanel::DockEvent;

constexpr int Succeeded = 0;
constexpr int Failed = 1;
constexpr qint64 NoContextValue = -1;

constexpr char TabChangedEvent[] = "event.dockpanel.tabchangedlistener";
constexpr char ContainerVisibilityEvent[] = "event.dockpanel.containervisibilitychangedlistener";
constexpr char Version[] = "1.0";
constexpr char NoWindow[] = "No relative main window.";
constexpr char NoUtility[] = "No dock util.";

// Navigation: commands that go to the desktop as a link, and links that the launcher takes.
constexpr const char *CommandPrefixes[] = {"zaltd", "ruvo"};
constexpr char CommandLinkHead[] = "duzevad://type=ruvocommand&params=";
constexpr char ProtocolScheme[] = "duzevad://";
constexpr const char *LauncherSchemes[] = {"duzevad://", "clouddoc://", "drovane://"};
constexpr char LauncherSwitch[] = "/dedarudazir";
constexpr char PluginBrowserHead[] = "/drovane plugin://pageBrowser?";
constexpr char StartupUrlProperty[] = "startupUrl";

// The events that pages can listen for.
constexpr DockEvent HeardEvents[] = {DockEvent::CurrentTabChanged, DockEvent::DockContainerVisibilityChanged};

int fail(ZJSVariant &error, const QString &text)
{
    error = ZJSApiUtil::stringValue(text);
    return Failed;
}

int succeed(ZJSVariant &result, const ZJSVariant &value = ZJSVariant())
{
    ZJSApiUtil::setRetVal(result, ZJSApiUtil::StatusTrue, QString(), value);
    return Succeeded;
}

ZJSVariant firstArgument(const Arguments &arguments)
{
    return arguments.empty() ? ZJSVariant() : arguments.front();
}

QVariantMap argumentMap(const Arguments &arguments)
{
    return ZJSApiUtil::convertJSVariantToQVariantMap(firstArgument(arguments));
}

ZJSVariant objectValue(const std::shared_ptr<ZJSONValue> &object)
{
    return object ? ZJSApiUtil::jsonValue(object->toJson()) : ZJSVariant();
}

ZDrovDockPanelUtility *utilityOf(const ZDrovMainWindow *window)
{
    return window ? window->getDockPanelUtility() : nullptr;
}

// The browser page of the area that shows the address, or whose browser started at the plug-in page's address.
ZDrovPage *findBrowserPage(const ZDrovCentralArea *area, const QString &url, const QString &pluginUrl)
{
    // A page's script may name an address written in full or as a page shows it, with a space where it has "%20".
    const auto same = [](const QString &left, const QString &right) {
        if (right.isEmpty())
            return false;
        const QUrl leftAddress = webAddressOf(left);
        const QUrl rightAddress = webAddressOf(right);
        if (leftAddress.isEmpty() || rightAddress.isEmpty())
            return left.compare(right, Qt::CaseInsensitive) == 0;
        return storedAddress(leftAddress).compare(storedAddress(rightAddress), Qt::CaseInsensitive) == 0;
    };
    for (ZDrovPage *page : area->pages()) {
        if (page->type() != ZDrovPluginWidget::pageBrowser || !page->subPages())
            continue;
        const auto *sub = qobject_cast<const ZDrovBrowserSubPage *>(page->subPages()->currentSubPage());
        if (!sub)
            continue;
        const QString pageUrl = sub->getBrowserUrl();
        if (pageUrl.isEmpty())
            continue;
        if (same(pageUrl, url) || same(pageUrl, pluginUrl))
            return page;
        if (const QObject *browser = sub->getBrowser();
            browser && !pluginUrl.isEmpty() && same(browser->property(StartupUrlProperty).toString(), pluginUrl))
            return page;
    }
    return nullptr;
}

// The window that a handle without a page of its own serves first.
ZDrovMainWindow *relatedWindow(const QObject *object)
{
    if (!drovApp)
        return nullptr;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(object);
    return window ? window : drovApp->currentDrovMainWindow();
}

enum class Listening { Start, Stop };

// Adds the page's listener of \a event, or removes it. Each way has its own text for a handle without an event object,
// which pages may compare.
int changeListener(IZJSApiEvent *events, Listening change, const char *event, int browserId, const Arguments &arguments,
                   ZJSVariant &result, ZJSVariant &error)
{
    if (change == Listening::Start) {
        if (!events)
            return fail(error, "m_webPanelJsObjApiEvent obj is nullptr");
        events->addListener(event, browserId, firstArgument(arguments), error);
    } else {
        if (!events)
            return fail(error, "GetApiEvent obj is nullptr");
        events->removeListener(event, browserId, firstArgument(arguments), error);
    }
    return succeed(result);
}

} // namespace

/// Hears the events of one window's utility for the handle, naming the window.
class ZDrovWebDockPanelJsHandle::WindowRelay : public IDrovDockPanelEventHandler
{
public:
    WindowRelay(ZDrovWebDockPanelJsHandle *handle, ZDrovMainWindow *window)
        : handle(handle)
        , window(window)
        , utility(window->getDockPanelUtility())
    {
    }

    void handleEvent(DockEvent event, const ZDrovPanel::BaseEventData *data) override
    {
        // A window that has gone names none of the pages.
        if (window)
            handle->forwardEvent(window, event, data);
    }

    ZDrovWebDockPanelJsHandle *const handle;
    const QPointer<ZDrovMainWindow> window;
    const QPointer<ZDrovDockPanelUtility> utility;
};

ZDrovWebDockPanelJsHandle *ZDrovWebDockPanelJsHandle::instance()
{
    static QPointer<ZDrovWebDockPanelJsHandle> handle;
    if (!handle) {
        handle = new ZDrovWebDockPanelJsHandle(drovApp);
        handle->registerWithWindow(relatedWindow(handle));
    }
    return handle;
}

ZDrovWebDockPanelJsHandle::ZDrovWebDockPanelJsHandle(QObject *parent)
    : QObject(parent)
{
}

ZDrovWebDockPanelJsHandle::~ZDrovWebDockPanelJsHandle()
{
    for (const std::unique_ptr<WindowRelay> &relay : m_relays) {
        if (relay->utility) {
            for (DockEvent event : HeardEvents)
                relay->utility->unregisterEventHandler(event, relay.get());
        }
    }
}

void ZDrovWebDockPanelJsHandle::registerWithWindowOf(QWidget *widget)
{
    if (widget && drovApp)
        registerWithWindow(ZDrovApplication::findRelativeDrovMainWindow(widget));
}

void ZDrovWebDockPanelJsHandle::registerWithWindow(ZDrovMainWindow *window)
{
    ZDrovDockPanelUtility *utility = utilityOf(window);
    m_relays.erase(std::remove_if(m_relays.begin(), m_relays.end(),
                                  [](const std::unique_ptr<WindowRelay> &relay) { return !relay->utility; }),
                   m_relays.end());
    if (!utility || std::any_of(m_relays.begin(), m_relays.end(), [utility](const std::unique_ptr<WindowRelay> &relay) {
            return relay->utility == utility;
        }))
        return;
    m_relays.push_back(std::make_unique<WindowRelay>(this, window));
    for (DockEvent event : HeardEvents)
        utility->registerEventHandler(event, m_relays.back().get());
}

void ZDrovWebDockPanelJsHandle::addWebBrowserWidget(const int &browserId, QWidget *widget)
{
    if (browserId == -1 || !widget)
        return;
    if (m_browserWidgets.contains(browserId)) {
        writeLogInfo(QString("browserId: %1 has contains...").arg(browserId),
                     "ZDrovWebDockPanelJsHandle::addWebBrowserWidget");
        return;
    }
    m_browserWidgets.insert(browserId, widget);
}

bool ZDrovWebDockPanelJsHandle::removeWebBrowserWidget(const int &browserId)
{
    return browserId != -1 && m_browserWidgets.remove(browserId) > 0;
}

QPointer<QWidget> ZDrovWebDockPanelJsHandle::webBrowserWidget(int browserId) const
{
    return browserId == -1 ? QPointer<QWidget>() : m_browserWidgets.value(browserId);
}

ZDrovMainWindow *ZDrovWebDockPanelJsHandle::getRelativeDrovMainWindow(int browserId) const
{
    if (!drovApp || browserId == -1)
        return nullptr;
    const QPointer<QWidget> widget = m_browserWidgets.value(browserId);
    if (!widget)
        return nullptr;
    const QPointer<ZDrovMainWindow> window = ZDrovApplication::findRelativeDrovMainWindow(widget);
    return window;
}

void ZDrovWebDockPanelJsHandle::setJsEventObj(IZJSApiEvent *dispatcher)
{
    if (dispatcher && !m_webPanelJsObjApiEvent)
        m_webPanelJsObjApiEvent = dispatcher;
}

void ZDrovWebDockPanelJsHandle::handleEvent(DockEvent event, const ZDrovPanel::BaseEventData *data)
{
    forwardEvent(nullptr, event, data);
}

bool ZDrovWebDockPanelJsHandle::isOfWindow(int browserId, const ZDrovMainWindow *window) const
{
    return !window || getRelativeDrovMainWindow(browserId) == window;
}

ZDrovDockPanelUtility *ZDrovWebDockPanelJsHandle::windowUtility(int browserId, ZJSVariant &error,
                                                                const QString &noWindow, const QString &noUtility) const
{
    const ZDrovMainWindow *window = getRelativeDrovMainWindow(browserId);
    if (!window) {
        fail(error, noWindow);
        return nullptr;
    }
    ZDrovDockPanelUtility *utility = utilityOf(window);
    if (!utility)
        fail(error, noUtility);
    return utility;
}

ZDrovDockPanelUtility *ZDrovWebDockPanelJsHandle::windowUtility(int browserId, const Arguments &arguments,
                                                                QVariantMap &map, ZJSVariant &error,
                                                                const QString &emptyMap, const QString &noWindow,
                                                                const QString &noUtility) const
{
    map = argumentMap(arguments);
    if (map.isEmpty()) {
        fail(error, emptyMap);
        return nullptr;
    }
    return windowUtility(browserId, error, noWindow, noUtility);
}

void ZDrovWebDockPanelJsHandle::forwardEvent(const ZDrovMainWindow *window, DockEvent event,
                                             const ZDrovPanel::BaseEventData *data)
{
    if (!data || !m_webPanelJsObjApiEvent)
        return;
    const QString eventName = ZDrovDockPanelUtility::fromDockEvent(event);
    QString dispatchedName;
    Arguments arguments;
    QVariantMap extraParam;
    // The log line's pattern, and its third value.
    QString logPattern;
    QString logged;
    if (event == DockEvent::DockContainerVisibilityChanged) {
        const auto *visible = dynamic_cast<const ZDrovPanel::CustomDockContainerVisibleEvent *>(data);
        if (!visible)
            return;
        dispatchedName = ContainerVisibilityEvent;
        arguments.emplace_back(ZSharedVariant::Bool, visible->visible);
        extraParam = visible->extraParam;
        logPattern = "eventType: %1, browserId: %2, visible: %3, hr: %4...";
        logged = QString::number(visible->visible ? 1 : 0);
    } else if (event == DockEvent::CurrentTabChanged) {
        const auto *page = dynamic_cast<const ZDrovPanel::CustomPageEvent *>(data);
        if (!page)
            return;
        dispatchedName = TabChangedEvent;
        extraParam = page->extraParam;
        QVariantMap payload;
        if (const QString fileId = extraParam.value("fileId").toString(); !fileId.isEmpty())
            payload.insert("fileId", fileId);
        payload.insert("shared", page->shared);
        payload.insert("extraParam", extraParam);
        arguments.push_back(ZJSApiUtil::convertQVariantToJSVariant(payload));
        logPattern = "eventType: %1, browserId: %2, eventInfo: %3, hr: %4...";
        logged = JsonHelper::convertVariantToString(extraParam);
    } else {
        return;
    }

    for (const QString &entry : extraParam.value("browserIdList").toStringList()) {
        // An entry that is no number names browser 0, as it always has.
        const int browserId = entry.toInt();
        if (browserId == -1 || !isOfWindow(browserId, window))
            continue;
        JSContextEnv target;
        target.browserId = browserId;
        target.value = NoContextValue;
        const ZScriptResult hr = m_webPanelJsObjApiEvent->dispatchEvent(dispatchedName, target, arguments);
        // One pass, so that a marker such as "%2F" in a page's address stays text.
        writeLogInfo(logPattern.arg(eventName, entry, logged, QString::number(static_cast<quint32>(hr))),
                     "ZDrovWebDockPanelJsHandle::handleEvent");
    }
}

int ZDrovWebDockPanelJsHandle::addTabChangeListener(IJSUnknown *, const int &browserId, const Arguments &arguments,
                                                    ZJSVariant &result, ZJSVariant &error)
{
    return changeListener(m_webPanelJsObjApiEvent, Listening::Start, TabChangedEvent, browserId, arguments, result,
                          error);
}

int ZDrovWebDockPanelJsHandle::removeTabChangeListener(IJSUnknown *, const int &browserId, const Arguments &arguments,
                                                       ZJSVariant &result, ZJSVariant &error)
{
    return changeListener(m_webPanelJsObjApiEvent, Listening::Stop, TabChangedEvent, browserId, arguments, result,
                          error);
}

int ZDrovWebDockPanelJsHandle::addContainerVisibilityChangeListener(IJSUnknown *, const int &browserId,
                                                                    const Arguments &arguments, ZJSVariant &result,
                                                                    ZJSVariant &error)
{
    return changeListener(m_webPanelJsObjApiEvent, Listening::Start, ContainerVisibilityEvent, browserId, arguments,
                          result, error);
}

int ZDrovWebDockPanelJsHandle::removeContainerVisibilityChangeListener(IJSUnknown *, const int &browserId,
                                                                       const Arguments &arguments, ZJSVariant &result,
                                                                       ZJSVariant &error)
{
    return changeListener(m_webPanelJsObjApiEvent, Listening::Stop, ContainerVisibilityEvent, browserId, arguments,
                          result, error);
}

int ZDrovWebDockPanelJsHandle::getActivePageInfo(IJSUnknown *, const int &browserId, const Arguments &,
                                                 ZJSVariant &result, ZJSVariant &error)
{
    QString info;
    int outcome = Failed;
    const std::shared_ptr<ZJSONValue> object = ZJSONValue::create();
    if (!object) {
        error = ZJSApiUtil::stringValue("getActivePageInfo::spJson is nullptr");
    } else if (const ZDrovMainWindow *window = getRelativeDrovMainWindow(browserId); !window) {
        error = ZJSApiUtil::stringValue("getActivePageInfo::getRelativeDrovMainWindow is nullptr");
    } else if (const ZDrovDockPanelUtility *utility = utilityOf(window); !utility) {
        error = ZJSApiUtil::stringValue("getActivePageInfo::getDockPanelUtility is nullptr");
    } else if (const QVariantMap map = utility->retrieveCurrentPageInfo(); map.isEmpty()) {
        error = ZJSApiUtil::stringValue("getActivePageInfo::retrieveCurrentPageInfo is empty");
    } else {
        info = JsonHelper::convertVariantToString(map);
        outcome = Succeeded;
    }
    if (object)
        object->setString("activePageInfo", info);
    ZJSApiUtil::setRetVal(result, ZJSApiUtil::StatusTrue, QString(), objectValue(object));
    writeLogInfo(QString("browserId: %1, hr: %2, pageInfo: %3...").arg(browserId).arg(outcome).arg(info),
                 "ZDrovWebDockPanelJsHandle::getActivePageInfo");
    return outcome;
}

int ZDrovWebDockPanelJsHandle::setDockPanelVisible(IJSUnknown *, const int &browserId, const Arguments &arguments,
                                                   ZJSVariant &result, ZJSVariant &error)
{
    QVariantMap map;
    ZDrovDockPanelUtility *utility =
        windowUtility(browserId, arguments, map, error, "setDockPanelVisible::argMap is empty",
                      "setDockPanelVisible::getRelativeDrovMainWindow is nullptr",
                      "setDockPanelVisible::getDockPanelUtility is nullptr");
    if (!utility)
        return Failed;
    const QString panelId = utility->retrievePanelIdFromBrowserId(browserId);
    if (panelId.isEmpty())
        return fail(error, QString("setDockPanelVisible::panelId is empty, nBrowserId: %1").arg(browserId));
    const bool visible = map.value("visible", false).toBool();
    if (visible == utility->isDockPanelVisible(panelId)) {
        ZJSApiUtil::setRetVal(result, ZJSApiUtil::StatusFalse,
                              QString("panel: %1, visible: %2 visibility is not changed").arg(panelId).arg(visible),
                              QString());
        return Failed;
    }
    utility->setDockPanelVisible(panelId, visible, dockPanelTypeFromId(panelId), QString(), QVariantMap(), true);
    return succeed(result);
}

int ZDrovWebDockPanelJsHandle::isDockPanelVisible(IJSUnknown *, const int &browserId, const Arguments &,
                                                  ZJSVariant &result, ZJSVariant &error)
{
    const ZDrovDockPanelUtility *utility =
        windowUtility(browserId, error, "isDockPanelVisible::getRelativeDrovMainWindow is nullptr",
                      "isDockPanelVisible::getDockPanelUtility is nullptr");
    if (!utility)
        return Failed;
    const QString panelId = utility->retrievePanelIdFromBrowserId(browserId);
    if (panelId.isEmpty())
        return fail(error, QString("setDockPanelVisible::panelId is empty, nBrowserId: %1").arg(browserId));
    const std::shared_ptr<ZJSONValue> object = ZJSONValue::create();
    if (!object)
        return fail(error, "isDockPanelVisible::spJson is nullptr");
    object->setBool("visible", utility->isDockPanelVisible(panelId));
    return succeed(result, objectValue(object));
}

int ZDrovWebDockPanelJsHandle::notifyDockPanelMessage(IJSUnknown *, const int &browserId, const Arguments &arguments,
                                                      ZJSVariant &result, ZJSVariant &error)
{
    const QVariantMap map = argumentMap(arguments);
    if (map.isEmpty())
        return fail(error, "notifyDockPanelMessage::argMap is empty");
    const QString moduleId = map.value("moduleId", defaultDockContainerId()).toString();
    const QString cmd = map.value("cmd").toString();
    const QString source = map.value("source").toString();
    const QVariantMap param = map.value("param").toMap();
    if (cmd.isEmpty() || source.isEmpty()) {
        ZJSApiUtil::setRetVal(result, ZJSApiUtil::StatusFalse, "notifyDockPanelMessage::cmd or source is empty",
                              QString());
        return Failed;
    }
    if (param.isEmpty()) {
        ZJSApiUtil::setRetVal(result, ZJSApiUtil::StatusFalse,
                              QString("notifyDockPanelMessage::cmd: %1, source: %2 param is empty").arg(cmd, source),
                              QString());
        return Failed;
    }
    ZDrovDockPanelUtility *utility =
        windowUtility(browserId, error, "notifyDockPanelMessage::getRelativeDrovMainWindow is nullptr",
                      "notifyDockPanelMessage::getDockPanelUtility is nullptr");
    if (!utility)
        return Failed;
    const bool ok = utility->notifyDockMessage(moduleId, cmd, JsonHelper::convertVariantToString(param), source);
    ZJSApiUtil::setRetVal(result, ok ? 1 : 0, QString(), QString());
    return Succeeded;
}

int ZDrovWebDockPanelJsHandle::navigateUrl(IJSUnknown *, const int &browserId, const Arguments &arguments,
                                           ZJSVariant &result, ZJSVariant &error)
{
    const QVariantMap map = argumentMap(arguments);
    if (map.isEmpty())
        return fail(error, "notifyDockPanelMessage::argMap is empty");
    const QString url = map.value("url").toString();
    if (url.isEmpty())
        return fail(error, "navigateUrl::url is empty");
    if (openRuvoCommandLink(url))
        return succeed(result);
    if (!zrt::zsafe::ZProcess::checkUrl(url))
        return fail(error, QString("navigateUrl::url is invalid, url: %1").arg(url));
    const ZDrovMainWindow *window = getRelativeDrovMainWindow(browserId);
    if (!window)
        return fail(error, "navigateUrl::getRelativeDrovMainWindow is nullptr");
    ZDrovCentralArea *area = window->centralArea();
    if (!area)
        return fail(error, QString("navigateUrl::centralArea is nullptr, url: %1").arg(url));

    if (ZDrovPage *page = findBrowserPage(area, url, extractPluginBrowserUrl(url))) {
        area->setCurrentPage(page);
        return succeed(result);
    }
    if (std::any_of(std::begin(LauncherSchemes), std::end(LauncherSchemes), [&url](const char *scheme) {
            return url.startsWith(QLatin1String(scheme), Qt::CaseInsensitive);
        })) {
        // The link is one argument of its own, so that nothing in it can add another switch.
        zrt::zsafe::ZProcess::StartDetach(zrt::dirs::launchExePath(), {LauncherSwitch, url});
        return succeed(result);
    }
    // A browser page shows web addresses alone: a file or another scheme opens none, and the page hears so.
    if (!area->addBrowserPage(url, false, ZDrovPluginWidget::pageBrowser, nullptr, QVariantMap(), QString()))
        return fail(error, QString("navigateUrl::no browser page opened, url: %1").arg(url));
    return succeed(result);
}

bool ZDrovWebDockPanelJsHandle::openRuvoCommandLink(const QString &command)
{
    if (command.isEmpty()
        || !std::any_of(std::begin(CommandPrefixes), std::end(CommandPrefixes), [&command](const char *prefix) {
               return command.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
           }))
        return false;
    const QString link = QString(CommandLinkHead) + QString::fromLatin1(command.toUtf8().toBase64());
    if (!zrt::zsafe::ZProcess::checkUrl(link))
        return false;
    os::openLink(link);
    return true;
}

QString ZDrovWebDockPanelJsHandle::extractPluginBrowserUrl(const QString &link)
{
    if (link.isEmpty() || !link.startsWith(QLatin1String(ProtocolScheme), Qt::CaseInsensitive))
        return {};
    const QString rest = link.mid(int(qstrlen(ProtocolScheme)));
    QString address;
    for (const QString &part : rest.split('&')) {
        if (part.startsWith(QLatin1String("type="), Qt::CaseInsensitive))
            continue;
        const int equals = part.indexOf('=');
        if (equals <= 0 || equals == part.size() - 1)
            continue;
        if (part.left(equals).compare(QLatin1String("cmd"), Qt::CaseInsensitive) != 0)
            continue;
        QString value = part.mid(equals + 1);
        // A Base64 text is a multiple of four long: a slash that a link added at its end goes.
        if (value.size() % 4 == 1 && value.endsWith('/'))
            value.chop(1);
        const QString command = QString::fromUtf8(QByteArray::fromBase64(value.toLatin1()));
        if (command.startsWith(QLatin1String(PluginBrowserHead), Qt::CaseInsensitive))
            address =
                QString::fromUtf8(QByteArray::fromBase64(command.mid(int(qstrlen(PluginBrowserHead))).toLatin1()));
    }
    return address;
}

int ZDrovWebDockPanelJsHandle::retrieveAiStatus(IJSUnknown *, const int &, const Arguments &, ZJSVariant &result,
                                                ZJSVariant &)
{
    if (!drovApp)
        return Failed;
    const QVariantMap status{{"inAiPreviewMode", drovApp->inAiPreviewMode()}, {"inAiState", drovApp->inAiState()}};
    return succeed(result, ZJSApiUtil::convertQVariantToJSVariant(status));
}

int ZDrovWebDockPanelJsHandle::pageReady(IJSUnknown *, const int &browserId, const Arguments &, ZJSVariant &result,
                                         ZJSVariant &error)
{
    ZDrovDockPanelUtility *utility = windowUtility(browserId, error, NoWindow, NoUtility);
    if (!utility)
        return Failed;
    utility->pageReady(browserId);
    return succeed(result);
}

int ZDrovWebDockPanelJsHandle::showErrorPage(IJSUnknown *, const int &browserId, const Arguments &arguments,
                                             ZJSVariant &result, ZJSVariant &error)
{
    QVariantMap map;
    ZDrovDockPanelUtility *utility =
        windowUtility(browserId, arguments, map, error, "notifyDockPanelMessage::argMap is empty", NoWindow, NoUtility);
    if (!utility)
        return Failed;
    utility->showErrorPage(browserId, map.value("message").toString());
    return succeed(result);
}

int ZDrovWebDockPanelJsHandle::setDockPanelWidth(IJSUnknown *, const int &browserId, const Arguments &arguments,
                                                 ZJSVariant &result, ZJSVariant &error)
{
    QVariantMap map;
    ZDrovDockPanelUtility *utility =
        windowUtility(browserId, arguments, map, error, "notifyDockPanelMessage::argMap is empty", NoWindow, NoUtility);
    if (!utility)
        return Failed;
    bool isNumber = false;
    const int width = map.value("width").toInt(&isNumber);
    utility->setDockPanelWidth(isNumber ? width : -1);
    return succeed(result);
}

int ZDrovWebDockPanelJsHandle::getVersion(IJSUnknown *, const int &, const Arguments &, ZJSVariant &result,
                                          ZJSVariant &error)
{
    const std::shared_ptr<ZJSONValue> object = ZJSONValue::create();
    if (!object)
        return fail(error, "getVersion::spJson is nullptr");
    object->setString("version", Version);
    return succeed(result, objectValue(object));
}
