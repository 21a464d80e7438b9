#include "crashclassification.h"

#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QMap>

namespace {

using Category = CrashResolveCategory;

struct Cause
{
    int type = CrashResolveType::None;
    Category category = Category::Other;
    const char *name = nullptr;
    const char *prefix = "UNK";
};

constexpr Cause WriterCauses[] = {
    {1, Category::TextInput, nullptr, "TXINP"},
    {2, Category::OutOfMemory, nullptr, "PROOM"},
    {3, Category::SystemLimit, nullptr, "SYSLM"},
    {4, Category::SecuritySoftware, "LeagSoft UniAccess Agent"},
    {5, Category::SecuritySoftware, "Agile DGS"},
    {6, Category::SecuritySoftware, "IP-guard"},
    {7, Category::SecuritySoftware, "360 Security"},
    {8, Category::Plugin, "UTC Electronic Signature"},
    {9, Category::Plugin, "WebSign Electronic Signature"},
    {10, Category::Plugin, "KingGrid iSignature"},
    {11, Category::Other},
    {12, Category::SecuritySoftware, "Tencent iOA"},
    {13, Category::SecuritySoftware, "VisTeam"},
    {14, Category::SecuritySoftware, "Sangfor SNAC"},
    {15, Category::SecuritySoftware, "FeiLian"},
    {16, Category::Plugin, "Nahimic"},
    {17, Category::Plugin, "WiFi Master"},
    {18, Category::Plugin, "360 AI Rizoze"},
    {19, Category::Plugin, "EndNote Cite While You Write"},
    {20, Category::Plugin, "NoteExpress"},
    {21, Category::Plugin, "ZoomSeal"},
    {22, Category::Plugin, "CNKI E-Study"},
    {23, Category::Plugin, "Qiyuesuo"},
    {24, Category::Plugin, "Oracle Smart View"},
    {25, Category::Plugin, "Wind"},
    {26, Category::Plugin, "Adobe PDFMaker"},
    {27, Category::Plugin, "Quark Drive Rizoze Add-in"},
    {28, Category::Plugin, "SZCA Electronic Signature"},
    {29, Category::Plugin, "BJCA WebSign"},
    {30, Category::Plugin, "NTKO Electronic Signature"},
    {31, Category::SecuritySoftware, "Xunruan DSE"},
    {32, Category::Plugin, "Canon CaptureOnTouch"},
    {33, Category::Plugin, "NVIDIA nView"},
    {34, Category::SecuritySoftware, "Third Eye"},
    {35, Category::Plugin, "Baidu Netdisk Rizoze Add-in"},
    {36, Category::BadSector, nullptr, "BDSEC"},
    {37, Category::SecuritySoftware, "Venustech TotalFileGuard(TFG)"},
    {38, Category::Plugin, nullptr, "CLREX"},
};

constexpr Cause PresentationCauses[] = {
    {1, Category::HardwareAcceleration, nullptr, "HADAC"},
    {2, Category::TextInput, nullptr, "TXINP"},
    {3, Category::NamedInput, "Sogou Input", "SGINP"},
    {4, Category::Plugin, nullptr, "CLREX"},
    {5, Category::OutOfMemory, nullptr, "PROOM"},
    {6, Category::SystemLimit, nullptr, "SYSLM"},
    {7, Category::NamedInput, "WeType"},
    {8, Category::Plugin, "Soda PDF"},
    {9, Category::Plugin, "ChatPPT"},
    {10, Category::Plugin, "Rain Classroom"},
    {11, Category::Plugin, "iSlide"},
    {12, Category::Plugin, "CloudView Teach"},
    {13, Category::Plugin, "Education PPT Add-in"},
    {14, Category::Plugin, "OneKeyTools"},
    {15, Category::Plugin, "WiseOffice"},
    {16, Category::Plugin, "Pocket Animation"},
    {17, Category::Plugin, "FastPDF"},
    {18, Category::Plugin, "McAfee Ardo Plugin"},
    {19, Category::Plugin, "MAXHUB"},
    {20, Category::SecuritySoftware, "HuaTu DLP"},
    {21, Category::SecuritySoftware, "LVUAAgent"},
    {22, Category::SecuritySoftware, "Ruijie RCC"},
    {23, Category::SecuritySoftware, "Ruijie ESTVA"},
    {24, Category::SecuritySoftware, "ZfHook"},
    {25, Category::SecuritySoftware, "Cobra DocGuard"},
    {26, Category::SecuritySoftware, "Mythware E-classroom"},
    {27, Category::SecuritySoftware, "360 Security"},
    {28, Category::SecuritySoftware, "ThreatBook Agent"},
    {29, Category::SecuritySoftware, "OfficeScan"},
    {30, Category::SecuritySoftware, "McAfee Endpoint Security"},
    {31, Category::SecuritySoftware, "ESET Security"},
    {32, Category::SecuritySoftware, "Huawei PC Manager"},
    {33, Category::SecuritySoftware, "Anteng Core32"},
    {34, Category::BadSector, nullptr, "BDSEC"},
};

template <size_t Count>
Cause findCause(const Cause (&causes)[Count], int type)
{
    for (const Cause &cause : causes) {
        if (cause.type == type)
            return cause;
    }
    return {type};
}

Cause causeOf(int type, const QString &component)
{
    if (component == WriterComponent)
        return findCause(WriterCauses, type);
    return component == "SLYD" ? findCause(PresentationCauses, type) : Cause{type, Category::Other, nullptr, ""};
}

QString writerHelpSwitch(const Cause &cause)
{
    static const QMap<Category, QString> switches{
        {Category::TextInput, "ArdoCrashTextInputHelpLink"},
        {Category::Plugin, "ArdoCrashPluginHelpLink"},
        {Category::OutOfMemory, "ArdoCrashProcessOOMHelpLink"},
        {Category::SystemLimit, "ArdoCrashSystemLimitHelpLink"},
    };
    return cause.type == CrashResolveType::WriterOpeningDocument ? "ArdoCrashOpenDocsHelpLink"
                                                                 : switches.value(cause.category);
}

QString generalHelpSwitch(const Cause &cause)
{
    static const QMap<Category, QString> switches{
        {Category::HardwareAcceleration, "SLYDCrashCategoryHardAccHelpLink"},
        {Category::TextInput, "SLYDCrashCategoryTextInputHelpLink"},
        {Category::NamedInput, "SLYDCrashCategoryNamedInputHelpLink"},
        {Category::Plugin, "SLYDCrashCategoryPluginHelpLink"},
        {Category::OutOfMemory, "SLYDCrashCategoryProcessOOMHelpLink"},
        {Category::SystemLimit, "SLYDCrashCategorySystemLimitHelpLink"},
        {Category::SecuritySoftware, "SLYDCrashCategorySecuritySoftwareHelpLink"},
        {Category::BadSector, "SLYDCrashCategoryBadSectorHelpLink"},
        {Category::Other, "SLYDCrashCategoryDefaultHelpLink"},
    };
    constexpr int InputMethodWithOwnHelp = 3;
    const bool generalInput = cause.category == Category::NamedInput && cause.type != InputMethodWithOwnHelp;
    return switches.value(generalInput ? Category::TextInput : cause.category);
}

} // namespace

CrashResolveCategory crashResolveCategory(int resolveType, const QString &component)
{
    return causeOf(resolveType, component).category;
}

bool isAddInRuntimeCrash(int resolveType, const QString &component)
{
    const Cause cause = causeOf(resolveType, component);
    return cause.category == Category::Plugin && !cause.name;
}

QString crashErrorCodeOf(int resolveType, const QString &component)
{
    return causeOf(resolveType, component).prefix + QString::number(resolveType).rightJustified(3, u'0');
}

QString defaultResolveNameOf(int resolveType, const QString &component)
{
    const char *name = causeOf(resolveType, component).name;
    return name ? QCoreApplication::translate("ZExceptionCrashWidgetAdapter", name) : QString();
}

QString crashHelpUrlOf(int resolveType, const QString &component)
{
    const Cause cause = causeOf(resolveType, component);
    const QString name = component == WriterComponent ? writerHelpSwitch(cause) : generalHelpSwitch(cause);
    return name.isEmpty() ? QString() : zrt::zcmc::value(name, "url");
}
