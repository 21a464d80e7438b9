// The launch's side of the command channel: whether to become an instance, and what to tell the running one.

#include "zdrovstartup_p.h"

#include "backup/zdrovbackupmanager.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/x11/windows.h"
#include "startup/core/channelformat.h"
#include "startup/core/filecommand.h"
#include "startup/core/zdrovcommandsender.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>

#include <memory>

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

/// The running shell's main window that the user sees in front, which the refusal concerns; 0 when none shows. Its
/// top-level windows carry the class of this program's, and a box or dialog of it names an owner. Only a shell of this
/// configuration counts: the display may also show those of another user or of another configuration.
os::WindowId runningShellWindow()
{
    const QList<qint64> shells = ZDrovBackupManager::runningShellIds();
    if (shells.isEmpty())
        return 0;
    const QString shellClass = QGuiApplication::desktopFileName();
    const QVector<os::WindowId> windows = os::windowsInStackingOrder();
    for (const os::WindowId window : windows) {
        if (!os::isOwnWindow(window) && os::isWindowVisible(window) && !os::ownerWindow(window)
            && os::windowClass(window).name == shellClass && shells.contains(os::windowProcessId(window)))
            return window;
    }
    return 0;
}

/// Makes a box of this launch belong to a window of the running shell, so that the window manager keeps it above that
/// window: a window of a program that the user has not touched yet would otherwise come up behind the one in front.
/// The toolkit resets the owner whenever it shows a widget, so this is done in the last moment before the box is
/// mapped.
class ShellWindowOwner : public QObject
{
public:
    ShellWindowOwner(QWidget &box, os::WindowId owner)
        : m_box(box)
        , m_owner(owner ? QWindow::fromWinId(owner) : nullptr)
    {
        if (m_owner)
            box.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && m_box.windowHandle())
            m_box.windowHandle()->setTransientParent(m_owner.get());
        return false;
    }

private:
    QWidget &m_box;
    const std::unique_ptr<QWindow> m_owner;
};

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
    const ShellWindowOwner owner(box, runningShellWindow());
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
    settleInstanceWithBackups(instanceRuns);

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

/// A start that has backups to move is always an instance of its own, and so is one that has a crash to recover from
/// and finds no shell running. One that finds a shell hands its command over to it all the same, whatever the running
/// tag says of shells that have gone: a second shell would take the home's channel, work areas and backups from the
/// first. It leaves the crash in the tag, for the shell that starts next; only if the running shell does not take the
/// command does this start become the shell, and recover it.
void ZDrovStartupPrivate::settleInstanceWithBackups(bool shellFound)
{
    ZDrovBackupManager *backups = backupManager();
    if (!backups)
        return;
    if (backups->isMovingBackupFils())
        canNewInstance = true;
    // One embedded in another program or showing a preview is not the shell that the user works in, and recovers
    // nothing: the crash that it found goes back into the running tag at once, for the shell that runs beside it or
    // starts next, which would otherwise find nothing to recover for as long as this one lives.
    if (appMode & (ZDrovStartup::EmbeddingMode | ZDrovStartup::PreviewMode))
        backups->leaveCrashToNextShell();
    if (appMode & ZDrovStartup::EmbeddingMode)
        return;
    if (backups->hasCrash()) {
        if (!shellFound)
            canNewInstance = true;
        else if (!canNewInstance)
            backups->leaveCrashToNextShell();
    } else if (canNewInstance) {
        backups->onNewInstance();
    }
}

void ZDrovStartupPrivate::loadBackups() const
{
    ZDrovBackupManager *backups = backupManager();
    // A preview shows documents as they are saved, and takes no backups of a crash for its own: those stay the next
    // shell's to bring back.
    if (!backups || !canNewInstance || (appMode & (ZDrovStartup::EmbeddingMode | ZDrovStartup::PreviewMode)))
        return;
    backups->load();
    backups->setAppRunningTag();
}

/// False when the launch is to run as an instance itself, with the entries that the running one did not take.
bool ZDrovStartupPrivate::handOver()
{
    ZDrovCommandSender::Request request{leadingMarkers(*this), entriesToHandOver(*this), webStartupLink,
                                        trailingMarkers(*this)};
    switch (ZDrovCommandSender(*commandMemory, startupObjectName, readerTurn).send(request)) {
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
