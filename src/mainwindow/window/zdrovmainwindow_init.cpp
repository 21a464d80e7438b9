#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/stats/zdrovmainwindowinfocollectmgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/izappidlesvr.h"
#include "dozovov/app/zdisplayinfo.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/customui/zpluginuimanager.h"
#include "dozovov/input/ztabfocushostchain.h"
#include "dozovov/theme/zdrawhelper.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "headeravatar/prompts/zdrovchecknetdialog.h"
#include "mainwindow/commands/zdrovfocusnavigation.h"
#include "mainwindow/commands/zdrovshortcuts.h"
#include "mainwindow/header/zdrovheaderbar.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "mainwindow/header/zdrovwindowtitlebuttongroup.h"
#include "mainwindow/open/zdrovshorttimebatchexecutefilehelper.h"
#include "mainwindow/taskbar/zdrovtaskbarregister.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "style/customui/zcustomui_drov.h"
#include "style/skin/zdrovskin.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"
#include "zdrovaero.h"
#include "zdrovcentralarea.h"
#include "zrt/zcmc.h"

#include <QAbstractButton>
#include <QDesktopWidget>
#include <QMenuBar>
#include <QStackedLayout>

using Private = ZDrovMainWindowPrivate;

void ZDrovMainWindowPrivate::initMainWindow(ZDrovMainWindow::HeaderBarType type)
{
    ZPerfScope perf("ZDrovMainWindow::initMainWindow");
    const auto span = startTraceSpanIfTracing("drov.MainWindow.initMainWindow");

    infoCollectMgr = new ZDrovMainWindowInfoCollectMgr(q);
    if (!isShellless())
        ZDrovMainWindow::setCompatibleWindowClassName(q, ZDrovMainWindow::CompatibleFrame);
    ZDrawHelper::regUISurface(q, "zdrovane");
    qRegisterMetaType<ZDrovMainWindow *>("ZDrovMainWindow*");
    q->setAttribute(Qt::WA_DeleteOnClose);
    q->setAttribute(Qt::WA_NoSystemBackground);
    q->setAcceptDrops(true);
    applicationState = QGuiApplication::applicationState();
    initLastSavedWindowRectState();
    if (isMainCentralAreaEnabled())
        ensureDockPanelUtility();
    ensureTandriMsgProcessor();
    if (zrt::zcmc::value("MutiNetSwitch", "SwitchType") == "passive")
        ZDrovCheckNetDialog(nullptr, ZLiteContentDlg::InformationIcon).exec();

    // The keys reach the shell's own controls, which only the shell's accessibility layer names and gives roles to as a
    // screen reader announces them; it must be there before they are made. The toolkit keeps one of each factory.
    if (dozovov::isAccessibilityKeyboardEnabled())
        ZAccessibleFactory::install();
    auto buildSpan = startTraceSpanIfTracing("drov.MainWindow.createCentralArea");
    centralArea = new ZDrovCentralArea(q);
    createHeaderBar(type);
    shortcuts = new ZDrovShortcuts(q);
    if (dozovov::isAccessibilityKeyboardEnabled()) {
        focusHostChain = new ZTabFocusHostChain(q, false, false);
        focusNavigation = new ZDrovFocusNavigation(q);
    }
    layOut();
    buildSpan.end();

    if (focusHostChain)
        focusHostChain->load({headerBar, centralArea});
    connectParts();
    if (QWidget *menuBar = q->menuWidget())
        menuBar->hide();
    q->attachShadowBorder();
    batchOpenHelper = new ZDrovShortTimeBatchExecuteFileHelper(q);
    q->setWindowTitle(ZDrovStartup::independentAppType2WindowTitle(startup() ? startup()->getIndependentAppType()
                                                                             : ZDrovStartup::IndependentAppType::None));
    connectDesktop();
    if (!drovApp)
        return;
    connectProcessHost();
    connectApplication();
    connectAccount();
    if (!isShellless())
        taskbarRegister = std::make_unique<ZDrovTaskbarRegister>(q);
    registerCustomUi();
}

