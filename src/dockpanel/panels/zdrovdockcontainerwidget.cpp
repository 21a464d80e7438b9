#include "zdrovdockcontainerwidget.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/theme/gaussianblur.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/web/zcefviewwidget.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "dozovov/widgets/zlitewidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "style/metrics/zdrovstyle.h"
#include "style/skin/zdrovskin.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/log.h"
#include "zdrovdockpanel.h"
#include "zdrovdockpanelerrorpage.h"
#include "zdrovdockpanelloadingpage.h"
#include "zdrovdockstackedwidget.h"
#include "zdrovpanelpluginloader.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimerEvent>

namespace {

constexpr int PluginLoadTimeout = 30000;
constexpr int ResizeReportDelay = 500;
constexpr int DockVisibleCondition = 1;
constexpr int HostVisibleCondition = 2;
constexpr char ThemeClass[] = "ZDrovDockContainerWidget";
constexpr char CoworkThemeClass[] = "ZCoworkDockPanel";
constexpr char SeparatorName[] = "qt_qmainwindow_extended_splitter";
constexpr char TitleBarName[] = "dockContainerTitle";
constexpr char CentralWidgetName[] = "drovDockContainerCentralWidget";
constexpr char LoadingPageName[] = "drovPanelPluginLoadingWidget";
constexpr char ErrorPageName[] = "drovPanelPluginErrorWidget";
const QString TitleBarDragHeightKey = QStringLiteral("titleBarDragHeight");
const QString RoundMaskKey = QStringLiteral("roundMask");
const QString ExtraPluginParamKey = QStringLiteral("extraPluginParam");
constexpr int CoworkBorderRadius = 8;
constexpr int CoworkBorderWidth = 1;
constexpr int StackInsertPosition = 1;

int titleBarDragHeight(const QWidget *widget)
{
    const QStyle *style = widget->style();
    return style ? style->pixelMetric(QStyle::PixelMetric(ZDrovStyle::PM_DrovCustom1D), nullptr, widget) : 0;
}

/// The performance mark's name carries the plug-in's; it is built only while the tool listens.
QByteArray pluginMarkName(const char *operation, const QString &pluginName)
{
    if (!isPerfToolEnabled())
        return {};
    return QStringLiteral("%1_pluginName_%2").arg(QLatin1String(operation), pluginName).toUtf8();
}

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
    m_visibleConditions[DockVisibleCondition] = visible;
    QDockWidget::setVisible(m_visibleConditions.value(DockVisibleCondition)
                            && m_visibleConditions.value(HostVisibleCondition));
}

