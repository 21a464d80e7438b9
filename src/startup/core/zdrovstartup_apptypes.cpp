#include "zdrovstartup_p.h"

#include "app/zdrovapplication.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

namespace {

using AppType = ZDrovStartup::IndependentAppType;
using OpenMode = ZDrovStartup::OpenMode;

struct Application
{
    AppType type;
    const char *name;
    OpenMode openMode;
    ZDrovPluginWidget::WidgetType pageType;
    const char *statisticsLabel;
};

constexpr Application Applications[] = {
    {AppType::None, "", OpenMode::None, ZDrovPluginWidget::invalidWidgetType, "IndependentBrowse"},
    {AppType::Writer, "ardo", OpenMode::Writer, ZDrovPluginWidget::pageArdo, "IndependentArdo"},
    {AppType::Spreadsheet, "calq", OpenMode::Spreadsheet, ZDrovPluginWidget::pageCalq, "IndependentCalq"},
    {AppType::Presentation, "slyd", OpenMode::Presentation, ZDrovPluginWidget::pageSlyd, "IndependentSlyd"},
    {AppType::Pdf, "pdf", OpenMode::Pdf, ZDrovPluginWidget::pageMarrel, "IndependentMarrel"},
    {AppType::Ofd, "ofd", OpenMode::Ofd, ZDrovPluginWidget::pageOfd, "IndependentOfd"},
    {AppType::FlowChart, "flow", OpenMode::FlowChart, ZDrovPluginWidget::pageProcessonlocal, "IndependentFlow"},
    {AppType::MindMap, "mind", OpenMode::MindMap, ZDrovPluginWidget::pageProcessonlocal, "IndependentMind"},
};

Application application(AppType type)
{
    for (const Application &row : Applications) {
        if (row.type == type)
            return row;
    }
    return {type, "", OpenMode::None, ZDrovPluginWidget::invalidWidgetType, "IndependentInvalid"};
}

QString writerTitle()
{
    const QString custom = zrt::zcmc::value("CustomWindowTitle", "windowTitle");
    if (!custom.isEmpty())
        return custom;
    const bool official = drovApp && drovApp->startupInfo() && drovApp->startupInfo()->isOfficialStart();
    return official ? ZDrovStartup::tr("Ardo Official Document") : ZDrovStartup::tr("Ardo Writer");
}

QString pdfTitle()
{
    if (!zrt::zcmc::support("PdfIndependentAppWindowTitle"))
        return ZDrovStartup::tr("Ardo PDF");
    return zrt::zcmc::support("IndependentPdfWindowTitleCustomize") ? ZDrovStartup::tr("Ardo PDF Professional")
                                                                    : ZDrovStartup::tr("Ardo PDF Standalone");
}

} // namespace

QString ZDrovStartup::independentAppTypeToString(IndependentAppType type)
{
    return application(type).name;
}

ZDrovStartup::IndependentAppType ZDrovStartup::string2AppType(const QString &name)
{
    for (const Application &row : Applications) {
        if (name == row.name)
            return row.type;
    }
    return AppType::None;
}

ZDrovStartup::OpenMode ZDrovStartup::independentAppType2OpenMode(IndependentAppType type)
{
    return application(type).openMode;
}

int ZDrovStartup::independentAppType2WidgetType(IndependentAppType type)
{
    return application(type).pageType;
}

QString ZDrovStartup::independentAppType2WindowTitle(IndependentAppType type)
{
    switch (type) {
    case AppType::Writer:
        return writerTitle();
    case AppType::Spreadsheet:
        return tr("Ardo Spreadsheets");
    case AppType::Presentation:
        return tr("Ardo Presentation");
    case AppType::Pdf:
        return pdfTitle();
    case AppType::Ofd:
        return tr("Ardo OFD");
    case AppType::FlowChart:
        return tr("Ardo Flow");
    case AppType::MindMap:
        return tr("Ardo Mind");
    default:
        return zrt::product::brandLogoString("BrandArdoOffice");
    }
}

QString ZDrovStartup::independentAppTypeDescriptionInfo() const
{
    return d->independentMode ? application(d->independentAppType).statisticsLabel : "Integration";
}
