#include "zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovmainwindowinfocollectmgr.h"
#include "diagnostics/trace/zdrovperfutil.h"
#include "dozovov/app/izappidlesvr.h"
#include "dozovov/app/zdisplayinfo.h"
#include "dozovov/theme/gaussianblur.h"
#include "headeravatar/prompts/zunloginbubble.h"
#include "mainwindow/taskbar/zdrovtaskbarregister.h"
#include "pages/monitor/zdrovclosehandlermonitormanger.h"
#include "plugins/panels/zdrovcefpreload.h"
#include "tabbar/common/zdrovtabbar.h"
#include "util/remote/zdrovlantrel.h"
#include "util/remote/zdrovpolicysnapshot.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QStackedLayout>

namespace {

/// Script modules find the main windows in a property of the application.
void publishToScripts(QWidget *window)
{
    constexpr char Property[] = "jsapiwebwidget_MainWindow";
    auto windows = qApp->property(Property).value<QList<QPointer<QWidget>>>();
    windows.append(window);
    windows.removeAll(nullptr);
    qApp->setProperty(Property, QVariant::fromValue(windows));
}

} // namespace

ZDrovMainWindowPrivate::ZDrovMainWindowPrivate(ZDrovMainWindow *window)
    : q(window)
    , autoTest(zrt::product::isMacAutoTest())
{
    ZDrovPerfUtil::updateCustomPerfData("ZDrovMainWindowConstructorStart");
}

ZDrovMainWindowPrivate::~ZDrovMainWindowPrivate() = default;

bool ZDrovMainWindowPrivate::isShellless()
{
    return drovApp && drovApp->isDrovShelllessMode();
}

ZDrovStartup *ZDrovMainWindowPrivate::startup()
{
    return drovApp ? drovApp->startupInfo() : nullptr;
}

bool ZDrovMainWindowPrivate::isOstrelEdition()
{
    return zrt::zcmc::boolValue("CommercialCategory", "isOstrelVersion");
}

ZDrovMainWindow::ZDrovMainWindow(QWidget *parent)
    : ZLiteMainWindow(parent)
    , d(std::make_unique<ZDrovMainWindowPrivate>(this))
{
    d->initMainWindow(isStandaloneHeaderbarShow() ? ZDrovHeaderBarBase::StandaloneHeaderBar
                                                  : ZDrovHeaderBarBase::TabbedHeaderBar);
    const ZDisplayInfo *display = drovApp ? drovApp->getDisplayInfo() : nullptr;
    if (display && !display->minimumWindowSize().isEmpty())
        setMinimumSize(display->minimumWindowSize());
    d->lantrel = new ZDrovLantrel(this);
    d->unLoginBubble = new ZUnLoginBubble(this);
    d->cefPreload = new ZDrovCefPreload(this);
    publishToScripts(this);
    ZDrovPerfUtil::updateCustomPerfData("ZDrovMainWindowConstructorEnd");
}

ZDrovMainWindow::ZDrovMainWindow(QWidget *parent, HeaderBarType headerBarType)
    : ZLiteMainWindow(parent)
    , d(std::make_unique<ZDrovMainWindowPrivate>(this))
{
    d->initMainWindow(headerBarType);
    ZDrovPerfUtil::updateCustomPerfData("ZDrovMainWindowConstructorEnd");
}

ZDrovMainWindow::~ZDrovMainWindow()
{
    // The close monitor also reports the destruction of its target, by which time this is no main window any more.
    QObject::disconnect(ZDrovCloseHandlerMonitorManger::instance(), nullptr, this, nullptr);
    // The pop-ups that the window's own children are let go while the window can still answer them, and those that go
    // later find nothing to let go.
    emit keyHoldsEnding();
    for (const ZDrovMainWindowPrivate::KeyHold &hold : std::exchange(d->keyHolds, {}))
        QObject::disconnect(hold.gone);
    if (drovApp && drovApp->idleSvr())
        drovApp->idleSvr()->unregisterItem(this);
    d->taskbarRegister.reset();
}

ZDrovCentralArea *ZDrovMainWindow::centralArea() const
{
    return d->centralArea;
}

ZDrovHeaderBarBase *ZDrovMainWindow::headerBar() const
{
    return d->headerBar;
}

ZDrovMainWindow::HeaderBarType ZDrovMainWindow::headerbarType() const
{
    return d->headerBar ? d->headerBar->getHeaderBarType() : ZDrovHeaderBarBase::TabbedHeaderBar;
}

ZDrovTabBar *ZDrovMainWindow::tabBar() const
{
    return d->headerBar ? d->headerBar->tabBar() : nullptr;
}

ZDrovShortcuts *ZDrovMainWindow::shortcuts() const
{
    return d->shortcuts;
}

ZDrovDockPanelUtility *ZDrovMainWindow::getDockPanelUtility() const
{
    return d->dockPanelUtility;
}

ZDrovMainWindowInfoCollectMgr *ZDrovMainWindow::getInfoCollectMgr() const
{
    return d->infoCollectMgr;
}

ZDrovLantrel *ZDrovMainWindow::getDrovLantrel() const
{
    return d->lantrel;
}

ZDrovPolicySnapshot *ZDrovMainWindow::getPolicySnapshot()
{
    if (!d->policySnapshot)
        d->policySnapshot = std::make_unique<ZDrovPolicySnapshot>();
    return d->policySnapshot.get();
}

bool ZDrovMainWindow::isStandaloneHeaderbarShow()
{
    return zrt::zcmc::enable("DrovStandaloneHeaderbarShow")
           && ZDrovCommonSettings().value("StandaloneheaderbarShow", false).toBool();
}

void ZDrovMainWindow::setDrovMainWindowType(const QString &name)
{
    static const QHash<QString, WidgetType> types = {
        {"ardodrov", ZDrovPluginWidget::pageArdo},
        {"calqdrov", ZDrovPluginWidget::pageCalq},
        {"slyddrov", ZDrovPluginWidget::pageSlyd},
    };
    d->windowType = types.value(name, ZDrovPluginWidget::invalidWidgetType);
}

bool ZDrovMainWindow::isCurrentCoreView() const
{
    return d->rootStack && d->rootStack->currentWidget() == d->coreView;
}

void ZDrovMainWindow::openPreviewControlEnableWidget(bool enable)
{
    d->headerBar->openPreviewControlEnableWidget(enable);
    if (ZDrovTabBar *bar = tabBar())
        bar->setCommercialButtonsEnabled(enable);
}
