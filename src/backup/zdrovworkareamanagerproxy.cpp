#include "zdrovworkareamanagerproxy.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "diagnostics/trace/zdrovperfutil.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/plugin/managermodule.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/process.h"
#include "os/programs.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "startup/core/zdrovstartup.h"
#include "util/settings/log.h"
#include "util/settings/zdrovsettings.h"
#include "util/settings/zdrovutils.h"
#include "zrt/dirs.h"
#include "zrt/zcmc.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

constexpr char InitContext[] = "ZDrovWorkAreaManagerProxy::init";
constexpr char DelayEntrySwitch[] = "DelayUpdateCrossTerminalPanelEntry";
constexpr char ActivePidKey[] = "ActivePid";
constexpr qint64 IndividualWinPosLifetimeMs = 3000;

QString modulePath()
{
    return zrt::dirs::getLibRelativePath("zdrovworkarea");
}

int appMode()
{
    const ZDrovStartup *startup = drovApp->startupInfo();
    return startup ? startup->getAppMode() : 0;
}

bool isEmbedding()
{
    return appMode() & ZDrovStartup::EmbeddingMode;
}

bool isSuiteProcessRunning(qint64 pid)
{
    if (pid <= 0 || !os::isProcessAlive(pid))
        return false;
    using os::Program;
    const QStringList programs{"ardooffice", os::programName(Program::Presentation), os::programName(Program::Writer),
                               os::programName(Program::Spreadsheet), os::programName(Program::Pdf)};
    const QString name = QFileInfo(os::processName(pid)).completeBaseName();
    return name.isEmpty() || programs.contains(name);
}

} // namespace

ZDrovWorkAreaManagerProxy *ZDrovWorkAreaManagerProxy::instance()
{
    static auto *proxy = new ZDrovWorkAreaManagerProxy(drovApp);
    return proxy;
}

ZDrovWorkAreaManagerProxy::ZDrovWorkAreaManagerProxy(QObject *parent)
    : QObject(parent)
{
    if (!drovApp) {
        m_inited = true;
        m_enabled = false;
        return;
    }
    connect(drovApp, &QCoreApplication::aboutToQuit, this, &ZDrovWorkAreaManagerProxy::term);
    connect(drovApp, &ZDrovApplication::mainWindowAdded, this, &ZDrovWorkAreaManagerProxy::onMainWindowAdded);
    connect(drovApp, &ZDrovApplication::firstMainwindowShown, this,
            &ZDrovWorkAreaManagerProxy::on_app_firstMainwindowShown);
}

void ZDrovWorkAreaManagerProxy::init()
{
    if (m_inited)
        return;

    const bool delayPanelEntry = zrt::zcmc::support(DelayEntrySwitch);
    bool supportTabManagerPanel = false;
    if (const auto *panel =
            ZDrovUtils::isDelayUpdateCrossTerminalEntry() ? ZDrovCrossTerminalPanelProxy::instance() : nullptr) {
        supportTabManagerPanel = panel->isOpenTabManagerPanelEnabled();
        // The panel learns that the plug-ins have loaded only while the cross-device entrance is there, and the
        // work areas wait for the plug-ins alone: whether or not the entrance comes, they load once the plug-ins have.
        ZPluginManager *plugins = drovApp->getPluginMgr();
        if (panel->isDelayLoadWorkareaManager() && !(plugins && plugins->isLoadFinished())) {
            writeLogInfo(QString("isDelayLoadWorkareaManager, bSupportTabManagerPanel: %1").arg(supportTabManagerPanel),
                         InitContext);
            if (plugins)
                connect(plugins, &ZPluginManager::loadFinished, this, &ZDrovWorkAreaManagerProxy::onPluginsLoaded,
                        Qt::UniqueConnection);
            return;
        }
    }

    const ZPerfScope perf(InitContext);
    const ZDrovScopeStubPerfUtil stub("DrovaneWrokAreaInit", InitContext, true);
    m_inited = true;
    decide(supportTabManagerPanel, delayPanelEntry);
    announceWindowsShownMeanwhile();
    emit decided();
}

