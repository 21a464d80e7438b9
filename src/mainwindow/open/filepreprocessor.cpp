/*
 * Sorts the files of a request one at a time. A plug-in link is recorded or dropped at once; any
 * other file goes through a chain of steps until one records it with a page type, deals with it,
 * or stops the run because a dialog needs a shown window. A file that no step takes has its
 * application chosen by suffix, mode or dialog. The steps share the current path, suffix and
 * parameters through members that are set anew before the chain starts, while the mode and the
 * refused suffixes carry over to later files.
 */
#include "filepreprocessor.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zarchivefileopenutil.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/core/zsmartdispatchconfig.h"
#include "filetypes.h"
#include "mainwindow/dialogs/htmlbrowsertip.h"
#include "mainwindow/dialogs/scopeddialog.h"
#include "mainwindow/dialogs/zdrovaneopenselectordlg.h"
#include "mainwindow/zdrovmainwindow.h"
#include "smartdispatch.h"
#include "startpageaccess.h"
#include "util/widgets/zdrovmessagecontentdlg.h"
#include "zrt/zcmc.h"

#include <QFileInfo>

using OpenMode = ZDrovStartup::OpenMode;

FilePreProcessor::FilePreProcessor(ZDrovMainWindow *window, const FileRequest &request)
    : m_window(window)
    , m_request(request)
{
}

// Finished files leave the request, while recorded ones stay, so the remainder holds the recorded
// files and those still open. With a.docx recorded, b.zip opened as an archive and c.html waiting
// for a window, the remainder is a.docx and c.html, and a later run does not open b.zip again.
FilePreProcessor::Result FilePreProcessor::run()
{
    for (int index = 0; index < m_request.files.size();) {
        const Step step = process(m_request.files.at(index));
        // Checked before the step's result, because the window may have been destroyed during a
        // dialog inside process().
        if (!m_window)
            return Result::WindowGone;
        if (step == Step::NeedsShownWindow)
            return Result::NeedsShownWindow;
        if (step == Step::Finished)
            m_request.files.removeAt(index);
        else
            ++index;
    }
    return Result::Finished;
}

FilePreProcessor::Step FilePreProcessor::process(const QString &path)
{
    // The order matters: a page type forced by the options wins over all judging by suffix or
    // contents, and the secure link mode has to be set before automatic dispatch, which leaves
    // files with a mode alone.
    static constexpr Step (FilePreProcessor::*Steps[])() = {
        &FilePreProcessor::takeForcedPageType,
        &FilePreProcessor::refuseFormatWithoutComponent,
        &FilePreProcessor::takeMarkdown,
        &FilePreProcessor::takeHtml,
        &FilePreProcessor::takeDispatchRequest,
        &FilePreProcessor::takeSecureLinkMode,
        &FilePreProcessor::takeAutomaticDispatch,
        &FilePreProcessor::takeArchive,
        &FilePreProcessor::takeMail,
    };
    if (const auto link = parsePluginLink(path))
        return takePluginLink(*link);

    m_path = resolveShortcut(path);
    m_suffix = lowerSuffix(m_path);
    m_params.clear();
    for (const auto step : Steps) {
        if (const Step result = (this->*step)(); result != Step::Passed || !m_window)
            return result;
    }
    return chooseApplication();
}

FilePreProcessor::Step FilePreProcessor::takePluginLink(const TypedFileItem &link)
{
    if (m_request.showFront)
        raiseWindow();
    // A link without a page argument, or to no page, is dropped alone: the files after it in the request still open.
    if (link.type == ZDrovPage::invalidWidgetType)
        return Step::Finished;
    m_items << link;
    return Step::Recorded;
}

FilePreProcessor::Step FilePreProcessor::takeForcedPageType()
{
    bool isNumber = false;
    // A missing or non-numeric value leaves isNumber false, and the file moves on to the next
    // step.
    const int type = m_request.options.value(OpenOption::DispatchTarget).toInt(&isNumber);
    if (!isNumber || type < 0 || type >= ZDrovPage::drovPluginWidgetEnd)
        return Step::Passed;
    m_params.insert(OpenOption::DispatchFinal, "true");
    if (m_request.options.contains(OpenOption::DispatchRealFormat))
        m_params.insert(OpenOption::DispatchRealFormat, m_request.options.value(OpenOption::DispatchRealFormat));
    return record(ZDrovPage::WidgetType(type));
}

