/*
 * Turns a page or application type into command-line switches and starts a detached process with
 * them. Both functions put these switches before the file, and leave out the name switch or the
 * file when it is empty.
 */
#include "componentprocess.h"

#include "os/programs.h"
#include "pages/model/zdrovpage.h"
#include "zrt/dirs.h"
#include "zrt/product.h"
#include "zrt/zprocess.h"

void startComponentProcess(ZDrovPluginWidget::WidgetType type, const QString &file)
{
    QStringList arguments{"/drovane"};
    if (const QString appName = ZDrovPage::pageTypeToAppName(type); !appName.isEmpty())
        arguments << '/' + appName;
    arguments << "/w"
              << "/pofn";
    if (!file.isEmpty())
        arguments << file;
    zrt::zsafe::ZProcess::StartDetach(zrt::dirs::compactLaunchExePath(), arguments);
}

void runIndependentProcess(ZDrovStartup::IndependentAppType type, const QString &path,
                           const QStringList &extraArguments)
{
    using AppType = ZDrovStartup::IndependentAppType;
    static const QMap<AppType, os::Program> ownPrograms{{AppType::Writer, os::Program::Writer},
                                                        {AppType::Spreadsheet, os::Program::Spreadsheet},
                                                        {AppType::Presentation, os::Program::Presentation},
                                                        {AppType::Pdf, os::Program::Pdf}};
    QString program = zrt::dirs::launchExePath();
    QStringList arguments;
    // In this mode the four applications in the map start from their own program, without a switch
    // to name them. Other types, such as Ofd, and all types outside this mode go through the
    // launcher with "/drovane" and the name switch.
    if (zrt::product::isDrovShelllessMode() && ownPrograms.contains(type)) {
        program = os::programPath(ownPrograms.value(type));
    } else {
        arguments << "/drovane";
        if (const QString name = ZDrovStartup::independentAppTypeToString(type); !name.isEmpty())
            arguments << '/' + name;
    }
    if (!path.isEmpty())
        arguments << path;
    zrt::zsafe::ZProcess::StartDetach(program, arguments + extraArguments);
}
