#include "zdrovdockpanel.h"

#include "diagnostics/trace/zdrovperfutil.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dockpanel/utility/dockpanelcontext.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/script/izaljscore.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zdrovdockpanelerrorpage.h"
#include "zdrovdockpanelfactory.h"
#include "zdrovdockpanelloadingpage.h"
#include "zrt/dirs.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStackedLayout>

namespace {

constexpr char CreatorSymbol[] = "createDockPanelFunc";
constexpr char CreatorTag[] = "ZDrovDockPanel::createDockPanelFunc";
constexpr char LoadLibraryTag[] = "ZDrovDockPanel::loadLibrary";
constexpr char ContentPageName[] = "drovDockPanelContentPage";
constexpr char LoadingPageName[] = "drovPanelLoadingWidget";
constexpr char ErrorPageName[] = "drovPanelErrorWidget";
constexpr char PerfProductName[] = "Drovane";

/// The library path of each type's plug-in; a type keeps its first path for the rest of the run.
QHash<int, QString> &pluginPaths()
{
    static QHash<int, QString> paths;
    return paths;
}

/// The types whose plug-in load is timed.
const QSet<int> &measuredTypes()
{
    static const QSet<int> types{ZDrovPanel::WebIMPanel};
    return types;
}

} // namespace

ZDrovDockPanel::ZDrovDockPanel(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                               const QVariantMap &params)
    : ZLiteUiDelayInit<ZLiteWidget>(parent)
    , m_params(params)
    , m_type(type)
    , m_id(id)
{
    setObjectName(id);
}

ZDrovDockPanel::~ZDrovDockPanel()
{
    // The utility keeps plain pointers: a panel that goes must leave it.
    for (auto it = m_registrations.cbegin(); it != m_registrations.cend(); ++it) {
        if (it.value())
            it.value()->unregisterEventHandler(it.key(), this);
    }
}

ZDrovDockPanel *ZDrovDockPanel::createDockPanel(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                                                const QString &pluginName, const QVariantMap &params)
{
    const ZPerfScope perf("ZDrovDockPanel::createDockPanel");
    if (!loadLibrary(type, pluginName))
        return nullptr;
    ZDrovDockPanel *panel = createDockPanelFunc(parent, type, id, pluginName, params);
    if (!panel)
        panel = ZDrovDockPanelFactory::createDockPanelWidget(parent, type, id, params);
    if (panel && !pluginName.isEmpty())
        panel->setDockPanelPluginName(pluginName);
    return panel;
}

bool ZDrovDockPanel::loadLibrary(ZDrovPanel::eDockPanelType type, const QString &pluginName)
{
    const ZPerfScope perf(LoadLibraryTag);
    QHash<int, QString> &paths = pluginPaths();
    if (type != ZDrovPanel::InvalidPanel && !paths.contains(type) && !pluginName.isEmpty())
        paths.insert(type, zrt::dirs::getLibRelativePath(pluginName, QString()));
    if (!paths.contains(type))
        return true;

    QByteArray stub;
    if (ZDrovPerfUtil::isEnablePerf() && measuredTypes().contains(type)) {
        stub = QStringLiteral("%1_%2").arg(dockPanelIdFromType(type), QLatin1String(PerfProductName)).toUtf8();
        ZDrovPerfUtil::perfLogStubBegin(stub.constData(), QString::fromLatin1(LoadLibraryTag));
    }
    bool loaded = true;
    if (zcoreApp)
        loaded = ZLibraries::getInstance()->load(paths.value(type), QString());
    if (!stub.isEmpty())
        ZDrovPerfUtil::perfLogStubEnd(stub.constData(), QString::fromLatin1(LoadLibraryTag), true);
    return loaded;
}

