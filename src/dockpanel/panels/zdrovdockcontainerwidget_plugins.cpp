/*
 * Loads the plug-ins behind the panels, creates the panels and puts the loading and failure pages
 * into the same stack. tryLoadDockPanelPlugin keeps a record per plug-in name, starts the time-out
 * and asks the loader; the answer arrives in onLoadPluginFinished, either during that call or
 * later. There the record's stored type, id and parameters go to createDockPanel.
 * m_requestingPlugin tells the two cases apart, so that either the caller or the container
 * switches pages. Closing a panel or a page is passed to the window's dock-panel utility and not
 * done on the widget directly.
 */
#include "zdrovdockcontainerwidget.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/settings/log.h"
#include "zdrovdockpanel.h"
#include "zdrovdockpanelerrorpage.h"
#include "zdrovdockpanelloadingpage.h"
#include "zdrovdockstackedwidget.h"
#include "zdrovpanelpluginloader.h"

namespace {

// In milliseconds, so 30 seconds, counted from the latest request, since a new request replaces
// the running timer.
constexpr int PluginLoadTimeout = 30000;
constexpr char LoadingPageName[] = "drovPanelPluginLoadingWidget";
constexpr char ErrorPageName[] = "drovPanelPluginErrorWidget";
const QString ExtraPluginParamKey = QStringLiteral("extraPluginParam");

/// The performance mark's name carries the plug-in's; it is built only while the tool listens.
QByteArray pluginMarkName(const char *operation, const QString &pluginName)
{
    if (!isPerfToolEnabled())
        return {};
    return QStringLiteral("%1_pluginName_%2").arg(QLatin1String(operation), pluginName).toUtf8();
}

} // namespace

// Returns true when the plug-in is usable at once. False does not mean failure: the load may still
// be running, with its result reported to onLoadPluginFinished.
bool ZDrovDockContainerWidget::tryLoadDockPanelPlugin(int panelType, const QString &panelId, const QString &pluginName,
                                                      const QVariantMap &params)
{
    if (panelId.isEmpty())
        return false;
    // Declared before the scope object, which is given a bare pointer into it; locals are
    // destroyed in reverse order, so the bytes outlive the scope.
    const QByteArray mark = pluginMarkName("ZDrovDockContainerWidget::tryLoadDockPanelPlugin", pluginName);
    const ZPerfScope perf(mark.constData());
    // The loader receives just this nested map, which is empty when the key is absent. The full
    // parameters go into the record, for creating the panel.
    const QVariantMap extraParams = params.value(ExtraPluginParamKey).toMap();

    // Records are found by plug-in name alone. A later request for the same name keeps the panel
    // id, type and parameters of the first one.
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
    // Both are set ahead of the loader call: the time-out and reload handlers look the plug-in up
    // by this name, and the title buttons and onLoadPluginFinished use the record.
    m_lastLoadingPluginName = pluginName;
    m_currentPluginInfo = record;

    const QSharedPointer<DockPanelInfo> panelInfo = panelInfoById(record->pluginId);
    // A plug-in that is loaded and still has its panel needs no loader and no time-out; the panel
    // is just initialized again with the stored parameters.
    if (record->status == DockPluginInfo::Loaded && panelInfo && panelInfo->panel) {
        initDockPanel(panelInfo, record->params);
        return true;
    }
    if (m_loadTimerId > 0)
        killTimer(m_loadTimerId);
    // Timer and status must be in place before the loader is called. It may report within the
    // call, and onLoadPluginFinished then has to find a timer to stop and a status other than
    // Loaded; set afterwards, they would leave a finished plug-in marked as loading with a
    // time-out pending.
    m_loadTimerId = startTimer(PluginLoadTimeout, Qt::VeryCoarseTimer);
    record->status = DockPluginInfo::Loading;
    // The former value is put back instead of false, so that a request nested in another does not
    // end the outer one early.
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
    // A panel that is already there counts as success, so the method can be called both from
    // onLoadPluginFinished and again by whoever made the request.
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
    // Nothing has been registered yet at this point, so a failed creation leaves neither an entry
    // in m_panelInfos nor a page in the stack.
    if (!panel) {
        writeLogWarning(
            QStringLiteral("No panel %1 of type %2 from plugin %3.").arg(panelId).arg(panelType).arg(pluginName),
            QStringLiteral("ZDrovDockContainerWidget::createDockPanel"));
        return false;
    }

    // The guarded pointer turns null if the panel is destroyed, and hidePanel accepts null.
    QPointer<ZDrovDockPanel> guarded(panel);
    connect(panel, &ZDrovDockPanel::titleButtonClicked, this, [this, guarded](int button) {
        if (button == ZDrovDockPanelBasicPage::CloseButton)
            hidePanel(guarded);
    });
    // Lets eventFilter see the panel's show, hide and resize events, which feed the statistics.
    panel->installEventFilter(this);
    // The loading page has to enter the stack first. QStackedWidget makes the first widget it
    // receives current, so a panel added to an empty stack would come up before it is listed in
    // m_panelInfos.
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
    // The state is set before initPanel, so that a state the panel takes on during its
    // initialization is not overwritten with Loading.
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
    page->setLoadingText(ZDrovDockPanelLoadingPage::tr("Loading..."));
    page->setUpAsPanelPage(QString::fromLatin1(LoadingPageName));
    connect(page, &ZDrovDockPanelBasicPage::titleButtonClicked, this, &ZDrovDockContainerWidget::onTitleButtonClicked);
    m_loadingPage = page;
    m_stackedWidget->addWidget(page);
}

// The page is made on first use and then kept for later failures. Null means that there is no
// stack to hold it.
ZDrovDockPanelErrorPage *ZDrovDockContainerWidget::ensurePluginErrorPage()
{
    if (m_errorPage)
        return m_errorPage;
    ensureStackedWidget();
    if (!m_stackedWidget)
        return nullptr;
    auto *page = new ZDrovDockPanelErrorPage(this);
    page->setUpAsPanelPage(QString::fromLatin1(ErrorPageName));
    // The callback is a plain function object and not a Qt connection, so nothing cuts it off when
    // the container goes away; the guarded pointer does that part.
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

// Does nothing for a null panel or without a utility. A panel that has no plug-in record passes on
// its own plug-in name and empty parameters.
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

// The sender decides what is closed: a panel closes itself, while any other source closes the
// panel of the plug-in asked for last.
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
    // The id is cleared along with the timer, so that a number Qt later gives to another timer is
    // not mistaken for the load time-out.
    if (m_loadTimerId > 0)
        killTimer(std::exchange(m_loadTimerId, 0));
    const QSharedPointer<DockPluginInfo> record = m_pluginInfos.value(pluginName);
    if (!record) {
        writeLogWarning(QStringLiteral("No `%1` plugin info.").arg(pluginName), scope);
        return;
    }
    // A repeated report must not create or show the panel again. After a time-out the status is
    // still Loading, so a late success passes this test and can replace the failure page.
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
    // If plug-in A was asked for and then B, a late success of A adds its panel but does not
    // switch to it, because the current record is B's.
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
    // Progress is taken as a fraction: 0.25 is logged as 25%.
    writeLogInfo(QStringLiteral("Loading %1 plugin: %2%").arg(record->displayName).arg(progress * 100, 0, 'g'), scope);
}

// Leaves the record's status alone and does not cancel the load; it only shows the failure page
// until a report or a reload changes that.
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
