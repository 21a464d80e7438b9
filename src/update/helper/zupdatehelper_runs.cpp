#include "zupdatehelper.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/stats/zdcinfoc.h"
#include "update/helper/folderprobe.h"
#include "update/helper/processstart.h"
#include "update/helper/zupdatecallbackobject.h"
#include "update/helper/zupdatepatch.h"
#include "util/system/zrtlitedirs.h"
#include "zrt/dirs.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QDate>
#include <QFileInfo>
#include <QThreadPool>

using zrt::zcmc::support;

namespace {

constexpr char Updater[] = "ardoupdate";
constexpr char SelfUpdater[] = "updateself";
constexpr char SelfUpdaterArguments[] = "-r";
constexpr char HighPrivilegeSwitch[] = "ArdoUpdateisNeedHighPrivilege";

QVariant updateInfo(const QString &name, const QVariant &defaultValue = {})
{
    return zrt::ZCommonSettings().value("updateinfo/" + name, defaultValue);
}

bool isDoneToday(const QString &dateName)
{
    return updateInfo(dateName).toDate() == QDate::currentDate();
}

void markDoneToday(const QString &dateName)
{
    zrt::ZCommonSettings().setValue("updateinfo/" + dateName, QDate::currentDate());
}

bool areRemindersOff()
{
    return support("SupportCloseAutoUpdateRemind") && updateInfo("DisableAutoUpdateRemind").toUInt() == 1;
}

bool isRepairDecoupled()
{
    static const bool decoupled =
        support("EnableStartupRepairCheck") && updateInfo("EnableStartupRepairCheckDecoupled", true).toBool();
    return decoupled;
}

bool isRunAtStartWanted()
{
    if (support("ArdoUpdateRunByZalStartNotReadReg"))
        return true;
    static const bool wanted = support("ArdoUpdateRunByZalStart") && updateInfo("runbyzalstart").toBool();
    return wanted;
}

QString updaterDirectory()
{
    return support("UseArdoupdateOstrel") ? zrt::dirs::resources() : zrt::dirs::ztoolex();
}

QString updaterProgramPath(const QString &program)
{
    return updaterDirectory() + u'/' + program;
}

bool isUpdaterProgramTrusted(const QString &program)
{
    const QString path = updaterProgramPath(program);
    return QFileInfo::exists(path) && verifyFileCertSign(path);
}

bool isUpdaterDirectoryWritable()
{
    return canWriteInFolder(updaterDirectory());
}

QString updaterFileVersion()
{
    return zrtlite::fileVersionString(updaterProgramPath(Updater));
}

// Empty for a value that is no source.
QString sourceArgument(ZUpdateHelper::emUpdateFrom source)
{
    return QStringList{"/from:zalstart", "/from:zalend", "/from:manual"}.value(source);
}

bool isManualRequest(const QString &arguments)
{
    return arguments.contains("from:manual", Qt::CaseInsensitive)
           || arguments.contains("from=manual", Qt::CaseInsensitive);
}

void postInitConfigEventOncePerDay()
{
    const QString dateName = "UpdateInitconfigDate";
    const ZCoreApplication *app = ZCoreApplication::instance();
    if (isDoneToday(dateName) || !app || !app->getDcInfo())
        return;
    const bool remindersOff = areRemindersOff();
    const ZDcProbability probability = remindersOff ? ZDcProbability::All : ZDcProbability::OneIn1000;
    if (!ZDcInfoC::canSendByCurUser(probability))
        return;

    const QString storedMode = updateInfo("UpdateMode").toString();
    const QString mode = storedMode.isEmpty() ? "unknown" : storedMode;
    dozovov::postEvent("ardoupdate_initconfig",
                       {{"mode", remindersOff ? "disable" : mode},
                        {"configreadresult", storedMode.isEmpty() ? "0" : "1"},
                        {"updateversion", updaterFileVersion()}},
                       probability);
    markDoneToday(dateName);
}

} // namespace