ZDrovDockPanel *ZDrovDockPanel::createDockPanelFunc(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                                                    const QString &pluginName, const QVariantMap &params)
{
    if (!zcoreApp || pluginName.isEmpty())
        return nullptr;
    const QString path = pluginPaths().value(type);
    if (path.isEmpty())
        return nullptr;
    ZLibraries *libraries = ZLibraries::getInstance();
    zrt::zsafe::ZLibrary *library = libraries->item(path);
    if (!library)
        return nullptr;
    if (!library->isLoaded() && !library->loadPlugin()) {
        ZxLoggerLite::writeInfo(
            CreatorTag,
            QStringLiteral("panelType: %1, panelId: %2 , pluginName: %3 is not loaded createDockPanelFunc...")
                .arg(int(type))
                .arg(id, pluginName));
        return nullptr;
    }
    auto *creator = library->resolve<std::remove_pointer_t<CreateDockPanelFunc>>(CreatorSymbol);
    if (!creator)
        return nullptr;
    ZDrovDockPanel *panel = creator(parent, type, id, params);
    ZxLoggerLite::writeInfo(CreatorTag,
                            QStringLiteral("panelType: %1, panelId: %2 createDockPanelFunc...").arg(int(type)).arg(id));
    return panel;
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

void ZDrovDockPanel::setContentPage(QWidget *page)
{
    if (page)
        ensureStackedLayout();
    if (page == m_contentPage)
        return;
    if (m_contentPage && m_stackedLayout)
        m_stackedLayout->removeWidget(m_contentPage);
    m_contentPage = page;
    if (page && m_stackedLayout) {
        if (page->objectName().isEmpty())
            page->setObjectName(QString::fromLatin1(ContentPageName));
        m_stackedLayout->addWidget(page);
    }
}

void ZDrovDockPanel::setPageState(PageState state)
{
    if (state == m_pageState || state == Initial)
        return;
    const PageState oldState = m_pageState;
    m_pageState = (state == Ready && !isSupportReadyState()) ? Loaded : state;
    switch (m_pageState) {
    case Loading:
        showPage(ensureLoadingPage());
        break;
    case Loaded:
        if (!isSupportReadyState())
            showPage(m_contentPage);
        break;
    case Failed:
        showPage(ensureErrorPage());
        break;
    case Ready:
        showPage(m_contentPage);
        break;
    default:
        break;
    }
    emit pageStateChanged(oldState, m_pageState);
}

void ZDrovDockPanel::showErrorPage(const QString &text)
{
    if (m_pageState != Failed) {
        const PageState oldState = std::exchange(m_pageState, Failed);
        showPage(ensureErrorPage());
        emit pageStateChanged(oldState, Failed);
    }
    if (ZDrovDockPanelErrorPage *page = ensureErrorPage())
        page->setErrorText(text);
}

void ZDrovDockPanel::setLoadingTimeout(int milliseconds)
{
    if (m_loadingPage && milliseconds > 0)
        m_loadingPage->setLoadingTimeout(milliseconds);
}

QWidget *ZDrovDockPanel::getPageTitleActionButton(PageState state, ZDrovDockPanelBasicPage::TitleActionButton button)
{
    ZDrovDockPanelBasicPage *page = nullptr;
    if (state == Loading)
        page = ensureLoadingPage();
    else if (state == Failed)
        page = ensureErrorPage();
    return page ? page->titleActionButton(button) : nullptr;
}

QString ZDrovDockPanel::getViewIdFromBrowserId() const
{
    const int browserId = getWebPanelBrowserId();
    IZALJSCore *core = browserId != -1 ? dozovov::GetZALJSCore() : nullptr;
    const ZxWebViewContainer *view = core ? core->browserById(browserId) : nullptr;
    return view ? view->viewId() : QString();
}

void ZDrovDockPanel::init() {}

bool ZDrovDockPanel::isWebPanelDragEnabled() const
{
    return isDragDockContainerEnabled();
}

bool ZDrovDockPanel::isWebUsePageReady() const
{
    return false;
}

void ZDrovDockPanel::onReloadPluginButtonClicked()
{
    if (m_pageState != Loading) {
        const PageState oldState = std::exchange(m_pageState, Loading);
        showPage(ensureLoadingPage());
        emit pageStateChanged(oldState, Loading);
    }
    initPanel(m_params);
}

void ZDrovDockPanel::registerEventHandler(ZDrovPanel::DockEvent event)
{
    ZDrovMainWindow *window = relativeOrCurrentMainWindow(this);
    ZDrovDockPanelUtility *utility = window ? window->getDockPanelUtility() : nullptr;
    if (!utility)
        return;
    utility->registerEventHandler(event, this);
    m_registrations.insert(event, utility);
}

void ZDrovDockPanel::unRegisterEventHandler(ZDrovPanel::DockEvent event)
{
    ZDrovMainWindow *window = relativeOrCurrentMainWindow(this);
    ZDrovDockPanelUtility *utility = window ? window->getDockPanelUtility() : nullptr;
    if (utility)
        utility->unregisterEventHandler(event, this);
    // The registration goes wherever it was made, also when the panel has moved to another window since.
    if (QPointer<ZDrovDockPanelUtility> earlier = m_registrations.take(event); earlier && earlier != utility)
        earlier->unregisterEventHandler(event, this);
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
    if (!m_stackedLayout) {
        m_stackedLayout = new QStackedLayout(this);
        m_stackedLayout->setContentsMargins(0, 0, 0, 0);
        m_stackedLayout->setSpacing(0);
        m_stackedLayout->setStackingMode(QStackedLayout::StackOne);
    }
    return m_stackedLayout;
}

ZDrovDockPanelLoadingPage *ZDrovDockPanel::ensureLoadingPage()
{
    if (m_loadingPage)
        return m_loadingPage;
    QStackedLayout *stack = ensureStackedLayout();
    auto *page = new ZDrovDockPanelLoadingPage(this);
    page->setLoadingText(ZDrovDockPanelLoadingPage::tr("Loading..."));
    page->setUpAsPanelPage(QString::fromLatin1(LoadingPageName));
    page->setPanelType(m_type);
    connect(page, &ZDrovDockPanelBasicPage::titleButtonClicked, this, &ZDrovDockPanel::titleButtonClicked);
    connect(page, &ZDrovDockPanelLoadingPage::timeout, this, &ZDrovDockPanel::onLoadingTimeout);
    stack->addWidget(page);
    m_loadingPage = page;
    return page;
}

ZDrovDockPanelErrorPage *ZDrovDockPanel::ensureErrorPage()
{
    if (m_errorPage)
        return m_errorPage;
    QStackedLayout *stack = ensureStackedLayout();
    auto *page = new ZDrovDockPanelErrorPage(this);
    page->setUpAsPanelPage(QString::fromLatin1(ErrorPageName));
    page->setPanelType(m_type);
    QPointer<ZDrovDockPanel> self(this);
    page->setReloadCallback([self] {
        if (self)
            self->onReloadPluginButtonClicked();
    });
    connect(page, &ZDrovDockPanelBasicPage::titleButtonClicked, this, &ZDrovDockPanel::titleButtonClicked);
    stack->addWidget(page);
    m_errorPage = page;
    return page;
}

void ZDrovDockPanel::showPage(QWidget *page)
{
    if (page && m_stackedLayout)
        m_stackedLayout->setCurrentWidget(page);
}