void ZDrovDockContainerWidget::setHiddenByHost(bool hidden)
{
    m_visibleConditions[HostVisibleCondition] = !hidden;
    QDockWidget::setVisible(m_visibleConditions.value(DockVisibleCondition)
                            && m_visibleConditions.value(HostVisibleCondition));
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

// Plug-ins

bool ZDrovDockContainerWidget::tryLoadDockPanelPlugin(int panelType, const QString &panelId, const QString &pluginName,
                                                      const QVariantMap &params)
{
    if (panelId.isEmpty())
        return false;
    const QByteArray mark = pluginMarkName("ZDrovDockContainerWidget::tryLoadDockPanelPlugin", pluginName);
    const ZPerfScope perf(mark.constData());
    const QVariantMap extraParams = params.value(ExtraPluginParamKey).toMap();

    QSharedPointer<DockPluginInfo> record = m_pluginInfos.value(pluginName);
    if (!record) {
        record = QSharedPointer<DockPluginInfo>::create();
        record->pluginId = panelId;
        record->panelType = panelType;
        record->pluginName = pluginName;
        record->params = params;
        record->displayName = dockPanelDisplayName(panelType);
        m_pluginInfos.insert(pluginName, record);
    }
    if (!m_pluginLoader) {
        m_pluginLoader = new ZDrovPanelPluginLoader(this);
        connect(m_pluginLoader, &ZDrovPanelPluginLoader::pluginLoadFinished, this,
                &ZDrovDockContainerWidget::onLoadPluginFinished);
        connect(m_pluginLoader, &ZDrovPanelPluginLoader::loadProgress, this,
                &ZDrovDockContainerWidget::onLoadPluginProgressChanged);
    }
    m_lastLoadingPluginName = pluginName;
    m_currentPluginInfo = record;

    const QSharedPointer<DockPanelInfo> panelInfo = panelInfoById(record->pluginId);
    if (record->status == DockPluginInfo::Loaded && panelInfo && panelInfo->panel) {
        initDockPanel(panelInfo, record->params);
        return true;
    }
    if (m_loadTimerId > 0)
        killTimer(m_loadTimerId);
    m_loadTimerId = startTimer(PluginLoadTimeout, Qt::VeryCoarseTimer);
    record->status = DockPluginInfo::Loading;
    const bool wasRequesting = std::exchange(m_requestingPlugin, true);
    const bool loaded = m_pluginLoader->loadPanelPlugin(panelId, pluginName, extraParams);
    m_requestingPlugin = wasRequesting;
    return loaded;
}

bool ZDrovDockContainerWidget::createDockPanel(int panelType, const QString &panelId, const QString &pluginName,
                                               const QVariantMap &params)
{
    if (!m_stackedWidget)
        return false;
    if (hasDockPanel(panelType, panelId))
        return true;
    const QByteArray mark = pluginMarkName("ZDrovDockContainerWidget::createDockPanel", pluginName);
    const ZPerfScope perf(mark.constData());

    QVariantMap merged = params;
    mergeVariantMap(m_commonParams, &merged);
    auto info = QSharedPointer<DockPanelInfo>::create();
    info->panelType = panelType;
    info->panelId = panelId;
    ZDrovDockPanel *panel =
        ZDrovDockPanel::createDockPanel(this, ZDrovPanel::eDockPanelType(panelType), panelId, pluginName, merged);
    info->panel = panel;
    if (!panel) {
        writeLogWarning(
            QStringLiteral("No panel %1 of type %2 from plugin %3.").arg(panelId).arg(panelType).arg(pluginName),
            QStringLiteral("ZDrovDockContainerWidget::createDockPanel"));
        return false;
    }

    QPointer<ZDrovDockPanel> guarded(panel);
    connect(panel, &ZDrovDockPanel::titleButtonClicked, this, [this, guarded](int button) {
        if (button == ZDrovDockPanelBasicPage::CloseButton)
            hidePanel(guarded);
    });
    panel->installEventFilter(this);
    ensurePluginLoadingPage();
    m_stackedWidget->addWidget(panel);
    m_panelInfos.append(info);
    initDockPanel(info, merged);
    return true;
}

void ZDrovDockContainerWidget::initDockPanel(const QSharedPointer<DockPanelInfo> &info, const QVariantMap &params)
{
    if (!info || !info->panel)
        return;
    info->panel->setPageState(ZDrovDockPanel::Loading);
    info->panel->initPanel(params);
}

void ZDrovDockContainerWidget::ensurePluginLoadingPage()
{
    if (m_loadingPage)
        return;
    ensureStackedWidget();
    if (!m_stackedWidget)
        return;
    auto *page = new ZDrovDockPanelLoadingPage(this);
    page->setAttribute(Qt::WA_TranslucentBackground);
    page->setObjectName(QString::fromLatin1(LoadingPageName));
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->setLoadingText(ZDrovDockPanelLoadingPage::tr("Loading..."));
    page->setTitleBarVisible(true);
    page->setTitleActionButtonVisible(ZDrovDockPanelBasicPage::CloseButton, true);
    connect(page, &ZDrovDockPanelBasicPage::titleButtonClicked, this, &ZDrovDockContainerWidget::onTitleButtonClicked);
    m_loadingPage = page;
    m_stackedWidget->addWidget(page);
}

ZDrovDockPanelErrorPage *ZDrovDockContainerWidget::ensurePluginErrorPage()
{
    if (m_errorPage)
        return m_errorPage;
    ensureStackedWidget();
    if (!m_stackedWidget)
        return nullptr;
    auto *page = new ZDrovDockPanelErrorPage(this);
    page->setAttribute(Qt::WA_TranslucentBackground);
    page->setObjectName(QString::fromLatin1(ErrorPageName));
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->setTitleBarVisible(true);
    page->setTitleActionButtonVisible(ZDrovDockPanelBasicPage::CloseButton, true);
    QPointer<ZDrovDockContainerWidget> self(this);
    page->setReloadCallback([self] {
        if (self)
            self->onReloadPluginButtonClicked();
    });
    connect(page, &ZDrovDockPanelBasicPage::titleButtonClicked, this, &ZDrovDockContainerWidget::onTitleButtonClicked);
    m_errorPage = page;
    m_stackedWidget->addWidget(page);
    return page;
}

void ZDrovDockContainerWidget::showPluginErrorPage(const QString &message)
{
    if (ZDrovDockPanelErrorPage *page = ensurePluginErrorPage()) {
        page->setErrorText(message);
        m_stackedWidget->setCurrentWidget(page);
    }
}

void ZDrovDockContainerWidget::onTitleButtonClicked(int button)
{
    // The plug-in's pages stand for the panel that was asked for last.
    if (button != ZDrovDockPanelBasicPage::CloseButton || !m_currentPluginInfo)
        return;
    if (ZDrovDockPanelUtility *dock = utility())
        dock->setDockPanelVisible(m_currentPluginInfo->pluginId, false, m_currentPluginInfo->panelType,
                                  m_currentPluginInfo->pluginName, m_currentPluginInfo->params, true);
}

void ZDrovDockContainerWidget::hidePanel(ZDrovDockPanel *panel)
{
    ZDrovDockPanelUtility *dock = panel ? utility() : nullptr;
    if (!dock)
        return;
    const QSharedPointer<DockPluginInfo> plugin = pluginInfoByPanelId(panel->getId());
    dock->setDockPanelVisible(panel->getId(), false, panel->getType(),
                              plugin ? plugin->pluginName : panel->dockPanelPluginName(),
                              plugin ? plugin->params : QVariantMap(), true);
}

void ZDrovDockContainerWidget::onPageTitleCloseButtonClicked()
{
    onTitleButtonClicked(ZDrovDockPanelBasicPage::CloseButton);
}

void ZDrovDockContainerWidget::onPanelTitleCloseButtonClicked()
{
    if (auto *panel = qobject_cast<ZDrovDockPanel *>(sender()))
        hidePanel(panel);
    else
        onTitleButtonClicked(ZDrovDockPanelBasicPage::CloseButton);
}

void ZDrovDockContainerWidget::onLoadPluginFinished(const QString &pluginName, bool success)
{
    const QString scope = QStringLiteral("ZDrovDockContainerWidget::onLoadPluginFinished");
    if (m_loadTimerId > 0)
        killTimer(std::exchange(m_loadTimerId, 0));
    const QSharedPointer<DockPluginInfo> record = m_pluginInfos.value(pluginName);
    if (!record) {
        writeLogWarning(QStringLiteral("No `%1` plugin info.").arg(pluginName), scope);
        return;
    }
    if (record->status == DockPluginInfo::Loaded)
        return;
    record->status = success ? DockPluginInfo::Loaded : DockPluginInfo::Failed;
    const QString message = success ? tr("%1 download success").arg(record->displayName)
                                    : tr("%1 download failed").arg(record->displayName);
    writeLogInfo(QStringLiteral("Plugin loading message: %1").arg(message), scope);
    if (!success) {
        showPluginErrorPage(message);
        writeLogWarning(QStringLiteral("Unable to load `%1` plugin.").arg(pluginName), scope);
        return;
    }
    // Within a request the caller learns of the panel and shows it. Afterwards only the container can: the panel
    // asked for last takes the place of the plug-in's pages, and a panel that could not be made shows the error page.
    const bool made = createDockPanel(record->panelType, record->pluginId, pluginName, record->params);
    if (m_requestingPlugin)
        return;
    if (!made)
        showPluginErrorPage(QString());
    else if (record == m_currentPluginInfo)
        setCurrentDockPanel(record->pluginId);
}

void ZDrovDockContainerWidget::onLoadPluginProgressChanged(const QString &pluginName, double progress)
{
    const QString scope = QStringLiteral("ZDrovDockContainerWidget::onLoadPluginProgressChanged");
    const QSharedPointer<DockPluginInfo> record = m_pluginInfos.value(pluginName);
    if (!record) {
        writeLogWarning(QStringLiteral("No `%1` plugin info.").arg(pluginName), scope);
        return;
    }
    writeLogInfo(QStringLiteral("Loading %1 plugin: %2%").arg(record->displayName).arg(progress * 100, 0, 'g'), scope);
}

void ZDrovDockContainerWidget::onLoadPluginTimeOut()
{
    const QString scope = QStringLiteral("ZDrovDockContainerWidget::onLoadPluginTimeOut");
    if (!m_pluginInfos.value(m_lastLoadingPluginName)) {
        writeLogWarning(QStringLiteral("No `%1` plugin info.").arg(m_lastLoadingPluginName), scope);
        return;
    }
    writeLogWarning(QStringLiteral("Load `%1` plugin timeout.").arg(m_lastLoadingPluginName), scope);
    showPluginErrorPage(ZDrovDockPanelErrorPage::tr("Failed to load, please try again"));
}

void ZDrovDockContainerWidget::onReloadPluginButtonClicked()
{
    const QString scope = QStringLiteral("ZDrovDockContainerWidget::onReloadPluginButtonClicked");
    if (m_pluginInfos.isEmpty()) {
        writeLogWarning(QStringLiteral("No plugin info."), scope);
        return;
    }
    if (m_lastLoadingPluginName.isEmpty()) {
        writeLogWarning(QStringLiteral("No last loading plugin."), scope);
        return;
    }
    const QSharedPointer<DockPluginInfo> record = m_pluginInfos.value(m_lastLoadingPluginName);
    if (!record)
        return;
    // A plug-in that loaded but made no panel is asked for again, and the panel tried once more. A panel that is
    // there now takes the place of the failure.
    if (tryLoadDockPanelPlugin(record->panelType, record->pluginId, record->pluginName, record->params)) {
        if (createDockPanel(record->panelType, record->pluginId, record->pluginName, record->params))
            setCurrentDockPanel(record->pluginId);
        else
            showPluginErrorPage(QString());
    }
    writeLogInfo(QStringLiteral("PluginId: %1, pluginName: %2, status: %3.")
                     .arg(record->pluginId, record->pluginName)
                     .arg(record->status),
                 scope);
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

// Statistics

ZDrovDockPanelUtility *ZDrovDockContainerWidget::utility() const
{
    if (!drovApp)
        return nullptr;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    return window ? window->getDockPanelUtility() : nullptr;
}

ZDrovSubPage *ZDrovDockContainerWidget::statisticsSubPage(ZDrovDockPanelUtility **dock) const
{
    if (!drovApp)
        return nullptr;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    *dock = window ? window->getDockPanelUtility() : nullptr;
    ZDrovTabBar *tabBar = *dock ? window->tabBar() : nullptr;
    ZDrovTab *tab = tabBar ? tabBar->currentTab() : nullptr;
    return tab ? tab->subPage() : nullptr;
}

void ZDrovDockContainerWidget::onDockPanelShow(ZDrovDockPanel *panel)
{
    const QSharedPointer<DockPanelInfo> info = panel ? panelInfoById(panel->getId()) : nullptr;
    ZDrovDockPanelUtility *dock = nullptr;
    ZDrovSubPage *subPage = info ? statisticsSubPage(&dock) : nullptr;
    if (!subPage)
        return;
    info->lastShownTime = QDateTime::currentMSecsSinceEpoch();
    dock->postDockPanelShowEvent(info->panelType, subPage);
}

void ZDrovDockContainerWidget::onDockPanelHide(ZDrovDockPanel *panel)
{
    const QSharedPointer<DockPanelInfo> info = panel ? panelInfoById(panel->getId()) : nullptr;
    ZDrovDockPanelUtility *dock = info ? utility() : nullptr;
    // A panel that was never shown has been shown for no time at all.
    if (!dock || info->lastShownTime == 0)
        return;
    const qint64 duration = QDateTime::currentMSecsSinceEpoch() - info->lastShownTime;
    writeLogInfo(
        QStringLiteral("Panel last shown timestamp: %1ms, duration: %2ms.").arg(info->lastShownTime).arg(duration),
        QStringLiteral("ZDrovDockContainerWidget::onDockPanelHide"));
    dock->postDockPanelDurationEvent(info->panelType, duration);
}

void ZDrovDockContainerWidget::onDockPanelResize(ZDrovDockPanel *panel)
{
    const QSharedPointer<DockPanelInfo> info = panel ? panelInfoById(panel->getId()) : nullptr;
    if (!info)
        return;
    // A burst of resizes is reported once, after the last of them.
    if (info->resizeTimerId > 0) {
        m_resizeTimers.remove(info->resizeTimerId);
        killTimer(info->resizeTimerId);
    }
    info->resizeTimerId = startTimer(ResizeReportDelay, Qt::VeryCoarseTimer);
    m_resizeTimers.insert(info->resizeTimerId, info);
}

void ZDrovDockContainerWidget::onDockPanelResizeTimerTimeOut(QSharedPointer<DockPanelInfo> info)
{
    ZDrovDockPanelUtility *dock = nullptr;
    ZDrovSubPage *subPage = info && info->panel ? statisticsSubPage(&dock) : nullptr;
    if (subPage)
        dock->postDockPanelResizeEvent(info->panelType, subPage, info->panel->size());
}

bool ZDrovDockContainerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == m_separator && paintSeparator(m_separator))
        return true;
    auto *panel = qobject_cast<ZDrovDockPanel *>(watched);
    if (panel && !panel->getId().isEmpty() && panelInfoById(panel->getId())) {
        switch (event->type()) {
        case QEvent::Show:
            onDockPanelShow(panel);
            break;
        case QEvent::Hide:
            onDockPanelHide(panel);
            break;
        case QEvent::Resize:
            onDockPanelResize(panel);
            break;
        default:
            break;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void ZDrovDockContainerWidget::timerEvent(QTimerEvent *event)
{
    const int id = event->timerId();
    if (id == m_loadTimerId) {
        killTimer(id);
        m_loadTimerId = 0;
        onLoadPluginTimeOut();
    } else if (m_resizeTimers.contains(id)) {
        const QSharedPointer<DockPanelInfo> info = m_resizeTimers.take(id);
        killTimer(id);
        info->resizeTimerId = 0;
        onDockPanelResizeTimerTimeOut(info);
    }
    QDockWidget::timerEvent(event);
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

// The frame

void ZDrovDockContainerWidget::initUi()
{
    if (m_stackedWidget)
        return;
    m_titleBarDragHeight = titleBarDragHeight(this);
    m_commonParams.insert(TitleBarDragHeightKey, m_titleBarDragHeight);
    m_commonParams.insert(RoundMaskKey, isDockContainerEmbedMode());
    ensureStackedWidget();

    auto *title = new ZLiteWidget(this);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    title->setMouseTracking(true);
    title->setObjectName(QString::fromLatin1(TitleBarName));
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setTitleBarWidget(title);
    updateTitleBar();

    if (layout()) {
        layout()->setContentsMargins(0, 0, 0, 0);
        layout()->setSpacing(0);
    }
    m_visibleConditions[DockVisibleCondition] = isVisible();
    m_visibleConditions[HostVisibleCondition] = false;
}

void ZDrovDockContainerWidget::ensureStackedWidget()
{
    if (m_stackedWidget)
        return;
    if (!widget()) {
        auto *central = new QWidget(this);
        central->setObjectName(QString::fromLatin1(CentralWidgetName));
        setWidget(central);
    }
    QWidget *central = widget();
    if (!central->layout()) {
        auto *box = new QHBoxLayout(central);
        box->setSpacing(0);
        box->setContentsMargins(ZLiteStyle::dpiScaledMargins(1, 1, 1, 0));
    }
    auto *box = qobject_cast<QBoxLayout *>(central->layout());
    if (!box)
        return;
    m_stackedWidget = new ZDrovDockStackedWidget(this);
    m_stackedWidget->setContentsMargins(0, 0, 0, 0);
    m_stackedWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_stackedWidget, &QStackedWidget::currentChanged, this, &ZDrovDockContainerWidget::onCurrentPanelChanged);
    box->insertWidget(StackInsertPosition, m_stackedWidget);
}

// Docked, the title bar takes no room, so that the panels start at the container's top; a floating container that
// may be dragged has a strip to drag it by.
void ZDrovDockContainerWidget::updateTitleBar()
{
    QWidget *title = titleBarWidget();
    if (!title)
        return;
    const bool dragStrip = isFloating() && isDragDockContainerEnabled() && m_titleBarDragHeight > 0;
    const int height = dragStrip ? m_titleBarDragHeight : 0;
    title->setFixedHeight(height);
    if (title->layout())
        title->layout()->setContentsMargins(0, height, 0, 0);
    title->setVisible(dragStrip);
}

void ZDrovDockContainerWidget::setPanelWidthHint(int width)
{
    if (!m_stackedWidget)
        return;
    // The width asked for is the container's: the stack has it less the frame around it.
    const QLayout *frame = widget() ? widget()->layout() : nullptr;
    const QMargins margins = frame ? frame->contentsMargins() : QMargins();
    m_stackedWidget->setWidthHint(width > 0 ? qMax(1, width - margins.left() - margins.right()) : width);
}

void ZDrovDockContainerWidget::forwardTitleBarMouseEvent(QEvent::Type type, const QPoint &position)
{
    QWidget *title = titleBarWidget();
    if (!isDragDockContainerEnabled() || !isFloating() || !title)
        return;
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return;
    QMouseEvent mouse(type, position, title->mapToGlobal(position), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title, &mouse);
}

QList<QWidget *> ZDrovDockContainerWidget::mainWindowSeparators() const
{
    auto *window = qobject_cast<QMainWindow *>(parentWidget());
    if (!window)
        return {};
    return window->findChildren<QWidget *>(QString::fromLatin1(SeparatorName), Qt::FindDirectChildrenOnly);
}

void ZDrovDockContainerWidget::updateSeparators()
{
    if (!isDockContainerEmbedMode()) {
        ensureSeparatorWatched();
        return;
    }
    // Embedded, the dock's width is the window's to decide: it cannot be dragged.
    for (QWidget *separator : mainWindowSeparators()) {
        separator->setFixedWidth(0);
        separator->hide();
    }
}

void ZDrovDockContainerWidget::ensureSeparatorWatched()
{
    if (m_separator || !style())
        return;
    const int extent = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const QRect own(mapToGlobal(QPoint(0, 0)), size());
    const bool rightToLeft = QGuiApplication::isRightToLeft();
    for (QWidget *separator : mainWindowSeparators()) {
        const QRect rect(separator->mapToGlobal(QPoint(0, 0)), separator->size());
        const int gap = rightToLeft ? rect.left() - 1 - own.right() : own.left() - 1 - rect.right();
        if (gap == extent) {
            m_separator = separator;
            separator->setAutoFillBackground(true);
            separator->installEventFilter(this);
            return;
        }
    }
}

bool ZDrovDockContainerWidget::paintSeparator(QWidget *separator)
{
    const QRect rect = separator->rect();
    if (rect.isEmpty())
        return false;
    QPainter painter(separator);
    if (!m_blurSupport || !m_blurSupport->paint(&painter, rect, 0)) {
        painter.fillRect(rect, ZDrawHelper::getColorFromTheme(
                                   QString::fromLatin1(ThemeClass),
                                   QStringLiteral("separator-") + ZDrawHelper::Prop_Background, Qt::transparent, true));
    }
    return true;
}

void ZDrovDockContainerWidget::onSkinChanged()
{
    updateSeparators();
    if (m_separator)
        m_separator->update();
}

void ZDrovDockContainerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    if (!m_blurSupport)
        m_blurSupport = gaussianblur::createFakeGaussianBlurSupport(this);
    const bool blurred = isDockContainerEmbedMode() && m_blurSupport->paint(&painter, area, 0);
    if (!blurred) {
        if (isDockContainerEmbedMode())
            updateSeparators();
        QStyleOption option(1, QStyleOption::SO_Default);
        option.initFrom(this);
        ZDrawHelper::drawBackGround(&painter, area, QString::fromLatin1(ThemeClass), &option);
    }
    if (!m_coworkPanelCurrent)
        return;
    const QString cowork = QString::fromLatin1(CoworkThemeClass);
    const int roundFlags = ZDrawHelper::getHintFromTheme(cowork, ZDrawHelper::Prop_RoundFlags, 0);
    const int radius = int(ZLiteStyle::dpiScaled(
        ZDrawHelper::getHintFromTheme(cowork, ZDrawHelper::Prop_BorderRadius, CoworkBorderRadius)));
    const int width = int(
        ZLiteStyle::dpiScaled(ZDrawHelper::getHintFromTheme(cowork, ZDrawHelper::Prop_BorderWidth, CoworkBorderWidth)));
    const QColor color = ZDrawHelper::getColorFromTheme(cowork, ZDrawHelper::Prop_Border, QColor(), true);
    QStyleOption option(1, QStyleOption::SO_Default);
    option.initFrom(this);
    ZDrawHelper::drawBorder(&painter, area, QString(), &option, roundFlags, radius, -1.0, QString(), {}, width, color);
}

bool ZDrovDockContainerWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
    case QEvent::Move: {
        // A dock that may not be dragged never floats; a docked one only starts from its title bar.
        if (!isDragDockContainerEnabled())
            return true;
        if (isFloating() || event->type() == QEvent::Move)
            break;
        QWidget *title = titleBarWidget();
        const QPoint global = mapToGlobal(static_cast<QMouseEvent *>(event)->pos());
        if (!title || !title->rect().contains(title->mapFromGlobal(global)))
            return true;
        break;
    }
    case QEvent::Show:
    case QEvent::WindowActivate:
        updateSeparators();
        break;
    default:
        break;
    }
    return QDockWidget::event(event);
}
