/*
 * Carries out what the launch asked for once the shell has been set up: it opens the collected
 * files, then creates or shows a page if the start still calls for one, and lastly starts the IPC
 * server on request. The steps share the private data filled by the command line and use up parts
 * of it, so their order matters. Dock messages and softbus actions have entry points of their own,
 * and another method passes settings on as command line text.
 */
#include "zdrovstartup_p.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "mainwindow/window/zdrovaero.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovstartpageproxysubpage.h"

#include <QCloseEvent>

namespace {

// On yields an empty list at present, and so does Off while the window blur is enabled.
enum class SupportState { On = 1, Off = 2 };

/// The features that the document applications are to switch on or off.
QStringList _getCoreComponentSupports(SupportState state)
{
    // A missing application or aero object counts as no blur, so the feature is then reported as
    // off.
    const bool blurs = drovApp && drovApp->aero() && drovApp->aero()->isEnableTranslucentBlur();
    return state == SupportState::Off && !blurs ? QStringList{"translucentBlur"} : QStringList();
}

bool isCoreComponent(int pageType)
{
    return pageType == ZDrovPluginWidget::pageArdo || pageType == ZDrovPluginWidget::pageCalq
           || pageType == ZDrovPluginWidget::pageSlyd || pageType == ZDrovPluginWidget::pageMarrel;
}

/// A script drives an application that has no document yet, so the application needs its page without one.
void addAutomationPage(ZDrovStartup::OpenMode mode)
{
    // Modes outside this table, such as Pdf and Ofd, get no page.
    static const QMap<ZDrovStartup::OpenMode, ZDrovPluginWidget::WidgetType> pageTypes{
        {ZDrovStartup::OpenMode::Writer, ZDrovPluginWidget::pageArdo},
        {ZDrovStartup::OpenMode::Presentation, ZDrovPluginWidget::pageSlyd},
        {ZDrovStartup::OpenMode::Spreadsheet, ZDrovPluginWidget::pageCalq}};
    const ZDrovMainWindow *window = ZDrovStartupPrivate::currentWindow();
    if (pageTypes.contains(mode) && window && window->centralArea())
        window->centralArea()->addContainerPage(pageTypes[mode]);
}

void newEmptyDocument(const QString &appName)
{
    const ZDrovPluginWidget::WidgetType type = ZDrovPage::appNameToPageType(appName);
    ZDrovMainWindow *window = ZDrovStartupPrivate::currentWindow();
    if (window && ZDrovPage::isDocumentPage(type))
        window->notifyNewFiles({QString()}, type, ZDrovPage::ActivateLast, {}, false);
}

/// A start that was to open files shows no start page. When it opened none, as when its only one was a link that
/// leads to no page, the window gets the start page rather than staying empty.
void showStartPageInEmptyWindow()
{
    ZDrovMainWindow *window = ZDrovStartupPrivate::currentWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    ZDrovStartPageProxySubPage *startTab = area ? area->startPageProxySubPage() : nullptr;
    constexpr int OnlyTheStartTab = 1;
    // startTab is tested first because it is null whenever area is, which makes the later uses of
    // area valid. A count of 1 is the start tab alone.
    if (startTab && area->subPages()->count() <= OnlyTheStartTab && !area->pageByType(ZDrovPluginWidget::pageStartPage))
        startTab->activate({}, true);
}

} // namespace

bool ZDrovStartup::getProcessInitComplete() const
{
    return d->processInitComplete;
}

void ZDrovStartup::setProcessInitComplete()
{
    // Set before the event is posted, so that whoever handles the waiting command finds the start
    // complete.
    d->processInitComplete = true;
    if (!d->memoryCommand.isEmpty())
        d->postCommandEvent();
}

