/*
 * Reports how the program was started and where the opened files came from. For each file to open,
 * a source is settled from the launcher's name and the file's path, and in the general case it is
 * also stored for later. Reports are dropped silently when a switch, the application object or the
 * collector is absent.
 */
#include "zdrovstartup_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovcollectinfohelper.h"
#include "diagnostics/stats/zdrovopenfilesourceinfocollectmgr.h"
#include "dozovov/stats/zapplifeinfohelper.h"
#include "os/paths.h"
#include "os/programs.h"
#include "startup/core/filecommand.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zalfileassohelper.h"

#include <QCryptographicHash>
#include <QStandardPaths>

namespace {

// Looked up once; a desktop folder moved while the process runs is not noticed.
QString desktopLocation()
{
    static const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return folder;
}

/// Remembers which program had the file opened.
void _setFileOpenSource(const QString &path, const QString &source)
{
    if (path.isEmpty() || source.isEmpty()
        || !zrt::product::getFuncSwitchState("isEnableReportOpenSource", true,
                                             {"Tolvane", "ArdoCloud", {"usercenter"}}))
        return;
    zrt::ZArdoCloudSettings settings;
    settings.beginGroup("fileOpenSource");
    // The hash turns a path of any length into 32 hex digits without separators. A reader must
    // hash the same spelling of the path to find the entry.
    settings.setValue(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex(), source);
}

/// Nothing for a file that is not to be reported.
std::optional<QString> settleOpenSource(const QString &path, const QString &launcher)
{
    if (os::nativeFileName(launcher) == os::programName(os::Program::Desktop))
        return launcher;
    // The order decides: a file on the desktop counts as "desktop" even if its path contains
    // "backup" or "yunpan". Only a launcher that passes every test is stored.
    if (os::isInsideFolder(path, desktopLocation()))
        return "desktop";
    if (path.contains("backup", Qt::CaseInsensitive))
        return "ardobackup";
    if (path.contains("yunpan", Qt::CaseInsensitive))
        return std::nullopt;
    _setFileOpenSource(path, launcher);
    return launcher;
}

} // namespace

void ZDrovStartup::sendStartInfo(const QHash<QString, QString> &info)
{
    // A prestarted instance or one run as a tool app is not counted as a start.
    if (d->canNewInstance && d->prestartType == NotPrestarted && !d->extCmd.contains("run_as_tool_app"))
        ZAppLifeInfoHelper::sendStart(QCoreApplication::applicationName(), info);
}

void ZDrovStartup::sendOpenFileSourceInfoReport()
{
    if (!ZDrovOpenFileSourceInfoCollectMgr::isAllowSendFileSrcInfo() || !drovApp)
        return;
    ZDrovOpenFileSourceInfoCollectMgr *collector = drovApp->getOpenFileSourceInfoCollectMgr();
    if (!collector)
        return;

    const QString launcher = ZDrovCollectInfoHelper::getProcessInfo().parentProcessName;
    for (const QString &entry : qAsConst(d->fileList)) {
        // Entries with other commands, such as new or print, are not opened files.
        if (FileCommand::mode(entry) != FileCommand::Open)
            continue;
        if (const auto source = settleOpenSource(FileCommand::operand(entry), launcher))
            collector->sendOpenFileSourceInfoCollect("doc_open_source", entry, "local", *source, false);
    }
}

void ZDrovStartup::startupSourceInfoReport(bool hasProcess, const QString &source)
{
    if (source.isEmpty())
        return;
    const bool ownsFiles = ZalFileAssoHelper::isFileAsso(ZalFileAssoHelper::AllKinds);
    dozovov::postEvent(
        "zdrovane_startupsource",
        {{"source", source}, {"fileassociate", ownsFiles ? "1" : "0"}, {"hasardoprocess", hasProcess ? "1" : "0"}});
}
