/*
 * Builds the resource paths of the window and application icons. Small functions put a path
 * together from type and variant, while applicationIconPath() and independentWindowIconPath()
 * choose among them by edition, product switches and the user's icon. Their tests run in a fixed
 * order and the first match wins.
 */
#include "taskbaricons.h"

#include "pages/plugin/zdrovpluginwidget.h"
#include "zrt/i18n.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

namespace {

using AppType = ZDrovStartup::IndependentAppType;

constexpr char StandalonePdfIcon[] = ":/icons/pdf_standalone_main.ico";
constexpr char CustomIconSwitch[] = "CustomMainwindowIcon";

QString taskbarIconBaseName(AppType type)
{
    // The number of the type is the index, so the order must follow that of IndependentAppType. A
    // number outside the list gives an empty name.
    static const QStringList names{"ardo_logo",  "ardo_format", "calq_format",       "slyd_format",
                                   "pdf_format", "ofd_format",  "flow_chart_format", "mind_mapping_format"};
    return names.value(int(type));
}

bool isInternationalEdition()
{
    return zrt::zcmc::support(CustomIconSwitch) && zrt::zcmc::boolValue(CustomIconSwitch, "isI18nVersion");
}

QString chosenVariantPath(AppType type, const QString &appIcon)
{
    // Any icon name that contains "blackgold", in upper or lower case, selects that variant.
    return taskbarAppIconPath(type, zrt::product::isDeveloperChannel(),
                              appIcon.contains("blackgold", Qt::CaseInsensitive));
}

} // namespace

QString componentNameForPageType(int pageType)
{
    switch (pageType) {
    case ZDrovPluginWidget::pageArdo:
        return "ardo";
    case ZDrovPluginWidget::pageCalq:
        return "calq";
    case ZDrovPluginWidget::pageSlyd:
        return "slyd";
    case ZDrovPluginWidget::pageMarrel:
        return zrt::componentTypeName(zrt::ComponentPdf);
    // Pages of other types share the component without a badge.
    default:
        return DefaultComponent;
    }
}

QString taskbarIconBase(AppType type)
{
    return ":/icons/" + taskbarIconBaseName(type);
}

QString taskbarAppIconPath(AppType type, bool developer, bool blackGold)
{
    // The variant comes before the channel: with both flags, "pdf_format" gives
    // ":/icons/pdf_format_blackgold_dev.ico".
    return taskbarIconBase(type) + (blackGold ? "_blackgold" : "") + (developer ? "_dev" : "") + ".ico";
}

QString taskbarCustomIconPath(AppType type, bool international)
{
    // The international icon is the same for each type, so the type is ignored then.
    return (international ? QStringLiteral(":/icons/ardo_logo_white_market") : taskbarIconBase(type)) + ".ico";
}

bool isStandalonePdf(AppType type)
{
    return type == AppType::Pdf && zrt::zcmc::support("PdfDrovTaskbar");
}

QString applicationIconPath(AppType type, const QString &appIcon)
{
    // A brand logo goes before everything else, but only if its file is found; an empty path falls
    // through to the tests below.
    if (zrt::zcmc::support("CustomBrandLogo")) {
        if (const QString path = zrt::i18n::getFilePath("resource/brandlogo/zdrovane.ico"); !path.isEmpty())
            return path;
    }
    if (isStandalonePdf(type))
        return StandalonePdfIcon;
    // The enterprise test must precede the international one, since both read the same switch and
    // an installation could meet both.
    if (zrt::zcmc::support(CustomIconSwitch) && zrt::zcmc::value(CustomIconSwitch, "version") == "enterprise")
        return taskbarCustomIconPath(AppType::None, false);
    // The type None stands for the suite's own icon. The type passed in matters just for the
    // standalone PDF test above.
    return isInternationalEdition() ? taskbarCustomIconPath(AppType::None, true)
                                    : chosenVariantPath(AppType::None, appIcon);
}

QString independentWindowIconPath(AppType type, const QString &appIcon)
{
    switch (type) {
    case AppType::Writer:
    case AppType::Spreadsheet:
    case AppType::Presentation:
    case AppType::Pdf:
        // For the three office types isStandalonePdf() is false, so they take the variant that the
        // user chose.
        return isStandalonePdf(type) ? StandalonePdfIcon : chosenVariantPath(type, appIcon);
    case AppType::Ofd:
        return zrt::zcmc::support("UseNonfinanceOFDIcon") ? taskbarCustomIconPath(type, false)
                                                          : ":/icons/ofd_professional_format.ico";
    case AppType::FlowChart:
    case AppType::MindMap:
        return taskbarCustomIconPath(type, false);
    // Types without a case of their own fall back to the writer's icon, or to the international
    // one in that edition.
    default:
        return isInternationalEdition() ? taskbarCustomIconPath(AppType::None, true)
                                        : chosenVariantPath(AppType::Writer, appIcon);
    }
}