FilePreProcessor::Step FilePreProcessor::refuseFormatWithoutComponent()
{
    if ((m_suffix != "ofd" && m_suffix != "opg") || zrt::zcmc::support("OfdComponent"))
        return Step::Passed;
    // One message per suffix for the life of this object: of a.ofd and b.ofd, only the first shows
    // the dialog, but both leave the request.
    if (m_refusedSuffixes.contains(m_suffix))
        return Step::Finished;
    m_refusedSuffixes << m_suffix;

    const ScopedDialog dialog(new ZDrovMessageContentDlg(m_window, ZLiteContentDlg::WarningIcon));
    dialog->setTitle(ZDrovMainWindow::tr("Open tip"));
    dialog->setContent(m_suffix == "ofd" ? ZDrovMainWindow::tr("It does not currently support opening OFD files.")
                                         : ZDrovMainWindow::tr("It does not currently support opening OPG files."));
    dialog->setOnlyButton();
    dialog->exec();
    return Step::Finished;
}

FilePreProcessor::Step FilePreProcessor::takeMarkdown()
{
    return opensInMarkdownPage(m_path) ? record(ZDrovPage::pageMd) : Step::Passed;
}

FilePreProcessor::Step FilePreProcessor::takeHtml()
{
    if (!isHtmlBrowserTipFile(m_suffix, false))
        return Step::Passed;
    // The file stays in the request here, so it can be taken up again once a window has been
    // shown.
    if (!ZDrovMainWindow::isFirstMainFristShown() && !isSkipHtmlBrowserDialogPrompt())
        return Step::NeedsShownWindow;
    raiseWindow();
    openLocalFileInBrowser(m_window, m_path, QFileInfo(m_path).fileName(), entrance());
    return Step::Finished;
}

FilePreProcessor::Step FilePreProcessor::takeDispatchRequest()
{
    // The presence of the key is enough; its value is not read. Without a source, the invalid type
    // is passed on as the refusing page.
    if (!m_request.options.contains(OpenOption::DispatchRequest))
        return Step::Passed;
    const QVariant source = m_request.options.value(OpenOption::DispatchSource, int(ZDrovPage::invalidWidgetType));
    return dispatchByContents(ZDrovPage::WidgetType(source.toInt()));
}

FilePreProcessor::Step FilePreProcessor::takeSecureLinkMode()
{
    // The step passes even when it sets a mode, so the later steps still run. A plnk file sets
    // Presentation, which settledCandidate() can then use for this file and for those after it.
    m_request.mode = secureLinkMode(m_suffix).value_or(m_request.mode);
    return Step::Passed;
}

FilePreProcessor::Step FilePreProcessor::takeAutomaticDispatch()
{
    if (!ZSmartDispatchConfig::instance()->isSmartDispatchEnabled() || !ZDrovMainWindow::isFirstMainFristShown())
        return Step::Passed;
    // A native suffix is taken at its word, but flow chart and mind map suffixes are judged by
    // contents even if they are native.
    if (!isFlowOrMindSuffix(m_suffix) && ZFileFormatSniffer::instance()->isNativeArdoExt(m_suffix))
        return Step::Passed;
    if (isIndependentProcess() || m_request.mode != OpenMode::None || isMailFile())
        return Step::Passed;
    return dispatchByContents(ZDrovPage::invalidWidgetType);
}

FilePreProcessor::Step FilePreProcessor::dispatchByContents(ZDrovPluginWidget::WidgetType refusedBy)
{
    const ZFileFormatSniffer *sniffer = ZFileFormatSniffer::instance();
    const ZFileFormatSniffer::Format format = sniffer->detectFormat(m_path);
    const DispatchOutcome outcome = smartDispatchLocalFile(m_window, m_path, format, refusedBy);
    // Set even when the outcome is undecided, so that an item recorded by a later step carries it
    // too.
    m_params.insert(OpenOption::DispatchFinal, "true");
    if (outcome.action == DispatchOutcome::Undecided)
        return Step::Passed;
    if (outcome.action != DispatchOutcome::OpenWithComponent)
        return Step::Finished;
    m_params.insert(OpenOption::DispatchRealFormat, sniffer->formatToString(format));
    return record(fileKindToPageType(outcome.component));
}