void ZDrovWorkAreaManagerProxy::decide(bool supportTabManagerPanel, bool delayPanelEntry)
{
    // A preview is no shell of the user's either: it neither records its windows nor holds the work areas, which the
    // shell started beside it would otherwise find taken, and so bring back no tab of a crash and record none of its
    // own.
    const bool embeddingOnly =
        (isEmbedding() && !(appMode() & ZDrovStartup::AutomationMode)) || (appMode() & ZDrovStartup::PreviewMode);
    const QString mode = QString("bEmbeddingOnly: %1, appMode: %2").arg(embeddingOnly).arg(appMode());
    writeLogInfo(QString("%1, bSupportTabManagerPanel: %2, bDelayUpdatPanelEntry: %3")
                     .arg(mode)
                     .arg(supportTabManagerPanel)
                     .arg(delayPanelEntry),
                 InitContext);

    m_enabled = !embeddingOnly && loadValue("isEnable", true).toBool();
    if (m_enabled) {
        m_enabled = mayRunInThisProcess(delayPanelEntry && supportTabManagerPanel);
        m_keptOut = !m_enabled;
    } else
        writeLogWarning("isEnable = false " + mode, InitContext);
    if (!m_enabled) {
        writeLogWarning("isEnable = false " + mode + " return", InitContext);
        return;
    }

    if (loadDll())
        createManagerImpl();
    else
        writeLogWarning("loadDll zdrovworkarea failed", InitContext);
    qRegisterMetaType<ZDrovMainWindow *>("ZDrovMainWindow*");
}

void ZDrovWorkAreaManagerProxy::onPluginsLoaded()
{
    init();
}

void ZDrovWorkAreaManagerProxy::announceWindowsShownMeanwhile()
{
    if (!m_initFinished || isEmbedding() || !m_enabled || !m_manager)
        return;
    // The window in front is the one that the crashed run's windows come back beside, as the first one shown is.
    if (ZDrovMainWindow *empty = emptyWorkAreaWindow(drovApp->currentDrovMainWindow())) {
        notifyMainWindowAdd(empty);
        emit initFinished();
    }
    for (ZDrovMainWindow *window : drovApp->mainWindows())
        notifyMainWindowAdd(window);
}

// The work areas belong to one shell at a time, and this one claims them when they are free. Its own claim counts as
// free, so that deciding again after a delay does not shut it out of the work areas that it holds.
bool ZDrovWorkAreaManagerProxy::mayRunInThisProcess(bool sharesWithOtherProcess)
{
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (startup && drovApp->isDrovShelllessMode() && (startup->isChartMode() || startup->isWebShapeMode())) {
        writeLogWarning("isEnable = false isChartMode || isWebShapeMode", InitContext);
        return false;
    }
    if (startup && startup->isIndependentMode())
        return true;

    const qint64 ownPid = QCoreApplication::applicationPid();
    const qint64 activePid = loadValue(ActivePidKey, 0).toLongLong();
    // A start that has found a crash and is still on its way to its windows, as while it asks to move old backups,
    // brings the crashed run's windows back, which only the holder of the work areas can.
    if (activePid != ownPid && drovApp->getBackupMgr()->isCrashHeldElsewhere()) {
        writeLogWarning("isEnable = false, another start brings a crash back", InitContext);
        return sharesWithOtherProcess;
    }
    if (activePid == ownPid || !isSuiteProcessRunning(activePid)) {
        saveKeyValue(ActivePidKey, ownPid);
        return true;
    }
    writeLogWarning("isEnable = false !isIndependentMode bWorkAreaOtherProcessRunning", InitContext);
    return sharesWithOtherProcess;
}

void ZDrovWorkAreaManagerProxy::delayInit()
{
    if (!zrt::zcmc::support(DelayEntrySwitch))
        return;
    m_inited = false;
    init();
}

