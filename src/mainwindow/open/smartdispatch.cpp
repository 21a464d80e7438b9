/*
 * Decides what opens a file from its sniffed format, its suffix and the components that are
 * enabled. For a local file, a first step works out the candidates from the name and whether a
 * question is due, then hands over to the common decision, which sends pictures and archives to
 * their tools, blank contents to a question and the rest to the document components. Where the
 * answer is not clear, a modal dialog asks, and its choice is turned into an outcome by the same
 * function that starts the tools. An Undecided outcome means that nothing was opened or refused
 * here.
 */
#include "smartdispatch.h"

#include "cloud/files/zarchivefileopenutil.h"
#include "dozovov/core/zsmartdispatchconfig.h"
#include "dozovov/stats/zdcinfoc.h"
#include "filetypes.h"
#include "mainwindow/dialogs/zxreopenconfirmdlg.h"
#include "mainwindow/dialogs/zxunsupportedformatdlg.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <algorithm>

namespace {

using Choice = ZxReopenConfirmDlg::ComponentType;
using Choices = QList<Choice>;
using Format = ZFileFormatSniffer::Format;
using Kind = ZFileFilter::FileFilterType;
using Kinds = QList<Kind>;

// One row ties together the names that a component has in the file filter, the dialog, the
// configuration and the pages. The order of the rows is also the order in which the dialog gets
// the other choices and in which suffix candidates are collected.
struct DocumentComponent
{
    Kind kind;
    Choice choice;
    ZSmartDispatchConfig::Component setting;
    ZDrovPage::WidgetType pageType;
    /// The switch that says whether it is installed; null when it always is.
    const char *installed;
};

constexpr DocumentComponent DocumentComponents[] = {
    {ZFileFilter::Writer, Choice::Writer, ZSmartDispatchConfig::Writer, ZDrovPage::pageArdo, nullptr},
    {ZFileFilter::Spreadsheet, Choice::Spreadsheets, ZSmartDispatchConfig::Spreadsheet, ZDrovPage::pageCalq, nullptr},
    {ZFileFilter::Presentation, Choice::Presentation, ZSmartDispatchConfig::Presentation, ZDrovPage::pageSlyd, nullptr},
    {ZFileFilter::Pdf, Choice::Pdf, ZSmartDispatchConfig::Pdf, ZDrovPage::pageMarrel, "PDFComponent"},
    {ZFileFilter::Ofd, Choice::Ofd, ZSmartDispatchConfig::Ofd, ZDrovPage::pageOfd, "OfdComponent"},
};

/// Null for a kind that no document component opens, such as a flow chart or a Markdown file.
const DocumentComponent *componentOf(Kind kind)
{
    for (const DocumentComponent &component : DocumentComponents) {
        if (component.kind == kind)
            return &component;
    }
    return nullptr;
}

const ZFileFormatSniffer &sniffer()
{
    return *ZFileFormatSniffer::instance();
}

bool isComponentSwitchedOn(Kind kind)
{
    const DocumentComponent *component = componentOf(kind);
    return !component || !component->installed || zrt::zcmc::support(component->installed);
}

// Keeps the order of the kinds given, so the first of a filtered list is still the preferred one.
Kinds usable(const Kinds &kinds)
{
    Kinds result;
    for (const Kind kind : kinds) {
        // The configuration can only keep out what it has a choice for.
        const DocumentComponent *component = componentOf(kind);
        if ((!component || ZSmartDispatchConfig::instance()->isComponentEnabled(component->setting))
            && isComponentSwitchedOn(kind))
            result << kind;
    }
    return result;
}

// The suffix has a say only for an unknown format. When a known format has all its components
// disabled, the result is empty even if the candidates could be used, and toComponent() deals with
// that.
Kinds availableComponents(Format format, const Kinds &candidates)
{
    const Kinds available = usable(sniffer().getSupportComponents(format));
    return available.isEmpty() && format == ZFileFormatSniffer::Unknown ? usable(candidates) : available;
}

struct SplitChoices
{
    Choices recommended;
    Choices others;
};

// For {Pdf}, the recommended list is Pdf and the others are Writer, Spreadsheets, Presentation and
// Ofd. An empty list puts all five among the others, which is how toTool() gets its alternatives.
// A kind without a component is left out of both.
SplitChoices splitDispatchChoices(const Kinds &kinds)
{
    SplitChoices choices;
    for (const Kind kind : kinds) {
        if (const DocumentComponent *component = componentOf(kind))
            choices.recommended << component->choice;
    }
    for (const DocumentComponent &component : DocumentComponents) {
        if (!choices.recommended.contains(component.choice))
            choices.others << component.choice;
    }
    return choices;
}

DispatchOutcome openWithImageViewer(const QString &path)
{
    const bool started = zrt::zsafe::ZProcess::StartDetach(
        os::programPath(os::Program::PhotoLauncher), {"/photo", "/view", "/module=pdf", path, "-src=smart_dispatch"});
    // A viewer that did not start gives Undecided, which toTool() turns into the notice about an
    // unsupported format.
    return {started ? DispatchOutcome::ImageViewerStarted : DispatchOutcome::Undecided};
}

DispatchOutcome openWithArchiveTool(const QString &path)
{
    const bool taken = ZArchiveFileOpenUtil::instance()->openArchiveFiles(path, "smart_dispatch", true);
    return {taken ? DispatchOutcome::ArchiveToolStarted : DispatchOutcome::Undecided};
}

// Besides mapping the choice, this starts the tool for a picture or an archive at once. A document
// component is merely named in the outcome, and opening it is left to the caller. A choice that is
// in no row, such as NoComponent, comes out as Cancelled.
DispatchOutcome dispatchChoiceToOutcome(Choice choice, const QString &path)
{
    if (choice == Choice::Images)
        return openWithImageViewer(path);
    if (choice == Choice::Unzip)
        return openWithArchiveTool(path);
    for (const DocumentComponent &component : DocumentComponents) {
        if (component.choice == choice)
            return {DispatchOutcome::OpenWithComponent, component.kind};
    }
    return {DispatchOutcome::Cancelled};
}

/// The decision about one file.
class Dispatch
{
public:
    Dispatch(ZDrovMainWindow *window, const QString &path, Format format)
        : m_window(window)
        , m_hadWindow(window)
        , m_path(path)
        , m_format(format)
        , m_modified(sniffer().isExtensionModified(lowerSuffix(path), format))
    {
    }