void ZDrovStartup::notifyInitCompleted()
{
    ZPerfScope perf("ZDrovStartup::notifyInitCompleted");
    // Asked before the file list and the open mode are cleared below.
    bool newFile = shouldNewFile();

    // Keeps a copy of the entries, as fileList is emptied two steps later.
    d->lastRawCommand = d->fileList;
    d->_processFileCmds(d->fileList, {false, false, d->openMode, false});
    d->openMode = OpenMode::None;
    d->fileList.clear();

    d->_processNewFromJumplist({});
    // A page that was asked for by name takes the place of the new empty document.
    if (d->openPendingAppPage())
        newFile = false;
    if (d->jsAutomation && !d->independentMode)
        addAutomationPage(hostOpenMode());

    // The close event is only posted, so the window handles it after the rest of this method has
    // run. The event queue owns the event and deletes it.
    if (newFile)
        newEmptyDocument(getAssociateAppName());
    else if ((d->appMode & ProfilingMode) && d->currentWindow())
        QCoreApplication::postEvent(d->currentWindow(), new QCloseEvent);

    // Queued, so the plugins load when control is back in the event loop and do not hold up the
    // steps below.
    if (ZPluginManager *plugins = zcoreApp ? zcoreApp->getPluginMgr() : nullptr)
        QMetaObject::invokeMethod(plugins, &ZPluginManager::loadRunner, Qt::QueuedConnection);
    if (d->isWebStartupEnabled())
        d->_processZalWebStartup();
    d->_processApp();
    if (d->needOpenFile && startPageSuitsTheStart())
        showStartPageInEmptyWindow();

    if (!d->startupIpcArg.isEmpty()) {
        const ZTraceSpanScope span("drov.Startup.startIpcServer");
        d->StartIpcServer();
    }
}

void ZDrovStartup::processDockMsgStartup()
{
    if (d->drovDockMsg.isEmpty() || !drovApp)
        return;
    enum { Panel, Message, Source, Data };
    // Taking the message out makes a second call do nothing. The early return above leaves it in
    // place while there is no application.
    const QStringList parts = std::exchange(d->drovDockMsg, {}).split(u'&');
    const ZDrovMainWindow *window = d->currentWindow();
    // At least three parts are needed: "p&m&s" passes with empty data, while "p&m" is ignored.
    // Data goes to the panel ahead of the source, although it comes last in the text.
    if (parts.size() > Source && window && window->getDockPanelUtility())
        window->getDockPanelUtility()->notifyDockMessage(parts[Panel], parts[Message], parts.value(Data),
                                                         parts[Source]);
}

void ZDrovStartup::processSoftbusStartup()
{
    // The action is kept, because the login guide reads it too.
    ZDrovWorkAreaManagerProxy *workAreas = ZDrovWorkAreaManagerProxy::instance();
    if (d->softbusAction.isEmpty() || !workAreas)
        return;
    // The parser has already lower-cased the action, so a comparison with case is enough.
    if (d->softbusAction.startsWith("labelsync"))
        workAreas->notifyCommandLineChanged();
    else
        workAreas->notifyCommonCommandLineChanged();
}

QString ZDrovStartup::appendSupportInfoCmdLine(const QString &commandLine, int pageType) const
{
    QString result = commandLine;
    // Skips empty values and puts a space before an option unless the text is still empty. With an
    // empty command line and no blur, a document page gets "-drov-supports-off=translucentBlur"
    // without a leading space.
    const auto append = [&result](const char *name, const QString &value, const char *followers = "") {
        if (!value.isEmpty())
            result += QLatin1String(result.isEmpty() ? "" : " ") + name + value + followers;
    };
    if (isCoreComponent(pageType)) {
        append("-drov-supports-on=", _getCoreComponentSupports(SupportState::On).join(u','));
        append("-drov-supports-off=", _getCoreComponentSupports(SupportState::Off).join(u','));
    }
    constexpr char inBackground[] = " /w /nosplash";
    // The followers go with each pipe name that is set, so two names repeat them. A name "x" adds
    // "-cvtofd=x /w /nosplash", whatever the page type.
    append("-cvtofd=", d->cvtOfdPipeName, inBackground);
    append("-slydoutline=", d->slydOutlinePipeName, inBackground);
    append("-doc2ppt=", d->doc2PptPipeName, inBackground);
    return result;
}
