/*
 * Turns lists of files into typed records and hands them to openRecords(), which brings them to
 * their pages. The type comes from the preprocessor, from the caller, or from the one application
 * that the process serves; ODF files are split off before that and go to the start page. Launch
 * requests pass first through the short-time batch helper, which calls back into
 * notifyOpenFiles(). A request that has to wait for a shown window is parked in
 * pendingOpenRequests, and handleDelaySelectDlg() replays it. Opening may end the life of the
 * window, so the methods here test a QPointer before they use its data again.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/core/zxloggerlite.h"
#include "filepreprocessor.h"
#include "filetypes.h"
#include "pages/model/zdrovsubpage.h"
#include "remotepaths.h"
#include "startpageaccess.h"
#include "util/settings/zdrovutils.h"
#include "zdrovshorttimebatchexecutefilehelper.h"

#include <QDialog>
#include <QStackedLayout>

namespace {

// Both callers open their trace span before they call this.
void traceRequest(const QStringList &files, const QVariantMap &options)
{
    traceSetAttrString("file_list", files.join('|'));
    if (options.contains(OpenOption::Entrance))
        traceNumberAttr("ardo.open.entrance_id", options.value(OpenOption::Entrance).toLongLong());
    if (const QString source = options.value("openSource").toString(); !source.isEmpty())
        traceSetAttrString("ardo.open.source", source);
}

void reportRequest(const QStringList &files, const QVariantMap &options)
{
    if (ZDrovMainWindowPrivate::startup())
        ZDrovStartup::startupSourceInfoReport(options.value("bFromMemory").toBool(),
                                              options.value("startupSource").toString());
    // Base64 keeps the mark plain ASCII whatever characters the paths hold.
    if (isPerfToolEnabled())
        perfMarkBegin("DrovaneOpenFiles", files.join('|').toUtf8().toBase64());
}

/// The records of files that were sent to the one application of this process by name.
TypedFileItems recordsForServedApp(const QStringList &files, const QVariantMap &options)
{
    // Just the dispatch options go with each record; the full set of options travels in the
    // placement that the caller passes beside the records.
    QVariantMap params;
    for (const char *key : {OpenOption::DispatchFinal, OpenOption::DispatchRealFormat}) {
        if (options.contains(key))
            params.insert(key, options.value(key));
    }
    const ZDrovStartup::IndependentAppType served = servedAppType();
    const auto ownType = ZDrovPage::WidgetType(ZDrovStartup::independentAppType2WidgetType(served));
    TypedFileItems items;
    for (const QString &file : files) {
        // A process that serves Ofd takes PDF files too, but on another page: beside an OFD file,
        // which gets ownType, "a.pdf" is recorded with pageMarrel.
        const bool pdfInOfd =
            served == ZDrovStartup::IndependentAppType::Ofd && isSuffixOf(ZFileFilter::Pdf, lowerSuffix(file));
        items.append({pdfInOfd ? ZDrovPage::pageMarrel : ownType, file, params});
    }
    return items;
}

} // namespace

void ZDrovMainWindow::notifyOpenFiles(const QStringList &files, ProxyStrategy strategy, ZDrovSubPage *subPage,
                                      const QVariantMap &options, bool showFront, OpenMode mode)
{
    ZxLoggerLite::writeInfo("ZDrovane::notifyOpenFiles", files.join('|'));
    // The window may be gone once the pages have opened, so d must not be touched after that
    // without testing this pointer.
    const QPointer<ZDrovMainWindow> alive(this);
    const OpenPlacement placement{strategy, subPage, options, showFront};
    const ZTraceSpanScope span("drov.open.local", ZTraceKind::Operation);
    traceRequest(files, options);
    traceNumberAttr("mode", int(mode));
    // A refusal ends the request before it is reported and before any ODF file is passed on. The
    // cancellation has been traced by then.
    if (!d->confirmRemotePaths(files))
        return;
    reportRequest(files, options);

    // From here on the list may be empty, when each file was an ODF file; the steps below still
    // run with it.
    const QStringList remaining = d->takeOdfFiles(files);
    // With a definite mode, a process of one application needs no preprocessing, because the
    // served application fixes the type. Otherwise the preprocessor finds the types, and a result
    // without a value means that there is nothing to open now: the request was parked or has
    // ended.
    if (isIndependentProcess() && mode != OpenMode::None)
        d->openRecords(recordsForServedApp(remaining, options), placement);
    else if (const auto items = d->_preProcessFiles({remaining, strategy, showFront, options, mode}))
        d->openRecords(*items, placement);
    if (alive)
        d->showMainContainer();
}

// The caller knows the type here, so the preprocessor is skipped and this overload parks nothing.
void ZDrovMainWindow::notifyOpenFiles(const QStringList &files, WidgetType type, ProxyStrategy strategy,
                                      const QVariantMap &options, bool showFront)
{
    const QPointer<ZDrovMainWindow> alive(this);
    const ZTraceSpanScope span("drov.open.local_with_typed", ZTraceKind::Operation);
    traceRequest(files, options);
    traceSetAttrString("ardo.open.typed", "true");
    traceNumberAttr("ardo.open.widget_type", type);
    traceNumberAttr("ardo.open.proxy_strategy", strategy);
    traceNumberAttr("ardo.open.file_count", files.size());
    reportRequest(files, options);
    if (isIndependentProcess() && !d->confirmRemotePaths(files))
        return;

    TypedFileItems items;
    // Markdown overrides the caller's type file by file: a file that opensInMarkdownPage() accepts
    // goes to pageMd, while its neighbours in the same list keep the type asked for.
    for (const QString &file : d->takeOdfFiles(files))
        items.append({opensInMarkdownPage(file) ? ZDrovPage::pageMd : type, file, {}});
    d->openRecords(items, {strategy, nullptr, options, showFront});
    if (alive)
        d->showMainContainer();
}

void ZDrovMainWindow::notifyOpenFilesMergeShortTime(const QStringList &files, const QVariantMap &options,
                                                    bool showFront, OpenMode mode)
{
    const ZTraceSpanScope span("drov.ZDrovMainWindow.mergeShortTime");
    QVariantMap launchOptions = options;
    // Replaces an entrance that the caller may have set. It is also the one option that the batch
    // helper keeps for a request that joins a running batch.
    launchOptions.insert(OpenOption::Entrance, OpenEntrance::Launch);
    if (!d->headerBar || d->headerBar->getHeaderBarType() != ZDrovHeaderBarBase::StandaloneHeaderBar) {
        shortTimeNotifyOpenFiles(this, files, launchOptions, showFront, mode);
        return;
    }

    const QPointer<ZDrovMainWindow> alive(this);
    QStringList opened;
    QStringList unopened;
    findOpenStateFiles(files, opened, unopened);
    // A standalone window keeps the files that are open already and gives the rest to a tabbed
    // window. The order matters: if "a" is open and "b" is not, the call for "a" comes first and
    // can start the merge window, and "b" then joins that batch without being activated.
    if (!opened.isEmpty())
        shortTimeNotifyOpenFiles(this, opened, launchOptions, showFront, mode);
    // The first call may have destroyed this window, and both the choice of the target and the
    // helper need it.
    if (alive && !unopened.isEmpty()) {
        ZDrovMainWindow *target =
            isStandaloneHeaderbarShow() ? this : findOrCreateMainWindow(ZDrovHeaderBarBase::TabbedHeaderBar, false);
        shortTimeNotifyOpenFiles(target, unopened, launchOptions, showFront, mode);
    }
}

// The helper belongs to this window even when the target is another one, so both halves of a split
// request share one merge window.
void ZDrovMainWindow::shortTimeNotifyOpenFiles(ZDrovMainWindow *target, const QStringList &files,
                                               const QVariantMap &options, bool showFront, OpenMode mode)
{
    d->batchOpenHelper->openFiles(target, files, options, showFront, mode);
}

void ZDrovMainWindow::OpenOdfFiles(const QStringList &files)
{
    // One command carries the whole list: "a.odt" and "b.ods" become "openOdfFiles&a.odt|b.ods".
    if (ZDrovPage *startPage = switchToStartPage(this))
        startPage->notify("openOdfFiles&" + files.join('|'));
}

void ZDrovMainWindow::handleDelaySelectDlg()
{
    const QPointer<ZDrovMainWindow> alive(this);
    // The list is emptied before the loop. A request that gets parked again during its replay
    // lands in the new list, not in the one being walked, so the loop ends and that request waits
    // for the next call.
    for (const DeferredOpenRequest &request : std::exchange(d->pendingOpenRequests, {})) {
        // A parked operation, such as printing, brings its own settings and needs just the files.
        // A plain open is replayed on the terms stored with it, without a sub page.
        if (request.operation)
            request.operation(request.files);
        else
            notifyOpenFiles(request.files, request.strategy, nullptr, request.options, request.showFront, request.mode);
        if (!alive)
            return;
    }
}

// Gives the typed items when the processor has finished, otherwise no value. If a shown window is
// needed, the files still left are parked together with the operation, so that the replay repeats
// the caller's action instead of a plain open. A finished run may still give an empty list; it is
// traced and returned, and callers have to cope with it.
std::optional<TypedFileItems> ZDrovMainWindowPrivate::_preProcessFiles(const FileRequest &request,
                                                                       const FileOperation &operation)
{
    const ZTraceSpanScope span("drov.MainWindow.preProcessFiles");
    traceNumberAttr("ardo.open.file_count", request.files.size());
    FilePreProcessor processor(q, request);
    const FilePreProcessor::Result result = processor.run();
    if (result == FilePreProcessor::Result::NeedsShownWindow)
        parkOpenRequest({processor.remainder(), operation});
    if (result != FilePreProcessor::Result::Finished)
        return std::nullopt;
    if (processor.items().isEmpty())
        traceRecordError(ZTraceError::InvalidParameter, "empty files list");
    return processor.items();
}

void ZDrovMainWindowPrivate::parkOpenRequest(DeferredOpenRequest request)
{
    // Plain opens join into one, on the terms of the latest.
    for (int index = 0; !request.operation && index < pendingOpenRequests.size(); ++index) {
        if (!pendingOpenRequests.at(index).operation) {
            // The older files come first: if {a} waits and {b} arrives, one request {a, b}
            // remains, with the strategy, options and mode of {b}, at the end of the list. One
            // match is enough, since this join leaves a single plain request waiting.
            request.files = pendingOpenRequests.takeAt(index).files + request.files;
            break;
        }
    }
    pendingOpenRequests << request;
}

bool ZDrovMainWindowPrivate::confirmRemotePaths(const QStringList &files)
{
    // The dialog appears just for a list that isSafeRemotePathList() does not accept. Any result
    // other than Accepted counts as a refusal.
    if (isSafeRemotePathList(files) || _showRiskWarningDlg() == QDialog::Accepted)
        return true;
    traceSetAttrString("ardo.open.result", "cancelled");
    traceSetAttrString("ardo.open.cancel_reason", "user_rejected_remote_path_risk_warning");
    traceMarker("drov.open.cancelled");
    return false;
}

// Besides splitting the list, this already sends the ODF files to the start page, so the caller
// must go on with the returned list and not with its own.
QStringList ZDrovMainWindowPrivate::takeOdfFiles(const QStringList &files)
{
    // Without the conversion, ODF files stay in the list and are treated like the others.
    if (!ZDrovUtils::isSupportOdfConvert())
        return files;
    QStringList odfFiles;
    QStringList others;
    for (const QString &file : files)
        (ZFileFilter::instance()->isOdfExt(lowerSuffix(file)) ? odfFiles : others) << file;
    if (!odfFiles.isEmpty())
        q->OpenOdfFiles(odfFiles);
    return others;
}

void ZDrovMainWindowPrivate::showMainContainer()
{
    // Leaves the stack alone when the core view is in front already.
    if (rootStack && !q->isCurrentCoreView())
        rootStack->setCurrentWidget(coreView);
}
