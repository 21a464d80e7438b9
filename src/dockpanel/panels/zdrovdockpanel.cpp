#include "zdrovdockpanel.h"

#include "util/unimplemented.h"

ZDrovDockPanel::ZDrovDockPanel(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                               const QVariantMap &params)
    : ZLiteUiDelayInit<ZLiteWidget>(parent)
    , m_params(params)
    , m_type(type)
    , m_id(id)
{
    setObjectName(id);
}

ZDrovDockPanel::~ZDrovDockPanel() = default;

ZDrovDockPanel *ZDrovDockPanel::createDockPanel(QWidget *, ZDrovPanel::eDockPanelType, const QString &, const QString &,
                                                const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovDockPanel::initPanel(const QVariantMap &params)
{
    m_params = params;
}

int ZDrovDockPanel::getWebPanelBrowserId() const
{
    return -1;
}

bool ZDrovDockPanel::isSupportReadyState() const
{
    return m_type == ZDrovPanel::WebIMPanel || m_type == ZDrovPanel::OmbrelPanel || m_type == ZDrovPanel::CoworkPanel;
}

ZCefViewWidget *ZDrovDockPanel::getCefViewWidget() const
{
    return nullptr;
}

ZDrovDockPanel::DockWidthPolicy ZDrovDockPanel::getDockWidthPolicy(int)
{
    return {};
}

bool ZDrovDockPanel::isDockPanelWidthPolicyEnabled()
{
    return false;
}

void ZDrovDockPanel::setDockPanelPluginName(const QString &name)
{
    if (!name.isEmpty())
        m_pluginName = name;
}

void ZDrovDockPanel::setContentPage(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanel::setPageState(PageState)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanel::showErrorPage(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanel::setLoadingTimeout(int)
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovDockPanel::getPageTitleActionButton(PageState, ZDrovDockPanelBasicPage::TitleActionButton)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QString ZDrovDockPanel::getViewIdFromBrowserId() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovDockPanel::init() {}

bool ZDrovDockPanel::isWebPanelDragEnabled() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovDockPanel::isWebUsePageReady() const
{
    return false;
}

void ZDrovDockPanel::onReloadPluginButtonClicked()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockPanel::loadLibrary(ZDrovPanel::eDockPanelType, const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZDrovDockPanel *ZDrovDockPanel::createDockPanelFunc(QWidget *, ZDrovPanel::eDockPanelType, const QString &,
                                                    const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovDockPanel::registerEventHandler(ZDrovPanel::DockEvent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanel::unRegisterEventHandler(ZDrovPanel::DockEvent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanel::initUi()
{
    init();
}

void ZDrovDockPanel::onLoadingTimeout()
{
    setPageState(Failed);
}

QStackedLayout *ZDrovDockPanel::ensureStackedLayout()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovDockPanelLoadingPage *ZDrovDockPanel::ensureLoadingPage()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovDockPanelErrorPage *ZDrovDockPanel::ensureErrorPage()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovDockPanel::showPage(QWidget *)
{
    DROV_UNIMPLEMENTED();
}
