/*
 * Answers which application, mode, candidate and page type belong together, which of them suit a
 * suffix, and what the current process serves. One table ties these values to each other, and the
 * conversions scan it for the first matching row, so they agree with one another. Questions about
 * a suffix go to the file filter, and what is offered also depends on the components present and
 * on the application that the process serves.
 */
#include "filetypes.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/edition.h"
#include "util/remote/zmarkdownswitch.h"
#include "zrt/zcmc.h"

#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

namespace {

using AppType = ZDrovStartup::IndependentAppType;
using OpenMode = ZDrovStartup::OpenMode;

struct Application
{
    OpenCandidate candidate;
    AppType appType;
    OpenMode mode;
    ZFileFilter::FileFilterType kind;
    ZDrovPage::WidgetType pageType;
};

constexpr Application NoApplication{OpenCandidate::None, AppType::None, OpenMode::None, ZFileFilter::Unknown,
                                    ZDrovPage::invalidWidgetType};
constexpr Application Applications[] = {
    {OpenCandidate::Writer, AppType::Writer, OpenMode::Writer, ZFileFilter::Writer, ZDrovPage::pageArdo},
    {OpenCandidate::Spreadsheet, AppType::Spreadsheet, OpenMode::Spreadsheet, ZFileFilter::Spreadsheet,
     ZDrovPage::pageCalq},
    {OpenCandidate::Presentation, AppType::Presentation, OpenMode::Presentation, ZFileFilter::Presentation,
     ZDrovPage::pageSlyd},
    {OpenCandidate::Pdf, AppType::Pdf, OpenMode::Pdf, ZFileFilter::Pdf, ZDrovPage::pageMarrel},
    {OpenCandidate::Ofd, AppType::Ofd, OpenMode::Ofd, ZFileFilter::Ofd, ZDrovPage::pageOfd},
    {OpenCandidate::FlowChart, AppType::FlowChart, OpenMode::FlowChart, ZFileFilter::FlowChart,
     ZDrovPage::pageProcessonlocal},
    {OpenCandidate::MindMap, AppType::MindMap, OpenMode::MindMap, ZFileFilter::MindMap, ZDrovPage::pageProcessonlocal},
};

// Compares one chosen column, so the same search serves every kind of key. With no match it
// returns NoApplication, whose fields are None, Unknown or invalid, so callers need no null check:
// OpenMode::None leads to OpenCandidate::None.
template <typename Value>
const Application &applicationWith(Value Application::*column, Value value)
{
    for (const Application &application : Applications) {
        if (application.*column == value)
            return application;
    }
    return NoApplication;
}

/// Without the PDF component, an editor converts such files.
OpenCandidate candidateForFixedLayout(AppType served)
{
    if (zrt::zcmc::support("PDFComponent"))
        return OpenCandidate::Pdf;
    if (served == AppType::None)
        return OpenCandidate::Writer;
    // Relies on the order of the enumerators: those up to Presentation are taken for editors, and
    // later ones get no candidate.
    return served <= AppType::Presentation ? candidateOf(served) : OpenCandidate::None;
}

QString withLinkExtra(QString argument, const QString &extra)
{
    // The extra is what follows the second "?" of a link. With the argument "12", an extra of
    // "cmd=exec_print_preview" gives "12?cmd=exec_print_preview"; an extra in none of the forms
    // tested here is dropped.
    if (extra.startsWith("edit_by_local_ardo"))
        return argument + '?' + extra;
    if (extra.startsWith("version") && dozovov::isSupported(dozovov::FeatureV7Cloud))
        argument += '?' + extra;
    if (const QString command = QUrlQuery(extra).queryItemValue("cmd"); command == "exec_print_preview")
        argument += (argument.contains('?') ? "&cmd=" : "?cmd=") + command;
    return argument;
}

} // namespace

