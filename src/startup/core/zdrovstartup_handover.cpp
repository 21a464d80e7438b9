// The launch's side of the command channel: whether to become an instance, and what to tell the running one.

#include "zdrovstartup_p.h"

#include "backup/zdrovbackupmanager.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zxloggerlite.h"
#include "startup/core/channelformat.h"
#include "startup/core/filecommand.h"
#include "startup/core/zdrovcommandsender.h"

#include <QMessageBox>

namespace {

QString pageOrIndex(const QString &page)
{
    return page.isEmpty() ? QStringLiteral("index") : page;
}

QStringList leadingMarkers(const ZDrovLaunchRequest &launch)
{
    if (launch.fileList.isEmpty()) {
        if (launch.openMsgCenter)
            return {Channel::OpenMsgCenter, pageOrIndex(launch.msgCenterPage), launch.msgCenterSource};
        if (launch.openSkinCenter)
            return {Channel::OpenSkinCenter, pageOrIndex(launch.skinCenterPage), launch.skinCenterSource};
        if (!launch.accountSecurity.isEmpty())
            return {Channel::OpenAccountSecurity, launch.accountSecurity};
        return {Channel::ShowToFront};
    }

    switch (launch.openMode) {
    case ZDrovStartup::OpenMode::Writer:
        return {Channel::WriterOpen, Channel::ShowToFront};
    case ZDrovStartup::OpenMode::Presentation:
        return {Channel::PresentationOpen, Channel::ShowToFront};
    case ZDrovStartup::OpenMode::Spreadsheet:
        return {Channel::SpreadsheetOpen, Channel::ShowToFront};
    case ZDrovStartup::OpenMode::Pdf:
        return {Channel::PdfOpen, Channel::ShowToFront};
    default:
        return {Channel::ShowToFront};
    }
}

QStringList entriesToHandOver(const ZDrovLaunchRequest &launch)
{
    using AppType = ZDrovStartup::IndependentAppType;
    QStringList entries = launch.fileList;
    // To these two applications a missing file is an address.
    if (launch.independentAppType != AppType::FlowChart && launch.independentAppType != AppType::MindMap)
        std::transform(entries.begin(), entries.end(), entries.begin(), FileCommand::withAbsolutePath);
    return entries;
}

QStringList trailingMarkers(const ZDrovStartupPrivate &launch)
{
    QStringList items;
    if (!launch.startupIpcArg.isEmpty())
        items << launch.startupIpcArg;
    const std::pair<QString, QString> values[] = {
        {Channel::SoftbusAction, launch.softbusAction},
        {Channel::DockMessage, launch.drovDockMsg},
        {Channel::SmartDispatchFinal, launch.smartDispatchFinal},
        {Channel::SmartDispatchRealFormat, launch.smartDispatchRealFormat},
        {Channel::SmartDispatchTargetWt, launch.smartDispatchTargetWt},
        {Channel::OpenAppPage, launch.appPageToOpen},
    };
    for (const auto &[marker, value] : values) {
        if (!value.isEmpty())
            items << marker << value;
    }
    return items;
}

/// Enough of an entry to know it by.
QString shortened(const QString &entry)
{
    constexpr int Head = 60;
    constexpr int Tail = 20;
    const QString text = FileCommand::operand(entry);
    return text.size() <= Head + Tail ? text : text.left(Head) + QChar(0x2026) + text.right(Tail);
}

} // namespace

bool ZDrovStartup::reportRefusedHandOver() const
{
    if (!d->handOverRefused)
        return false;
    QStringList lines{tr("The request is too long to be passed to the running Ardo Rizoze, and has not been carried "
                         "out.")};
    for (const QString &entry : qAsConst(d->tooLongEntries))
        lines << shortened(entry);
    const QString text = lines.join(u'\n');
    ZxLoggerLite::writeWarning("ZDrovStartup", text);
    QMessageBox box(QMessageBox::Warning, tr("Ardo Rizoze"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return true;
}

void ZDrovStartupPrivate::_doStartupInit()
{
    ZPerfScope perf("ZDrovStartup::_doStartupInit");

    bool instanceRuns = false;
    if (!q->isPreviewMode() && !q->isEmbedingMode() && !isShellless() && !ardoJsClient) {
        commandMemory = std::make_unique<ZDrovSharedMemory>(startupObjectName);
        readerTurn = std::make_unique<os::NamedMutex>(ZDrovCommandSender::readerTurnName(startupObjectName));
        const ZDrovSharedMemory::OpenResult opened = commandMemory->attachOrCreate(Channel::Capacity);
        instanceRuns = opened == ZDrovSharedMemory::OpenResult::Attached;
        // Launches that find the channel wait for this process while it starts, however slowly.
        if (opened == ZDrovSharedMemory::OpenResult::Created) {
            readerTurn->tryLock();
            // The shells that the crash check found running held the channel. As this start made it anew, they have
            // died since, and their work is this start's to recover.
            ZDrovBackupManager *backups = backupManager();
            if (backups && backups->foundRunningShells())
                backups->recheckCrash();
        }
    }
    if (instanceRuns)
        canNewInstance = (_mutiInstByCmdLine() || q->isNeedNewInstance()) && startupIpcArg.isEmpty();
    settleInstanceWithBackups();

    if (instanceRuns && prestartType != ZDrovStartup::NotPrestarted) {
        canNewInstance = false;
        return;
    }
    if (instanceRuns && !canNewInstance && !handOver()) {
        canNewInstance = true;
        if (ZDrovBackupManager *backups = backupManager())
            backups->recheckCrash();
    }
    loadBackups();
}

bool ZDrovStartupPrivate::_mutiInstByCmdLine() const
{
    return (instanceRequest != NoRequest && instanceRequest != FromTemplate) || appMode != 0;
}

/// A start that has backups to move or a crash to recover from is always an instance of its own.
void ZDrovStartupPrivate::settleInstanceWithBackups()
{
    ZDrovBackupManager *backups = backupManager();
    if (!backups)
        return;
    if (backups->isMovingBackupFils())
        canNewInstance = true;
    if (appMode & ZDrovStartup::EmbeddingMode)
        return;
    if (backups->hasCrash())
        canNewInstance = true;
    else if (canNewInstance)
        backups->onNewInstance();
}

void ZDrovStartupPrivate::loadBackups() const
{
    ZDrovBackupManager *backups = backupManager();
    if (!backups || !canNewInstance || (appMode & ZDrovStartup::EmbeddingMode))
        return;
    backups->load();
    if (!(appMode & ZDrovStartup::PreviewMode))
        backups->setAppRunningTag();
}

/// False when the launch is to run as an instance itself, with the entries that the running one did not take.
bool ZDrovStartupPrivate::handOver()
{
    ZDrovCommandSender::Request request{leadingMarkers(*this), entriesToHandOver(*this), webStartupLink,
                                        trailingMarkers(*this)};
    switch (ZDrovCommandSender(*commandMemory, startupObjectName, *readerTurn).send(request)) {
    case ZDrovCommandSender::Outcome::Delivered:
        return true;
    case ZDrovCommandSender::Outcome::TooLong:
        // A second instance for them would find the first one's work areas and backups taken.
        handOverRefused = true;
        tooLongEntries = request.entries;
        return true;
    case ZDrovCommandSender::Outcome::NotTaken:
        break;
    }
    fileList = request.entries;
    updateNeedOpenFile();
    return false;
}
