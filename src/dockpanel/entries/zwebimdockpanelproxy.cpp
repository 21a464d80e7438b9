#include "zwebimdockpanelproxy.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/account/zlumoeventobject.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "zdrovtabwebimentrybutton.h"

#include <algorithm>

namespace {

constexpr char WebIMPanelId[] = "dockpanel_webim";
constexpr char UnreadCountType[] = "CoopUnreadMsgCountChanged";

bool showsCooperationPage(const ZDrovMainWindow *window)
{
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    const ZDrovCentralSubPages *subPages = area ? area->subPages() : nullptr;
    const ZDrovSubPage *subPage = subPages ? subPages->currentSubPage() : nullptr;
    return subPage && subPage->pageType() == ZDrovPluginWidget::pageAppCooperation;
}

} // namespace

ZWebIMDockPanelProxy *ZWebIMDockPanelProxy::instance()
{
    static ZWebIMDockPanelProxy proxy;
    return &proxy;
}

void ZWebIMDockPanelProxy::addButton(ZDrovTabWebIMEntryButton *button)
{
    connectCloudService();
    m_buttons.append(button);
    updateButtons();
}

void ZWebIMDockPanelProxy::connectCloudService()
{
    // Without the cloud service the next button that shows tries again.
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (m_connected || !cloud)
        return;
    connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZWebIMDockPanelProxy::onLoginStatusChanged);
    if (ZLumoEventObject *events = cloud->lumoEventObject())
        connect(events, &ZLumoEventObject::signal_notifyActionsMapDefault, this,
                &ZWebIMDockPanelProxy::onNotifyActionsMapDefault, Qt::QueuedConnection);
    m_connected = true;
}

void ZWebIMDockPanelProxy::removeButton(ZDrovTabWebIMEntryButton *button)
{
    m_buttons.erase(
        std::remove_if(m_buttons.begin(), m_buttons.end(),
                       [button](const QPointer<ZDrovTabWebIMEntryButton> &entry) { return !entry || entry == button; }),
        m_buttons.end());
}

void ZWebIMDockPanelProxy::clearRedPoint()
{
    if (!m_redPoint)
        return;
    m_redPoint = false;
    updateButtons();
}

void ZWebIMDockPanelProxy::onNotifyActionsMapDefault(const QMap<QString, QString> &map)
{
    if (map.value("type") != QLatin1String(UnreadCountType))
        return;
    const int count = map.value("count").toInt();
    if (count != m_unreadCount)
        m_redPoint = count > 0;
    m_unreadCount = count;
    updateButtons();
}

void ZWebIMDockPanelProxy::onLoginStatusChanged()
{
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud || cloud->isLogined())
        return;
    m_redPoint = false;
    updateButtons();
}

void ZWebIMDockPanelProxy::updateButtons()
{
    if (m_redPoint && isWebIMPanelShownAnywhere())
        m_redPoint = false;
    sendToButtons(m_redPoint);
}

void ZWebIMDockPanelProxy::sendToButtons(bool on)
{
    for (int i = m_buttons.size() - 1; i >= 0; --i) {
        if (ZDrovTabWebIMEntryButton *button = m_buttons.at(i))
            QMetaObject::invokeMethod(button, "updateRedPointState", Qt::QueuedConnection, Q_ARG(bool, on));
        else
            m_buttons.removeAt(i);
    }
}

bool ZWebIMDockPanelProxy::isWebIMPanelShownAnywhere() const
{
    if (!drovApp)
        return false;
    const QList<ZDrovMainWindow *> windows = drovApp->mainWindows();
    return std::any_of(windows.begin(), windows.end(), [](const ZDrovMainWindow *window) {
        const ZDrovDockPanelUtility *utility = window->getDockPanelUtility();
        return (utility && utility->isDockPanelVisible(WebIMPanelId)) || showsCooperationPage(window);
    });
}

void ZWebIMDockPanelProxy::checkCurrentPage(ZDrovMainWindow *window)
{
    // Unlike updateButtons() this looks at the one window only.
    if (!showsCooperationPage(window) || !m_redPoint)
        return;
    m_redPoint = false;
    sendToButtons(false);
}
