// The running instance's side of the command channel.

#include "zdrovstartup_p.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/stats/zapplifeinfohelper.h"
#include "dozovov/task/ztasksexecutor.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/startupipc/zstartupipcsvr.h"
#include "startup/core/channelformat.h"

#include <QTimer>

namespace {

// The name of the start-up server: the switch without its prefix, which is not looked for inside the name.
QString ipcServerName(const QString &startupIpcArg)
{
    return startupIpcArg.startsWith(Channel::StartupIpc) ? startupIpcArg.mid(Channel::StartupIpc.size())
                                                         : startupIpcArg;
}

QEvent::Type commandEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

ZDrovStartup::OpenMode requestedOpenMode(const Channel::Batch &batch)
{
    using OpenMode = ZDrovStartup::OpenMode;
    const std::pair<QString, OpenMode> markers[] = {{Channel::SpreadsheetOpen, OpenMode::Spreadsheet},
                                                    {Channel::WriterOpen, OpenMode::Writer},
                                                    {Channel::PresentationOpen, OpenMode::Presentation},
                                                    {Channel::PdfOpen, OpenMode::Pdf}};
    for (const auto &[marker, mode] : markers) {
        if (batch.has(marker))
            return mode;
    }
    return OpenMode::None;
}

/// Each of these may open or close a window, so the current one is asked for every time.
void showRequestedViews(const ZDrovStartupPrivate::MemoryCmd &command)
{
    const auto window = ZDrovStartupPrivate::currentWindow;
    if (command.openMsgCenter && window())
        window()->ShowMessageCenter(command.msgCenterPage, command.msgCenterSource);
    if (command.openSkinCenter && window())
        window()->ShowSkinCenter(command.skinCenterPage, command.skinCenterSource);
    if (command.openAccountSecurity && window())
        window()->ShowAccountSecurity(command.accountSecurity);
    if (command.newWindow && drovApp)
        drovApp->createDrovMainWindow();
    if (!command.targetPosition.isEmpty() && window())
        window()->DealWithDeepLink(command.targetPosition);
}

} // namespace

void ZDrovStartup::startCheckMsgTimer()
{
    if (!d->canNewInstance || d->ardoJsClient || isPreviewMode() || d->startupSignal || !d->commandMemory)
        return;
    logStartup(QStringLiteral("startCheckMsgTimer_memoryKey:%1").arg(d->startupObjectName));

    const auto read = [this] { d->onMemoryModify(); };
    d->startupSignal = std::make_unique<ZDrovStartupSignal>(d->startupObjectName);
    connect(d->startupSignal.get(), &ZDrovStartupSignal::triggered, this, read);
    d->startupSignal->startMonitor();
    // Launches may have written before anybody was watching.
    QTimer::singleShot(0, this, [this, read] {
        read();
        d->readerTurn.reset();
    });
}

void ZDrovStartup::stopCheckMsgTimer()
{
    logStartup("stopCheckMsgTimer");
    ZStartupIpcSvr::instance()->stopServer();
    ZPerfScope perf("ZDrovStartup::stopCheckMsgTimer");
    detachShareMemery();
}

void ZDrovStartup::stopMonitorMemory()
{
    stopCheckMsgTimer();
}

void ZDrovStartup::detachShareMemery()
{
    // The event wakes one waiter only: a watch that outlived the channel would take it from the next instance.
    d->startupSignal.reset();
    d->readerTurn.reset();
    if (d->commandMemory)
        d->commandMemory->detach();
    d->commandMemory.reset();
}

void ZDrovStartup::checkSharedMemroy()
{
    const QString text = d->commandMemory ? d->commandMemory->takeContent() : QString();
    if (text.isEmpty() || !drovApp)
        return;
    logStartup(QStringLiteral("readMemory:%1").arg(text));
    d->memoryCommand += Channel::decodeText(text);
    d->postCommandEvent();
}

void ZDrovStartup::jsapiNotRespond(bool stalled)
{
    if (!stalled) {
        if (d->notRespondCount-- == 1)
            d->notRespondEvent.reset();
        return;
    }
    ++d->notRespondCount;
    if (!d->notRespondEvent) {
        const QString name = "NotRespond_" + ipcServerName(d->startupIpcArg);
        d->notRespondEvent = std::make_unique<os::Event>(name, os::Event::Reset::Manual);
    }
}

bool ZDrovStartup::event(QEvent *event)
{
    if (event->type() != commandEventType())
        return QObject::event(event);
    d->onCommandEvent();
    return true;
}

void ZDrovStartup::timerEvent(QTimerEvent *)
{
    checkSharedMemroy();
    d->exitIfInstallerWaits();
}

void ZDrovStartupPrivate::StartIpcServer()
{
    if (isShellless())
        return;
    const QString name = ipcServerName(startupIpcArg);
    ZStartupIpcSvr *server = ZStartupIpcSvr::instance();
    if (name.isEmpty() || !server->startServer(name))
        return;
    server->disconnect(q);
    QObject::connect(server, &ZStartupIpcSvr::notifyCustomProtocol, q,
                     [this](const QString &link) { _processZalWebStartup(link); });
}

void ZDrovStartupPrivate::onMemoryModify()
{
    logStartup("onMemoryModify");
    q->checkSharedMemroy();
}

void ZDrovStartupPrivate::postCommandEvent() const
{
    QCoreApplication::postEvent(q, new QEvent(commandEventType()));
}

void ZDrovStartupPrivate::onCommandEvent()
{
    // setProcessInitComplete() posts another event for the commands that wait.
    if (!processInitComplete)
        return;
    // One turn of the loop lets commands that are already on their way join the batch.
    if (!std::exchange(commandEventDeferred, true))
        return postCommandEvent();
    _execMemoryCmd();
    commandEventDeferred = false;
}