void ZDrovMainWindowPrivate::createHeaderBar(ZDrovMainWindow::HeaderBarType type)
{
    if (type == ZDrovHeaderBarBase::TabbedHeaderBar) {
        auto *tabbed = new ZDrovHeaderBar(q, centralArea);
        headerBar = tabbed;
        if (zrt::zcmc::support("StartPage"))
            centralArea->addStartProxySubPage();
        if (const QWidget *upgrade = tabbed->headerUpgrade()) {
            dozovov::connectByName(upgrade, SIGNAL(sigShowGoPremiumNotice(bool, bool)), q,
                                   SLOT(onShowGoPremiumNotice(bool, bool)), Qt::QueuedConnection);
        }
    } else {
        headerBar = new ZDrovStandaloneWindowHeaderbar(q, centralArea);
        connect(headerBar, &ZDrovHeaderBarBase::topBtnClicked, q, &ZDrovMainWindow::onTopBtnClicked);
        connect(headerBar, &ZDrovHeaderBarBase::mergeBtnClicked, q, &ZDrovMainWindow::onMergeBtnClicked);
    }
    connect(headerBar, &ZDrovHeaderBarBase::minBtnClicked, q, &ZDrovMainWindow::onMinBtnClicked);
    connect(headerBar, &ZDrovHeaderBarBase::restoreMaxBtnClicked, q, &ZDrovMainWindow::onRestoreMaxBtnClicked);
    connect(headerBar, &ZDrovHeaderBarBase::closeBtnClicked, q, &ZDrovMainWindow::onCloseBtnClicked);
    connect(headerBar, &ZDrovHeaderBarBase::closeBtnStateChanged, this, &Private::onCloseBtnStateChanged);
    if (const ZDrovWindowTitleButtonGroup *buttons = headerBar->rightCorner())
        q->attachMaxRestoreButton(buttons->restoreMaxButton());

    if (q->tabBar() && isOstrelEdition()) {
        connect(q->tabBar(), &ZDrovTabBar::currentTabChanged, this, [this](ZDrovTab *tab) {
            QMetaObject::invokeMethod(
                this, [this, tab = QPointer(tab)] { onShowPremiumGuidePanel(tab); }, Qt::QueuedConnection);
        });
    }
}

void ZDrovMainWindowPrivate::layOut()
{
    auto *root = new QWidget(q);
    root->setAttribute(Qt::WA_DontCreateNativeAncestors);
    rootStack = new QStackedLayout(root);
    connect(rootStack, &QStackedLayout::currentChanged, this,
            [this] { emit q->stackedWidgetChanged(rootStack->currentWidget()); });

    mainContainer = new QWidget(root);
    mainContainer->setAttribute(Qt::WA_DontCreateNativeAncestors);
    auto *mainLayout = new QVBoxLayout(mainContainer);
    ZDrawHelper::resetLayout(mainLayout);
    mainLayout->addWidget(headerBar);

    // The dock stands beside the pages alone when it is embedded, and otherwise beside the header bar too.
    QWidget *pages = centralArea;
    coreView = mainContainer;
    if (dockPanelUtility && isDockContainerEmbedMode()) {
        dockPanelUtility->ensureMainCentralArea(mainContainer, centralArea);
        pages = dockPanelUtility->getMainCentralArea();
    } else if (dockPanelUtility) {
        dockPanelUtility->ensureMainCentralArea(root, mainContainer);
        coreView = dockPanelUtility->getMainCentralArea();
    }
    mainLayout->addWidget(pages, 1);
    rootStack->addWidget(coreView);
    q->setCentralWidget(root);
}

void ZDrovMainWindowPrivate::connectParts()
{
    if (const ZDrovHeaderAvatar *avatar = headerBar->headerAvatar()) {
        if (zrt::zcmc::boolValue("LoginConfig", "ShowLoginMenu")) {
            connect(avatar, qOverload<const QPoint &, const QString &>(&ZDrovHeaderAvatar::clicked), q,
                    &ZDrovMainWindow::showLoginMenu, Qt::QueuedConnection);
            connect(avatar, &ZDrovHeaderAvatar::sigHideLoginMenu, q, &ZDrovMainWindow::hideLoginMenu,
                    Qt::QueuedConnection);
        } else {
            connect(avatar, qOverload<const QString &>(&ZDrovHeaderAvatar::clicked), this,
                    &Private::onHeadShowUserCenter, Qt::QueuedConnection);
        }
        connect(avatar, &ZDrovHeaderAvatar::showGuestNotice, q, &ZDrovMainWindow::onShowGuestNotice,
                Qt::QueuedConnection);
    }
    connect(centralArea, &ZDrovCentralArea::pageRemoved, this, &Private::on_centralArea_pageRemoved);
    connect(centralArea, &ZDrovCentralArea::currentPageAboutToChange, this, &Private::on_centralArea_pageAboutToChange);
    connect(centralArea, &ZDrovCentralArea::currentPageChanged, this, &Private::on_centralArea_pageChanged);
    if (const ZDrovTabBar *tabBar = q->tabBar())
        connect(tabBar, &ZDrovTabBar::currentTabAboutToChange, this, &Private::onCurrentTabAboutToChange);
    connect(q, &ZDrovMainWindow::aboutQueryClose, centralArea, &ZDrovCentralArea::onSetClosing);
}