QString lowerSuffix(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

bool isSuffixOf(ZFileFilter::FileFilterType kind, const QString &suffix)
{
    return ZFileFilter::instance()->isSupportExt(kind, suffix);
}

bool isFlowOrMindSuffix(const QString &suffix)
{
    return isSuffixOf(ZFileFilter::FlowChart, suffix) || isSuffixOf(ZFileFilter::MindMap, suffix);
}

bool opensInMarkdownPage(const QString &path)
{
    return isSuffixOf(ZFileFilter::Markdown, lowerSuffix(path))
           && markdownSwitchInstance().isMarkdownPageEnabled(path, false);
}

QString resolveShortcut(const QString &path)
{
    // For a .lnk file that is no shortcut, symLinkTarget() returns an empty string, and so does
    // this function.
    return path.endsWith(".lnk", Qt::CaseInsensitive) ? QFile::symLinkTarget(path) : path;
}

ZDrovPluginWidget::WidgetType fileExt2pluginWidgetType(const QString &suffix)
{
    // The order decides when several filters know a suffix: the first match wins, with Pdf ahead
    // of the editors. A suffix known only to other kinds, such as OFD, comes out as invalid.
    for (const auto kind :
         {ZFileFilter::Pdf, ZFileFilter::Presentation, ZFileFilter::Spreadsheet, ZFileFilter::Writer}) {
        if (isSuffixOf(kind, suffix))
            return applicationWith(&Application::kind, kind).pageType;
    }
    return ZDrovPage::invalidWidgetType;
}

void obtainFilesWidgetType(const QStringList &files, TypedFileItems &items)
{
    for (const QString &file : files) {
        const QString path = resolveShortcut(file);
        if (const auto type = fileExt2pluginWidgetType(lowerSuffix(path)); type != ZDrovPage::invalidWidgetType)
            items.append({type, path, {}});
    }
}

std::optional<TypedFileItem> parsePluginLink(const QString &path)
{
    if (const QUrl url(path); !url.isValid() || url.scheme() != "plugin")
        return std::nullopt;
    const QStringList parts = QString(path).remove("plugin://").split('?');
    if (parts.size() < 2)
        return TypedFileItem();
    return TypedFileItem{ZDrovPluginWidget::convertWidgetType(parts[0]), withLinkExtra(parts[1], parts.value(2)), {}};
}

bool isIndependentProcess()
{
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    return startup && startup->isIndependentMode();
}

AppType servedAppType()
{
    // isIndependentProcess() has already ruled out a null application and null startup info, so
    // both can be used directly.
    return isIndependentProcess() ? drovApp->startupInfo()->getIndependentAppType() : AppType::None;
}

bool needsOtherProcess(ZDrovPluginWidget::WidgetType type)
{
    return isIndependentProcess() && !ZDrovPage::isMatchMode(type);
}

// The candidates come in a fixed order, and an empty list means that nothing here claims the
// suffix. PDF and OFD files share one entry, so an OFD file yields Pdf rather than Ofd when both
// components are present.
OpenCandidates collectCandidates(const QString &suffix, AppType served)
{
    OpenCandidates candidates;
    const auto offer = [&](OpenCandidate candidate) {
        if (candidateAccepts(candidate, suffix))
            candidates << candidate;
    };
    offer(OpenCandidate::Writer);
    offer(OpenCandidate::Spreadsheet);
    offer(OpenCandidate::Presentation);
    // The PDF application shows OFD files too.
    if (isSuffixOf(ZFileFilter::Pdf, suffix)
        || (isSuffixOf(ZFileFilter::Ofd, suffix) && zrt::zcmc::support("OfdComponent"))) {
        if (const OpenCandidate candidate = candidateForFixedLayout(served); candidate != OpenCandidate::None)
            candidates << candidate;
    }
    if (zrt::zcmc::support("FlowMind")) {
        offer(OpenCandidate::FlowChart);
        offer(OpenCandidate::MindMap);
    }
    return candidates;
}

OpenCandidate candidateOf(OpenMode mode)
{
    return applicationWith(&Application::mode, mode).candidate;
}

OpenCandidate candidateOf(AppType type)
{
    return applicationWith(&Application::appType, type).candidate;
}

bool candidateAccepts(OpenCandidate candidate, const QString &suffix)
{
    return isSuffixOf(applicationWith(&Application::candidate, candidate).kind, suffix);
}

ZDrovPluginWidget::WidgetType pageTypeOf(OpenCandidate candidate)
{
    return applicationWith(&Application::candidate, candidate).pageType;
}

// Expects a lower-case suffix, as lowerSuffix() gives it. No value, for other suffixes or without
// the capability, lets the caller keep the mode it has.
std::optional<OpenMode> secureLinkMode(const QString &suffix)
{
    static const QHash<QString, OpenMode> modes{
        {"wlnk", OpenMode::Writer},       {"ylnk", OpenMode::Writer}, {"elnk", OpenMode::Spreadsheet},
        {"plnk", OpenMode::Presentation}, {"flnk", OpenMode::Pdf},
    };
    if (!modes.contains(suffix) || !zrt::zcmc::support("SecdocCloudLink"))
        return std::nullopt;
    return modes.value(suffix);
}