void ZDrovStartupPrivate::_execMemoryCmd()
{
    if (memoryCommand.isEmpty())
        return;
    lastRawCommand = std::exchange(memoryCommand, {});
    const Channel::Batch batch(lastRawCommand);
    storeMarkerValues(batch);

    MemoryCmd command;
    command.showToFront = batch.has(Channel::ShowToFront);
    command.compatModal = batch.has(Channel::CompatModal);
    command.openMsgCenter = batch.has(Channel::OpenMsgCenter);
    command.msgCenterPage = msgCenterPage;
    command.msgCenterSource = msgCenterSource;
    command.openSkinCenter = batch.has(Channel::OpenSkinCenter);
    command.skinCenterPage = skinCenterPage;
    command.skinCenterSource = skinCenterSource;
    command.openAccountSecurity = batch.has(Channel::OpenAccountSecurity);
    command.accountSecurity = accountSecurity;
    batch.read(Channel::TargetPosition, command.targetPosition);

    const bool opensAppPage = batch.read(Channel::OpenAppPage, appPageToOpen);
    if (opensAppPage)
        openPendingAppPage();
    else
        readRemainingItems(batch, command);

    StartIpcServer();
    prestartInUse = true;
    stopInstallerWatch();
    const bool prestarted = prestartType != ZDrovStartup::NotPrestarted;
    if (prestarted)
        ZAppLifeInfoHelper::sendStart(QCoreApplication::applicationName());

    if (prestarted && command.showToFront && command.items.isEmpty() && chartOlePipeName.isEmpty()
        && !q->isEmbedingMode()) {
        // The executor is a child, so its tasks go with the start-up object.
        if (!deferredCmdExecutor)
            deferredCmdExecutor = new ZTasksExecutor(q);
        deferredCmdExecutor->addTask([this, command] { _execMemoryCmdImpl(command); });
        return;
    }
    _execMemoryCmdImpl(command);
    if (opensAppPage)
        showMinimized = false;
}

void ZDrovStartupPrivate::storeMarkerValues(const Channel::Batch &batch)
{
    softbusAction.clear();
    drovDockMsg.clear();

    batch.read(Channel::OpenMsgCenter, msgCenterPage);
    batch.read(Channel::OpenMsgCenter, msgCenterSource, 1);
    batch.read(Channel::OpenSkinCenter, skinCenterPage);
    batch.read(Channel::OpenSkinCenter, skinCenterSource, 1);
    batch.read(Channel::OpenAccountSecurity, accountSecurity);
    batch.read(Channel::PluginAction, pluginActionInfoEx);
    if (batch.read(Channel::AppAction, appLaunchArgs))
        _processApp();
    batch.read(Channel::SoftbusAction, softbusAction);
    batch.read(Channel::OnlineFileAction, onlineUrlAction);
    batch.read(Channel::OperateAction, operateAction);
    batch.read(Channel::EnterModeAfterOpen, enterModeAfterOpen);
    if (batch.read(Channel::AcademicLocateAfterOpen, academicLocateAfterOpen))
        academicLocateAfterOpen = decodeStartupValue(academicLocateAfterOpen);
    docSetMbStart |= batch.has(Channel::DocSetStart);
    batch.read(Channel::DockMessage, drovDockMsg);
    batch.read(Channel::SmartDispatchFinal, smartDispatchFinal);
    batch.read(Channel::SmartDispatchRealFormat, smartDispatchRealFormat);
    batch.read(Channel::SmartDispatchTargetWt, smartDispatchTargetWt);
    showMinimized |= batch.has(Channel::ShowMinimized);
}

/// The part of a batch that a request for an app page drops.
void ZDrovStartupPrivate::readRemainingItems(const Channel::Batch &batch, MemoryCmd &command)
{
    command.items = batch.rest;
    // A batch may hold the commands of several launches, each with a request of its own; none of these is a file.
    for (const QString &item : Channel::takeWithPrefix(command.items, Channel::NewFromJumplist))
        _processNewFromJumplist(item.mid(Channel::NewFromJumplist.size()));
    if (const QStringList sources = Channel::takeWithPrefix(command.items, Channel::StartupSource); !sources.isEmpty())
        startupSource = sources.first().mid(Channel::StartupSource.size());
    for (const QString &item : Channel::takeWithPrefix(command.items, Channel::StartupIpc)) {
        startupIpcArg = item;
        command.ipcNamed = true;
    }
    command.newWindow = batch.has(Channel::NewWindow);
    command.openMode = requestedOpenMode(batch);
}

void ZDrovStartupPrivate::_execMemoryCmdImpl(const MemoryCmd &command)
{
    QStringList items = command.items;
    const QStringList webLinks =
        isWebStartupEnabled() ? Channel::takeWithPrefix(items, Channel::WebStartup) : QStringList();
    for (const QString &link : webLinks)
        _processZalWebStartup(link);

    ZDrovWorkAreaManagerProxy *workAreas = ZDrovWorkAreaManagerProxy::instance();
    if (items.isEmpty() && workAreas && workAreas->isEnable() && !q->isEmbedingMode()) {
        const bool onlyFollowsLink = !command.showToFront && !webLinks.isEmpty();
        if (!command.newWindow && !onlyFollowsLink && !showMinimized)
            workAreas->notifyNewDefaultWorkAreaWindow(command.ipcNamed);
    } else {
        _processFileCmds(items, {command.showToFront, true, command.openMode, command.compatModal});
    }

    showRequestedViews(command);
    releasePrestart(command.showToFront);
    q->processSoftbusStartup();
    q->processDockMsgStartup();
}