FilePreProcessor::Step FilePreProcessor::takeArchive()
{
    static const QStringList archiveSuffixes{"7z", "rar", "zip"};
    static const QHash<uint, QString> entranceNames{{OpenEntrance::Dragged, "drag"}, {OpenEntrance::Launch, "open"}};
    // An archive that is not taken goes on to the next steps like any other file. An entrance
    // without a name in the table is passed on as an empty string.
    const bool taken =
        archiveSuffixes.contains(m_suffix)
        && ZArchiveFileOpenUtil::instance()->openArchiveFiles(m_path, entranceNames.value(entrance()), false);
    return taken ? Step::Finished : Step::Passed;
}

FilePreProcessor::Step FilePreProcessor::takeMail()
{
    if (!isMailFile() || !zrt::zcmc::support("EmailFileCapability"))
        return Step::Passed;
    raiseWindow();
    // Not as a plug-in link, which would end at a "?" in the path.
    m_window->notifyOpenFiles({m_path}, ZDrovPage::pageEmailFile, ZDrovPage::ActivateLast, {}, true);
    return Step::Finished;
}

FilePreProcessor::Step FilePreProcessor::chooseApplication()
{
    const OpenCandidates candidates = collectCandidates(m_suffix, servedAppType());
    if (const OpenCandidate settled = settledCandidate(candidates); settled != OpenCandidate::None)
        return record(pageTypeOf(settled));
    if (!candidates.isEmpty())
        return askForApplication(candidates);
    return askForApplication({OpenCandidate::Writer, OpenCandidate::Spreadsheet, OpenCandidate::Presentation,
                              OpenCandidate::Pdf, OpenCandidate::Ofd, OpenCandidate::FlowChart,
                              OpenCandidate::MindMap});
}

// A single candidate wins over everything else. In a process for one application, that application
// takes a suffix that has no candidates or that it accepts itself; otherwise None leads to the
// dialog. Elsewhere the mode decides, and "preferMode" fills it in only if there is neither a mode
// nor a candidate. A mode filled in this way stays for later files.
OpenCandidate FilePreProcessor::settledCandidate(const OpenCandidates &candidates)
{
    if (candidates.size() == 1)
        return candidates.first();
    if (const auto served = servedAppType(); served != ZDrovStartup::IndependentAppType::None) {
        const OpenCandidate own = candidateOf(served);
        return candidates.isEmpty() || candidateAccepts(own, m_suffix) ? own : OpenCandidate::None;
    }
    if (m_request.mode == OpenMode::None && candidates.isEmpty())
        m_request.mode = OpenMode(m_request.options.value("preferMode").toInt());
    return candidateOf(m_request.mode);
}

FilePreProcessor::Step FilePreProcessor::askForApplication(const OpenCandidates &candidates)
{
    activateStartPageTab(drovApp ? drovApp->currentDrovMainWindow() : nullptr);
    if (!ZDrovMainWindow::isFirstMainFristShown())
        return Step::NeedsShownWindow;

    const ScopedDialog selector(new ZDrovaneOpenSelectorDlg(m_window, m_path, candidates));
    raiseWindow();
    // The window may be gone after exec(), so nothing from here on touches it.
    if (selector->exec() == QDialog::Accepted)
        return record(pageTypeOf(selector->selectedComponent()));
    // Cancelling finishes the file, so a later run does not ask about it again.
    traceSetAttrString("ardo.open.result", "cancelled");
    traceSetAttrString("ardo.open.cancel_reason", "user_canceled_open_selector_dialog");
    return Step::Finished;
}

FilePreProcessor::Step FilePreProcessor::record(ZDrovPluginWidget::WidgetType type)
{
    m_items.append({type, m_path, m_params});
    return Step::Recorded;
}

bool FilePreProcessor::isMailFile() const
{
    return m_suffix == "msg" || m_suffix == "eml";
}

uint FilePreProcessor::entrance() const
{
    return m_request.options.value(OpenOption::Entrance, OpenEntrance::Default).toUInt();
}

void FilePreProcessor::raiseWindow()
{
    // Needs a live window, so the steps call this before they run a dialog and not after it.
    if (!m_window->isActiveWindow())
        m_window->showToFront();
}
