#include "zunloginbubble.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zlumoeventobject.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "zrt/zcmc.h"

#include <algorithm>

namespace {

constexpr char BroadcastPrefix[] = "act=broadcast&";
constexpr char MessagePushLoaded[] = "messagepushLoaded";
constexpr char FirstShowTrigger[] = "firstShowStartpage";

struct TriggerRow
{
    int pageType;
    const char *trigger;
};

constexpr TriggerRow Triggers[] = {
    {ZDrovPluginWidget::pageStartPage, "reShowStartpage"},
    {ZDrovPluginWidget::pageArdo, "ardoShow"},
    {ZDrovPluginWidget::pageCalq, "calqShow"},
    {ZDrovPluginWidget::pageSlyd, "slydShow"},
    {ZDrovPluginWidget::pageMarrel, "pdfShow"},
};

void sendLumoIpc(const QString &method, const QMap<QString, QString> &arguments)
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return;
    ardo::lumo::LumoIpcArg record;
    record.method = method.toStdString();
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        record.argMap[it.key().toStdString()] = it.value().toStdString();
    cloud->asynCallEx(QStringLiteral("lumoIpcCall"), QVariant::fromValue(record), nullptr, QString());
}

} // namespace

ZUnLoginBubble::ZUnLoginBubble(QObject *parent)
    : QObject(parent)
{
    if (drovApp)
        connect(drovApp, &ZDrovApplication::firstMainwindowShown, this, &ZUnLoginBubble::onFirstMainWindowShow);
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (window && window->centralArea())
        connect(window->centralArea(), &ZDrovCentralArea::currentPageChanged, this,
                &ZUnLoginBubble::onMainWinCurrentPageChanged);
}

QString ZUnLoginBubble::triggerOf(int pageType)
{
    for (const TriggerRow &row : Triggers) {
        if (row.pageType == pageType)
            return QString::fromLatin1(row.trigger);
    }
    return {};
}

int ZUnLoginBubble::messagePushLoadedParts(const QString &message)
{
    const QLatin1String prefix(BroadcastPrefix);
    if (!message.startsWith(prefix, Qt::CaseInsensitive) || message.size() <= prefix.size())
        return 0;
    const QStringList parts = message.mid(prefix.size()).split('&');
    return int(std::count_if(parts.cbegin(), parts.cend(), [](const QString &part) {
        const int equals = part.indexOf('=');
        return equals >= 0 && part.mid(equals + 1).compare(QLatin1String(MessagePushLoaded), Qt::CaseInsensitive) == 0;
    }));
}

void ZUnLoginBubble::bindMainWindowHandle(ZDrovMainWindow *window)
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!window || !cloud || !window->internalWinId())
        return;
    m_windowHandle = quint32(window->internalWinId());
    if (cloud->checkLumoRunning())
        notifyLumoMainWindowHwnd();
    if (ZLumoEventObject *events = cloud->lumoEventObject())
        connect(events, &ZLumoEventObject::SocketConnected, this, &ZUnLoginBubble::notifyLumoMainWindowHwnd);
}

void ZUnLoginBubble::resetShownSet()
{
    m_shownPageTypes.clear();
}

void ZUnLoginBubble::onFirstMainWindowShow(ZDrovMainWindow *window)
{
    auto type = ZDrovPluginWidget::invalidWidgetType;
    if (window && window->centralArea() && window->centralArea()->currentPage())
        type = ZDrovPluginWidget::WidgetType(window->centralArea()->currentPage()->type());
    notifyLumoShowUnLoginBubble(FirstShowTrigger, type);
}

void ZUnLoginBubble::onMainWinCurrentPageChanged(ZDrovPage *page)
{
    if (!page)
        return;
    const int type = page->type();
    if (m_shownPageTypes.contains(type))
        return;
    const QString trigger = triggerOf(type);
    if (trigger.isEmpty())
        return;
    notifyLumoShowUnLoginBubble(trigger, ZDrovPluginWidget::WidgetType(type));
    m_shownPageTypes.insert(type);
}

void ZUnLoginBubble::notifyLumoShowUnLoginBubble(const QString &trigger, ZDrovPluginWidget::WidgetType pageType)
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud || !zrt::zcmc::support("CommonUnLoginBubble"))
        return;
    if (cloud->checkLumoRunning()) {
        notifyLumoShowUnLoginBubbleImpl(trigger, pageType);
        return;
    }
    ZLumoEventObject *events = cloud->lumoEventObject();
    if (!events)
        return;
    // The handler outlives this object: it answers every later broadcast that the push has loaded.
    connect(
        cloud, &ZDrovCloudSvrProxy::signal_broadcast, events,
        [trigger, pageType](const QString &message) {
            for (int part = messagePushLoadedParts(message); part > 0; --part)
                sendLumoIpc("showUnLoginBubble",
                            {{"triggerEvent", trigger}, {"curPage", ZDrovPluginWidget::convertWidgetType(pageType)}});
        },
        Qt::DirectConnection);
}

void ZUnLoginBubble::onNotifyBroadcast(const QString &message, const QString &trigger,
                                       ZDrovPluginWidget::WidgetType pageType)
{
    for (int part = messagePushLoadedParts(message); part > 0; --part)
        notifyLumoShowUnLoginBubbleImpl(trigger, pageType);
}

void ZUnLoginBubble::notifyLumoShowUnLoginBubbleImpl(const QString &trigger, ZDrovPluginWidget::WidgetType pageType)
{
    sendLumoIpc("showUnLoginBubble",
                {{"triggerEvent", trigger}, {"curPage", ZDrovPluginWidget::convertWidgetType(pageType)}});
}

void ZUnLoginBubble::notifyLumoMainWindowHwnd()
{
    if (!m_windowHandle)
        return;
    sendLumoIpc("cacheWindowHandle", {{"hwnd", QString::number(m_windowHandle)}});
}