QString ZUpdateHelper::updaterProgramPath(const QString &program)
{
    return ::updaterProgramPath(program);
}

void ZUpdateHelper::runUpdater(const QString &program, const QString &arguments, const ProcessIdCallback &onProcessId,
                               bool synchronous)
{
    // A program of the updater's folder runs only when its signature holds: a file that someone changed there is
    // refused as a missing one is.
    const bool refused =
        (program.compare(Updater, Qt::CaseInsensitive) == 0 && areRemindersOff() && !isManualRequest(arguments))
        || !isFilter() || !isUpdaterProgramTrusted(program);
    if (refused) {
        // The caller waits for an id; a refused start has 0, as a failed one.
        if (onProcessId)
            onProcessId(0);
        return;
    }

    const QString path = updaterProgramPath(program);
    if (synchronous) {
        qint64 pid = 0;
        runProcess(path, arguments, &pid);
        if (onProcessId)
            onProcessId(pid);
    } else {
        auto *receiver = onProcessId ? new ZUpdateCallBackObject(onProcessId, this) : nullptr;
        QThreadPool::globalInstance()->start(new ZxCreateProcessRunAble(path, arguments, receiver));
    }
}

void ZUpdateHelper::runUpdaterBySource(emUpdateFrom source, bool synchronous)
{
    if (source == FromZalStart && isDrovExe())
        postInitConfigEventOncePerDay();
    if (areRemindersOff() || zrt::uwp::isUwpVersion() || zrt::isVldTurnedOn())
        return;

    if (support("ExecRururivUpdate")) {
        runPdfUpdater(source, {}, synchronous);
        if (source != FromZalStart)
            runUpdater(SelfUpdater, SelfUpdaterArguments, {}, synchronous);
    } else if (source == FromZalStart) {
        runAtStart(synchronous);
    } else if (mayNotify()) {
        runAtEnd(synchronous);
    }
}

void ZUpdateHelper::runPdfUpdater(emUpdateFrom source, QStringList arguments, bool synchronous)
{
    if (const QString from = sourceArgument(source); !from.isEmpty())
        arguments << from;
    runUpdater(Updater, arguments.join(u' '), {}, synchronous);
}

void ZUpdateHelper::runAtStart(bool synchronous)
{
    if (isRepairDecoupled()) {
        checkStartupRepairOncePerDay();
    } else if (mayNotify() && (isDrovExe() || !isDrovEmbeddingMode()) && support(HighPrivilegeSwitch)
               && !isUpdaterProgramTrusted(Updater) && !isUpdaterProgramTrusted(SelfUpdater)) {
        startRepairDownload();
    }
    if (mayNotify() && isRunAtStartWanted())
        runUpdater(Updater, "/from:zalstart /source:zalstart", {}, synchronous);
}

void ZUpdateHelper::runAtEnd(bool synchronous)
{
    runUpdater(Updater, "/from:zalend /source:zalend", {}, synchronous);
    if (!support(HighPrivilegeSwitch) || isUpdaterDirectoryWritable())
        runUpdater(SelfUpdater, SelfUpdaterArguments, {}, synchronous);
    // Above all, nothing unsigned runs with raised rights.
    else if (isUpdaterProgramTrusted(SelfUpdater))
        runElevatedViaLauncher(updaterProgramPath(SelfUpdater), SelfUpdaterArguments);
    if (m_patchStarted)
        ZUpdatePatch::instance()->cancel();
}

void ZUpdateHelper::checkStartupRepairOncePerDay()
{
    const QString dateName = "drovstartuprepairdate";
    if (!support(HighPrivilegeSwitch) || isDoneToday(dateName) || isUpdaterProgramTrusted(Updater))
        return;
    startRepairDownload();
    markDoneToday(dateName);
}

void ZUpdateHelper::startRepairDownload()
{
    m_patchStarted = true;
    ZUpdatePatch *downloader = ZUpdatePatch::instance();
    downloader->setNeedsElevation(!isUpdaterDirectoryWritable());
    downloader->resetUrls();
    downloader->patch();
}
