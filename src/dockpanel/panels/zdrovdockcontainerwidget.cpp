#include "zdrovdockcontainerwidget.h"

#include "app/zdrovapplication.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dozovov/theme/gaussianblur.h"
#include "dozovov/web/zcefviewwidget.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "style/skin/zdrovskin.h"
#include "zdrovdockpanel.h"
#include "zdrovdockstackedwidget.h"

namespace {

bool isWebDockPanelType(int type)
{
    return type >= ZDrovPanel::WebPanel && type <= ZDrovPanel::CoworkPanel;
}

} // namespace

ZDrovDockContainerWidget::ZDrovDockContainerWidget(QWidget *parent)
    : QDockWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QString::fromLatin1(metaObject()->className()));
    setFloating(false);
    if (isDragDockContainerEnabled()) {
        setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    } else {
        setFeatures(features() & ~(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable));
    }
    setWindowFlags(windowFlags() & ~Qt::FramelessWindowHint);
    if (drovApp && drovApp->drovSkin()) {
        connect(drovApp->drovSkin(), &ZDrovSkin::skinChanged, this, &ZDrovDockContainerWidget::onSkinChanged);
        updateSeparators();
        if (m_separator)
            m_separator->update();
    }
    connect(this, &QDockWidget::topLevelChanged, this, &ZDrovDockContainerWidget::updateTitleBar);
    initUi();
}

ZDrovDockContainerWidget::~ZDrovDockContainerWidget() = default;
// Panels

bool ZDrovDockContainerWidget::addDockPanel(int panelType, const QString &panelId, const QString &pluginName,
                                            const QVariantMap &params)
{
    if (panelType == ZDrovPanel::InvalidPanel || panelId.isEmpty() || !m_stackedWidget)
        return false;
    if (hasDockPanel(panelType, panelId))
        return true;
    // A panel of the shell's own needs no plug-in; the loader would refuse the empty name and leave it to time out.
    if (pluginName.isEmpty())
        return createDockPanel(panelType, panelId, pluginName, params);
    // The panel is made once its plug-in has loaded.
    if (!tryLoadDockPanelPlugin(panelType, panelId, pluginName, params))
        return true;
    return createDockPanel(panelType, panelId, pluginName, params);
}

bool ZDrovDockContainerWidget::hasDockPanel(int panelType, const QString &panelId) const
{
    if (panelType == ZDrovPanel::InvalidPanel || panelId.isEmpty())
        return false;
    return std::any_of(m_panelInfos.cbegin(), m_panelInfos.cend(), [&](const QSharedPointer<DockPanelInfo> &info) {
        return info->panelType == panelType && info->panelId == panelId;
    });
}

QString ZDrovDockContainerWidget::currentPanelId() const
{
    const QSharedPointer<DockPanelInfo> info = currentPanelInfo();
    return info ? info->panelId : QString();
}

QSharedPointer<DockPanelInfo> ZDrovDockContainerWidget::currentPanelInfo() const
{
    if (!m_stackedWidget)
        return {};
    for (const QSharedPointer<DockPanelInfo> &info : m_panelInfos) {
        if (info->panel && info->panel == m_stackedWidget->currentWidget())
            return info;
    }
    return {};
}

void ZDrovDockContainerWidget::setCurrentDockPanel(const QString &panelId)
{
    if (!m_stackedWidget || panelId.isEmpty())
        return;
    const QSharedPointer<DockPanelInfo> info = panelInfoById(panelId);
    if (!info || (info->panel && info->panel == m_stackedWidget->currentWidget()))
        return;
    m_currentPluginInfo = pluginInfoByPanelId(panelId);
    if (info->panel)
        m_stackedWidget->setCurrentWidget(info->panel);
}

QSharedPointer<DockPanelInfo> ZDrovDockContainerWidget::panelInfoById(const QString &panelId) const
{
    for (const QSharedPointer<DockPanelInfo> &info : m_panelInfos) {
        if (info->panelId.compare(panelId, Qt::CaseInsensitive) == 0)
            return info;
    }
    return {};
}

QSharedPointer<DockPluginInfo> ZDrovDockContainerWidget::pluginInfoByPanelId(const QString &panelId) const
{
    for (const QSharedPointer<DockPluginInfo> &info : m_pluginInfos) {
        if (info->pluginId.compare(panelId, Qt::CaseInsensitive) == 0)
            return info;
    }
    return {};
}

QWidget *ZDrovDockContainerWidget::getCefViewWidget(int panelType) const
{
    for (const QSharedPointer<DockPanelInfo> &info : m_panelInfos) {
        if (info->panelType == panelType && info->panel)
            return info->panel->getCefViewWidget();
    }
    return nullptr;
}

