#include "zdrovcollectinfohelper.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zfilefilter.h"
#include "os/process.h"
#include "startup/core/zdrovstartup.h"
#include "util/system/zdrovcmdline.h"
#include "zrt/zcmc.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

using Helper = ZDrovCollectInfoHelper;
using ProcessInfo = Helper::ProcessInfo;

constexpr std::pair<ZFileFilter::FileFilterType, const char *> OpenMethods[] = {
    {ZFileFilter::Writer, "openfile_writer"},
    {ZFileFilter::Spreadsheet, "openfile_calq"},
    {ZFileFilter::Presentation, "openfile_ppt"},
    {ZFileFilter::Pdf, "openfile_pdf"},
};

constexpr std::pair<const char *, const char *> ProtocolSources[] = {
    {"ms-word:", "ms_word"}, {"ms-excel:", "ms_excel"}, {"ms-powerpoint:", "ms_powerpoint"}};

bool isCustomCollectionOn()
{
    return zrt::zcmc::support("OpenFileCustomizeCollectInfo");
}

QString openMethodFor(const QString &suffix)
{
    const ZFileFilter *filter = ZFileFilter::instance();
    for (const auto &[type, method] : OpenMethods) {
        if (filter->isSupportExt(type, suffix))
            return method;
    }
    return filter->isOdfExt(suffix) ? "openfile_odf" : "openfile_other";
}

void describeFile(ProcessInfo &info, const QString &path)
{
    info.source = "folders";
    const QFileInfo file(path);
    if (!file.exists())
        return;
    if (path == QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + '/' + file.fileName())
        info.source = "desktop";
    if (!file.suffix().isEmpty())
        info.method = openMethodFor(file.suffix());
}

void describeProtocolLink(ProcessInfo &info, const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        for (const auto &[scheme, source] : ProtocolSources) {
            if (argument.startsWith(scheme, Qt::CaseInsensitive)) {
                info.from = info.source = source;
                info.trigger = "ms_office_uri_scheme_click";
                return;
            }
        }
    }
}

void describeCommandLine(ProcessInfo &info, const ZDrovCmdLine &line, bool opensFiles)
{
    if (line.hasSwitch("from")) {
        info.from = line.value("from");
        if (info.from == "jumplist_recent")
            info.trigger = "jumplist_file";
        else if (info.from == "shellext_openardo")
            info.trigger = info.from;
    }
    if (line.hasSwitch("trigger"))
        info.trigger = line.value("trigger");

    const QStringList positional = line.positionalArguments();
    if (isCustomCollectionOn() && opensFiles && !positional.isEmpty())
        describeFile(info, positional.value(1).remove('"'));
    if (line.hasSwitch("newFromJumplist")) {
        info.trigger = "new_" + line.value("newFromJumplist");
        info.source = "taskbar";
    }
    describeProtocolLink(info, positional);
}

void describeLauncherStart(ProcessInfo &info, const QString &commandLine)
{
    info.openType = Helper::Launcher;
    if (!isCustomCollectionOn())
        return;

    if (commandLine.contains("/from=desktop_shortcut")) {
        info.openType = Helper::DesktopShortcut;
        info.from = "shortcut_desktop";
        info.source = "desktop";
    } else if (commandLine.contains("/from=startmenu")) {
        info.openType = Helper::StartMenuShortcut;
        info.from = "shortcut_startmenu";
    } else if (commandLine.contains("/from=openardo_shellext")) {
        info.openType = Helper::ShellExtension;
        info.from = "shellext_openardo";
    } else if (info.from.isEmpty()) {
        info.from = "shortcut_other";
    }
}

void describeParent(ProcessInfo &info, const QString &parentName, bool opensFiles)
{
    info.parentProcessName = parentName;
    if (parentName.compare("svchost.exe", Qt::CaseInsensitive) == 0) {
        info.from = "com";
        info.openType = Helper::Automation;
    } else if (parentName.compare("explorer.exe", Qt::CaseInsensitive) == 0) {
        info.from = "explorer";
        info.openType = opensFiles ? Helper::ExplorerWithFiles : Helper::ExplorerWithoutFiles;
    } else {
        info.openType = opensFiles ? Helper::OtherWithFiles : Helper::OtherWithoutFiles;
        if (info.from.isEmpty())
            info.from = "other";
    }
}

} // namespace

ProcessInfo ZDrovCollectInfoHelper::getProcessInfo()
{
    const ZPerfScope perf("ZDrovCollectInfoHelper::getProcessInfo");
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    const qint64 pid = QCoreApplication::applicationPid();
    return describeLaunch(os::processArguments(pid), os::processName(os::parentProcessId(pid)),
                          startup && startup->isNeedOpenFile());
}

ProcessInfo ZDrovCollectInfoHelper::describeLaunch(const QStringList &arguments, const QString &parentName,
                                                   bool opensFiles)
{
    ProcessInfo info;
    ZDrovCmdLine line;
    if (line.parseVector(arguments, true))
        describeCommandLine(info, line, opensFiles);

    if (line.hasSwitch("fromzallaunch"))
        describeLauncherStart(info, arguments.join(' '));
    else if (!parentName.isEmpty())
        describeParent(info, parentName, opensFiles);
    return info;
}