bool ZDrovWorkAreaManagerProxy::loadDll()
{
    return drovApp->libraries()->load(modulePath());
}

void ZDrovWorkAreaManagerProxy::createManagerImpl()
{
    m_manager = dozovov::createModuleManager(modulePath());
    if (m_manager) {
        dozovov::connectByName(m_manager, SIGNAL(sigFileLabelMessageNotice(QString)), this,
                               SIGNAL(sigFileLabelMessageNotice(QString)), Qt::UniqueConnection);
    }
}

QObject *ZDrovWorkAreaManagerProxy::guardedManager()
{
    init();
    return m_enabled ? m_manager.data() : nullptr;
}

void ZDrovWorkAreaManagerProxy::term()
{
    // Only the claim of this process is given up: a shell that shares the work areas with their holder, or that never
    // decided, leaves the holder's claim in place.
    if (m_enabled && loadValue(ActivePidKey, 0).toLongLong() == QCoreApplication::applicationPid())
        saveKeyValue(ActivePidKey, qint64(0));
    dozovov::deleteModuleManager(modulePath());
}

QVariant ZDrovWorkAreaManagerProxy::loadValue(const QString &key, const QVariant &defaultValue) const
{
    return ZDrovPluginSettings().value("workarea/" + key, defaultValue);
}

void ZDrovWorkAreaManagerProxy::saveKeyValue(const QString &key, const QVariant &value)
{
    if (loadValue(key, {}) != value)
        ZDrovPluginSettings().setValue("workarea/" + key, value);
}

void ZDrovWorkAreaManagerProxy::on_app_firstMainwindowShown(ZDrovMainWindow *window)
{
    const ZPerfScope perf("ZDrovWorkAreaManagerProxy::on_app_firstMainwindowShown");
    const ZDrovScopeStubPerfUtil stub("DrovaneWrokAreaFirstMW",
                                      "ZDrovWorkAreaManagerProxy::on_app_firstMainwindowShown", false);
    if (ZDrovMainWindow *empty = isEmbedding() ? nullptr : emptyWorkAreaWindow(window)) {
        notifyMainWindowAdd(empty);
        emit initFinished();
    }
    m_initFinished = true;
    emit firstMainwindowShownFinished();
}

ZDrovMainWindow *ZDrovWorkAreaManagerProxy::emptyWorkAreaWindow(ZDrovMainWindow *preferred)
{
    auto windows = drovApp->mainWindows();
    if (windows.removeOne(preferred))
        windows.prepend(preferred);
    for (ZDrovMainWindow *window : qAsConst(windows)) {
        if (getWorkAreaData(window).workAreaId.isEmpty())
            return window;
    }
    return nullptr;
}

void ZDrovWorkAreaManagerProxy::onMainWindowAdded(ZDrovMainWindow *window)
{
    // The first window is announced once it shows.
    if (!isEmbedding() && drovApp->mainWindows().size() != 1)
        notifyMainWindowAdd(window);
}

bool ZDrovWorkAreaManagerProxy::RecoverMainWindow(ZDrovMainWindow *window)
{
    return !isEmbedding() && notifyMainWindowRecover(window);
}

bool ZDrovWorkAreaManagerProxy::hasCrash() const
{
    return drovApp->getBackupMgr()->hasCrash();
}

void ZDrovWorkAreaManagerProxy::setLastIndividualWinPos(const QPoint &pos, const QRect &workArea)
{
    m_lastIndividualWinPos = pos;
    m_lastIndividualWinWorkArea = workArea;
    m_lastIndividualWinPosTime = QDateTime::currentMSecsSinceEpoch();
}

bool ZDrovWorkAreaManagerProxy::hasLastIndividualWinPos()
{
    if (QDateTime::currentMSecsSinceEpoch() - m_lastIndividualWinPosTime > IndividualWinPosLifetimeMs)
        setLastIndividualWinPos({}, {});
    return m_lastIndividualWinWorkArea.isValid();
}