QStringList ZDrovDockContainerWidget::webPanelBrowserIds(bool includeHidden) const
{
    QStringList ids;
    for (const QSharedPointer<DockPanelInfo> &info : m_panelInfos) {
        if (!info->panel || (info->panel->isHidden() && !includeHidden))
            continue;
        const int browserId = info->panel->getWebPanelBrowserId();
        if (browserId != -1)
            ids.append(QString::number(browserId));
    }
    return ids;
}

bool ZDrovDockContainerWidget::hasPanelWithViewId(const QString &viewId) const
{
    if (viewId.isEmpty())
        return false;
    return std::any_of(m_panelInfos.cbegin(), m_panelInfos.cend(), [&](const QSharedPointer<DockPanelInfo> &info) {
        return isWebDockPanelType(info->panelType) && info->panel && info->panel->getViewIdFromBrowserId() == viewId;
    });
}

QString ZDrovDockContainerWidget::panelIdFromBrowserId(int browserId) const
{
    for (const QSharedPointer<DockPanelInfo> &info : m_panelInfos) {
        if (info->panel && info->panel->getWebPanelBrowserId() == browserId)
            return info->panel->getId();
    }
    return {};
}

void ZDrovDockContainerWidget::setDockPanelReady(const QString &panelId)
{
    const QSharedPointer<DockPanelInfo> info = panelInfoById(panelId);
    if (info && info->panel)
        info->panel->setPageState(ZDrovDockPanel::Ready);
}

void ZDrovDockContainerWidget::showPanelErrorPage(const QString &panelId, const QString &message)
{
    if (!m_stackedWidget || panelId.isEmpty())
        return;
    // A panel that is not shown keeps its page.
    const QSharedPointer<DockPanelInfo> info = currentPanelInfo();
    if (info && info->panel && info->panelId.toLower() == panelId.toLower())
        info->panel->showErrorPage(message);
}

void ZDrovDockContainerWidget::setDockPanelMinimumWidth(const QString &panelId, int width)
{
    const QSharedPointer<DockPanelInfo> info = panelInfoById(panelId);
    if (info && info->panel)
        info->panel->setMinimumWidth(width);
}

void ZDrovDockContainerWidget::addCommonPanelParams(const QVariantMap &params)
{
    if (!params.isEmpty())
        mergeVariantMap(params, &m_commonParams);
}

void ZDrovDockContainerWidget::notifyDockPanel(const ZDrovPanel::drovPanelMsg &message)
{
    if (m_panelInfos.isEmpty() || message.receiverId.isEmpty())
        return;
    const QSharedPointer<DockPanelInfo> info = panelInfoById(message.receiverId);
    if (info && info->panel)
        info->panel->notify(message);
}

// Visibility

void ZDrovDockContainerWidget::setVisible(bool visible)
{
    m_visibleConditions[DockVisible] = visible;
    QDockWidget::setVisible(m_visibleConditions.value(DockVisible) && m_visibleConditions.value(HostVisible));
}

void ZDrovDockContainerWidget::setHiddenByHost(bool hidden)
{
    m_visibleConditions[HostVisible] = !hidden;
    QDockWidget::setVisible(m_visibleConditions.value(DockVisible) && m_visibleConditions.value(HostVisible));
}

bool ZDrovDockContainerWidget::hasShownOnce() const
{
    return m_shownOnce;
}

void ZDrovDockContainerWidget::showEvent(QShowEvent *event)
{
    m_shownOnce = true;
    updateSeparators();
    QDockWidget::showEvent(event);
    emit dockContainerVisibilityChanged(true);
}

void ZDrovDockContainerWidget::hideEvent(QHideEvent *event)
{
    QDockWidget::hideEvent(event);
    emit dockContainerVisibilityChanged(false);
}
// The current panel

void ZDrovDockContainerWidget::onCurrentPanelChanged(int)
{
    auto *panel = m_stackedWidget ? qobject_cast<ZDrovDockPanel *>(m_stackedWidget->currentWidget()) : nullptr;
    if (!panel)
        return;
    emit dockPanelVisibilityChanged(panel->getId());
    m_coworkPanelCurrent = panel->getType() == ZDrovPanel::CoworkPanel;
}
void ZDrovDockContainerWidget::mergeVariantMap(const QVariantMap &from, QVariantMap *into)
{
    for (auto it = from.cbegin(); it != from.cend(); ++it) {
        if (it.value().isNull())
            continue;
        auto found = into->find(it.key());
        if (found == into->end())
            into->insert(it.key(), it.value());
        else if (found.value() != it.value())
            found.value() = it.value();
    }
}