    /// For pictures and archives. \a suffixFits says that the suffix is at least of the same family.
    DispatchOutcome toTool(Choice tool, ZSmartDispatchConfig::Component setting, bool suffixFits) const
    {
        if (!ZSmartDispatchConfig::instance()->isComponentEnabled(setting))
            return {};
        // A suffix of the same family is no disguise: a PNG picture named a.jpg goes straight to
        // the viewer, while one named a.docx brings up the question first.
        const bool disguised = m_modified && !suffixFits;
        const DispatchOutcome outcome = disguised
                                            ? askReopenConfirm(m_format, {{tool}, splitDispatchChoices({}).others})
                                            : dispatchChoiceToOutcome(tool, m_path);
        // A dismissed question gives Cancelled, so Undecided can only mean here that a tool failed
        // to start.
        return outcome.action == DispatchOutcome::Undecided ? showUnsupportedFormat(disguised) : outcome;
    }

    DispatchOutcome toComponent(const Kinds &candidates, bool force) const
    {
        const Kinds available = availableComponents(m_format, candidates);
        // Opening without a question takes three things together: a single component, a suffix
        // that agrees with the contents, and no force from the caller. A PDF named a.pdf passes,
        // but the same file named a.docx is asked about.
        if (available.size() == 1 && !force && !m_modified)
            return {DispatchOutcome::OpenWithComponent, available.first()};
        if (!available.isEmpty())
            return askReopenConfirm(m_format, splitDispatchChoices(available));
        if (m_format == ZFileFormatSniffer::Unknown)
            return askReopenConfirm(m_format, {});
        // A component that is only kept out of the dispatch still opens the file by its name.
        const Kinds supporting = sniffer().getSupportComponents(m_format);
        // When no kind supports the format, the test is false for the empty list, and the notice
        // is shown.
        if (std::any_of(supporting.cbegin(), supporting.cend(), isComponentSwitchedOn))
            return {};
        return showUnsupportedFormat(m_modified);
    }

    DispatchOutcome ofBlankContents(Kinds candidates) const
    {
        // The other components are left out too, so the dialog offers just those that the suffix
        // suggests: for a.docx, the writer alone.
        candidates.removeAll(ZFileFilter::Ofd);
        return askReopenConfirm(ZFileFormatSniffer::Unknown, {splitDispatchChoices(candidates).recommended, {}});
    }

private:
    // A null pointer means a loss only if there was a window at the start, as callers may pass
    // none.
    bool windowWentAway() const { return m_hadWindow && !m_window; }