void ZDrovMainWindowPrivate::connectDesktop()
{
    connect(q, &ZLiteMainWindow::inputFocusReceived, this, &Private::onInputFocusReceived);
    connect(q, &ZLiteMainWindow::systemMoving, this, &Private::onSystemMoving);
    connect(q, &ZLiteMainWindow::systemMoveFinished, this, &Private::onSystemMoveFinished);
    connect(qApp, &QGuiApplication::fontDatabaseChanged, q, &ZDrovMainWindow::mainWindowFontChanged);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { applicationState = state; });

    const auto updateDisplayMode = [] {
        if (ZDisplayInfo *display = drovApp ? drovApp->getDisplayInfo() : nullptr)
            display->updateMode();
    };
    dozovov::connectByName(QApplication::desktop(), SIGNAL(resized(int)), this, SIGNAL(desktopResized(int)));
    connect(this, &Private::desktopResized, this, updateDisplayMode);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, updateDisplayMode);
}

void ZDrovMainWindowPrivate::connectProcessHost()
{
    using Host = ZDrovProcessHost;
    const Host *host = drovApp->processHost();
    if (!host)
        return;
    connect(host, &Host::cancelSubWindowDestroyed, this, &Private::on_processHost_cancelSubWindowDestroyed);
    connect(host, &Host::sendDragFiles, this, &Private::on_processHost_DragFile);
    connect(host, &Host::openBrowser, this, &Private::on_processHost_openBrowser);
    connect(host, &Host::applicationDestroyed, this, &Private::on_processHost_applicationDestroyed);
    connect(host, &Host::newExportPage, this, &Private::on_processHost_newExportPage);
    connect(host, &Host::setHeaderBarVisible, this, &Private::on_processHost_setHeaderBarVisible);
    connect(host, &Host::drovGuideLogin, this, &Private::on_processHost_guideLogin);
    connect(host, &Host::mainWindowShowToFront, this, &Private::on_processHost_showToFront);
    connect(host, &Host::sigFullscreenChange, this, &Private::on_processHost_FullscreenChange);
}

void ZDrovMainWindowPrivate::connectApplication()
{
    if (IZAppIdleSvr *idle = drovApp->idleSvr())
        idle->registerItem(q, true);
    if (ZDrovAero *aero = drovApp->aero())
        aero->addStandaloneWindow(q);
    connect(drovApp->getThreadTiming(), &ZThreadTiming::threadTiming, this, &Private::onThreadTiming);
    connect(drovApp, &QCoreApplication::aboutToQuit, this, [this] { applicationQuitting = true; });
    connect(drovApp, &ZDrovApplication::modalChanged, this, &Private::onAppModalChanged);
    if (const ZDrovSkin *skin = drovApp->drovSkin())
        connect(skin, &ZDrovSkin::skinChanged, this, [this] { q->update(); });
}

void ZDrovMainWindowPrivate::connectAccount()
{
    if (const ZDrovCloudSvrProxy *cloud = drovApp->cloudService()) {
        connect(cloud, &ZDrovCloudSvrProxy::loginStatusChanged, q, &ZDrovMainWindow::onLoginStatusChanged);
        connect(cloud, &ZDrovCloudSvrProxy::startLumoFailed, this, &Private::onStartLumoFailed);
        connect(cloud, &ZDrovCloudSvrProxy::startLumoCheck, this, &Private::onStartLumoCheck);
        connect(cloud, &ZDrovCloudSvrProxy::signal_showRoamSyncBubble, this, &Private::onShowRoamSyncBubble);
    }
    const zacctoutsdk::ZAccountSdkProxy *sdk = drovApp->getAccountSDK();
    if (!sdk)
        return;
    connect(sdk, &zacctoutsdk::ZAccountSdkProxy::startLumoCheck, this, &Private::onStartLumoCheckWithDetail);
    zacctoutsdk::IAccountService *service = sdk->getAccountService();
    if (zacctoutsdk::ICallbackRegistry *callbacks = service ? service->callbackRegistry() : nullptr) {
        callbacks->setParentWindowCallback(drovApp, [](qint64) {
            const ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
            return window ? qint64(window->winId()) : 0;
        });
    }
}

void ZDrovMainWindowPrivate::registerCustomUi()
{
    static QPointer<ZCustomUi_Drov> s_pCustomUiParser;
    ZPluginUiManager &manager = ZPluginUiManager::instance();
    if (!s_pCustomUiParser) {
        s_pCustomUiParser = new ZCustomUi_Drov(drovApp);
        manager.bindShortCut(q);
    }
    if (!manager.customUiHandler(s_pCustomUiParser->name()))
        manager.setCustomUiHandler(s_pCustomUiParser);
}