    DispatchOutcome askReopenConfirm(Format format, const SplitChoices &choices) const
    {
        ZxReopenConfirmDlg dialog;
        dialog.setFileInfo(m_path, sniffer().formatToString(format), choices.recommended, choices.others);
        // The dialog runs its own event loop, in which the window can be destroyed. An answer
        // given after that is dropped and counts as cancelled, so that no tool starts for a window
        // that has gone.
        dialog.exec();
        return dispatchChoiceToOutcome(windowWentAway() ? Choice::NoComponent : dialog.selectedComponent(), m_path);
    }

    DispatchOutcome showUnsupportedFormat(bool modified) const
    {
        ZxUnsupportedFormatDlg dialog;
        dialog.setFileInfo(m_path, sniffer().formatToString(m_format), modified);
        dialog.exec();
        return {windowWentAway() ? DispatchOutcome::Cancelled : DispatchOutcome::Unsupported};
    }

    // Cleared by Qt when the window is destroyed, which is what windowWentAway() relies on.
    const QPointer<ZDrovMainWindow> m_window;
    const bool m_hadWindow;
    const QString m_path;
    const Format m_format;
    const bool m_modified;
};

} // namespace

DispatchOutcome smartDispatchFileKind(ZDrovMainWindow *window, const QString &path, Format format,
                                      const Kinds &candidates, bool force)
{
    const QString suffix = lowerSuffix(path);
    // Flow charts and mind maps are told by their suffix, so their contents must not send them to
    // an archive tool or another component.
    if (!ZSmartDispatchConfig::instance()->isSmartDispatchEnabled() || isFlowOrMindSuffix(suffix))
        return {};
    const Dispatch dispatch(window, path, format);
    if (sniffer().isImageFormat(format))
        return dispatch.toTool(Choice::Images, ZSmartDispatchConfig::ImageViewer, sniffer().isImageExtension(suffix));
    if (sniffer().isArchiveFormat(format))
        return dispatch.toTool(Choice::Unzip, ZSmartDispatchConfig::ArchiveTool, sniffer().isArchiveExtension(suffix));
    // This has to come before the last route, which could open such a file without a question.
    if (sniffer().isBinaryFillFormat(format))
        return dispatch.ofBlankContents(candidates);
    return dispatch.toComponent(candidates, force);
}

DispatchOutcome smartDispatchLocalFile(ZDrovMainWindow *window, const QString &path, Format detected,
                                       ZDrovPluginWidget::WidgetType refusedBy)
{
    // Reported before the closing check, so the format is recorded even when the opening is then
    // dropped. Unlike in smartDispatchFileKind(), the window must not be null here.
    reportSmartDispatchFileFormat(path, detected, {}, {});
    if (window->isClosing() || window->isMainWinClosing())
        return {DispatchOutcome::Cancelled};

    const QString suffix = lowerSuffix(path);
    const bool nameDecides = isFlowOrMindSuffix(suffix) || sniffer().isComponentChooserFormat(detected);
    // With the format set to Unknown, the dispatch falls back on the suffix candidates collected
    // below.
    const Format format = nameDecides ? ZFileFormatSniffer::Unknown : detected;
    Kinds candidates;
    for (const DocumentComponent &component : DocumentComponents) {
        if (isSuffixOf(component.kind, suffix))
            candidates << component.kind;
    }
    // Without a question, the file would go straight back to the page that has just refused it.
    const Kinds likely = format == ZFileFormatSniffer::Unknown ? candidates : sniffer().getSupportComponents(detected);
    // For example, a PDF that the page pageMarrel has refused has Pdf among its likely kinds, and
    // that kind maps back to the same page. The force flag then brings up the dialog, although a
    // single component fits.
    const bool force = std::any_of(likely.cbegin(), likely.cend(),
                                   [refusedBy](Kind kind) { return fileKindToPageType(kind) == refusedBy; });
    return smartDispatchFileKind(window, path, format, candidates, force);
}

ZDrovPluginWidget::WidgetType fileKindToPageType(Kind kind)
{
    // What no other component opens goes to the writer.
    const DocumentComponent *component = componentOf(kind);
    return component ? component->pageType : ZDrovPage::pageArdo;
}

void reportSmartDispatchFileFormat(const QString &path, Format format, const QString &fileId,
                                   const QString &cloudFileId)
{
    const char *support = sniffer().getSupportComponents(format).isEmpty() ? "unsupported" : "supported";
    // An unknown format is reported as such, whatever the support lookup above gave.
    dozovov::postEvent("doc_suffixcheck_results",
                       {{"surface_filetype", lowerSuffix(path)},
                        {"real_filetype", sniffer().formatToString(format)},
                        {"check_results", format == ZFileFormatSniffer::Unknown ? "unknown" : support},
                        {"file_id", fileId},
                        {"cloud_file_id", cloudFileId}});
}
