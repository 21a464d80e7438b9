/*
 * Runs printing, PDF export and other extended commands on pages of the main window. Print
 * requests become typed records, which printRecords() hands out one by one, with a monitor
 * watching them if the window is to close afterwards. Exports and extended commands run on a page
 * here or start an independent process, as needsOtherProcess() decides. The flag exportingPdf
 * spans an export, from notifyExportPdfFile() to exportPdfFinished(), and the follow-up commands
 * of an export all go through notifyHandleExtendedFunc().
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "componentprocess.h"
#include "dozovov/core/zxloggerlite.h"
#include "filetypes.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "zbatchoptwaitfinshmonitor.h"

void ZDrovMainWindow::notifyPrintFiles(const QStringList &files, bool closeWhenDone)
{
    FileRequest request;
    request.files = files;
    // Parked with the files if the window has to be shown first, and called by
    // handleDelaySelectDlg() with those still left. Capturing this works because the request lies
    // in the window's own list, and the replay stops once the window is gone.
    const auto later = [this, closeWhenDone](const QStringList &parked) { notifyPrintFiles(parked, closeWhenDone); };
    // Without a value nothing is printed, and the window does not close on this call either.
    if (const auto items = d->_preProcessFiles(request, later))
        d->printRecords(*items, closeWhenDone, true);
}

// The type is given, so the files skip the preprocessor and cannot be parked.
void ZDrovMainWindow::notifyPrintFiles(const QStringList &files, WidgetType type, bool closeWhenDone)
{
    TypedFileItems items;
    for (const QString &file : files)
        items.append({type, file, {}});
    d->printRecords(items, closeWhenDone, false);
}

void ZDrovMainWindowPrivate::printRecords(const TypedFileItems &items, bool closeWhenDone, bool watchExtendedFunc)
{
    const QPointer<ZDrovMainWindow> alive(q);
    auto *monitor = closeWhenDone ? new ZBatchOptWaitFinshMonitor(watchExtendedFunc) : nullptr;
    // Queued, because the report can come from a page's destructor, and that from the window's.
    if (monitor)
        connect(monitor, &ZBatchOptWaitFinshMonitor::finished, q, &QWidget::close, Qt::QueuedConnection);
    for (const TypedFileItem &item : items) {
        // Printing one file may destroy the window. The remaining records are then skipped, but
        // the monitor is still started.
        if (alive)
            _printFiles({item.file}, item.type, monitor);
    }
    // Only now may the monitor report: a page can answer while the loop still hands out files. When no file could
    // be printed, nothing would ever report, and the window that was to close after printing closes at once.
    if (monitor)
        monitor->start();
}

// A file that gets no page is not watched either, so the monitor does not wait for it.
bool ZDrovMainWindowPrivate::_printFiles(const QStringList &files, ZDrovMainWindow::WidgetType type,
                                         ZBatchOptWaitFinshMonitor *monitor)
{
    ZDrovPage *page = files.isEmpty() ? nullptr : ensurePage(type);
    if (!page)
        return false;
    // Watching has to begin before printFiles(), since the page may answer during that call.
    if (monitor)
        monitor->watch(page, files);
    centralArea->setCurrentPage(page);
    page->printFiles(files);
    return true;
}

void ZDrovMainWindow::notifyExportPdfFile(const QString &file, WidgetType type, ProxyStrategy strategy,
                                          const QVariantMap &options)
{
    // Set before the export starts, because a page that finishes at once may call
    // exportPdfFinished() during the call; setting the flag afterwards would leave it up.
    d->exportingPdf = true;
    if (needsOtherProcess(type)) {
        // An empty name becomes an empty list, so the other process gets no argument instead of an
        // empty one.
        runIndependentProcess(pluginWidgetType2IndependentAppType(type), "/extcmd=exportpdf",
                              file.isEmpty() ? QStringList() : QStringList{file});
    } else {
        d->_exportPdfFile(file, type, strategy, options);
    }
    d->showMainContainer();
}

void ZDrovMainWindowPrivate::_exportPdfFile(const QString &file, ZDrovMainWindow::WidgetType type,
                                            ZDrovPage::ProxyStrategy strategy, const QVariantMap &options)
{
    ZDrovPage *page = file.isEmpty() ? nullptr : ensurePage(type);
    if (!page)
        return;
    centralArea->setCurrentPage(page);
    // The last argument is true just when this window is the application's current main window;
    // without drovApp it is false.
    page->ExportPdfFile(file, {}, strategy, nullptr, options, drovApp && drovApp->currentDrovMainWindow() == q);
}

void ZDrovMainWindow::exportPdfFinished(const QString &from)
{
    d->exportingPdf = false;
    ZxLoggerLite::writeInfo("ZDrovMainWindow", QStringLiteral("exportPdfFinished %1").arg(from));
    // The flag is cleared whoever reports, but the signal without arguments goes out for this
    // sender alone.
    if (from == "ardooffice")
        emit exportPdfFinished();
}

void ZDrovMainWindow::notifyHandleExtendedFunc(const QStringList &commands, OpenMode mode)
{
    static const QMap<OpenMode, WidgetType> types{{OpenMode::Writer, ZDrovPage::pageArdo},
                                                  {OpenMode::Presentation, ZDrovPage::pageSlyd},
                                                  {OpenMode::Spreadsheet, ZDrovPage::pageCalq},
                                                  {OpenMode::Pdf, ZDrovPage::pageMarrel}};
    // Modes outside the table are ignored, and the check also guarantees that first() below has an
    // entry to read.
    if (commands.isEmpty() || !types.contains(mode))
        return;
    // This command overrides the mode: even with OpenMode::Writer it goes to pageMarrel. The mode
    // must still be one from the table.
    const bool editsPdf = commands.first().compare("RURURIVTextEdit", Qt::CaseInsensitive) == 0;
    const WidgetType type = editsPdf ? ZDrovPage::pageMarrel : types[mode];
    if (needsOtherProcess(type)) {
        // The first command becomes the switch and the second, if there is one, the file argument.
        // mid(1, 1) gives an empty list for a single command.
        runIndependentProcess(pluginWidgetType2IndependentAppType(type), "/extcmd=" + commands.first(),
                              commands.mid(1, 1));
    } else if (ZDrovPage *page = d->ensurePage(type)) {
        d->centralArea->setCurrentPage(page);
        page->handleExtendedFunc(commands);
    }
}

// This and the following methods share one layout: the command, then the id, then the action for
// the page. The Pdf mode leads them to pageMarrel.
void ZDrovMainWindow::cancelExportPdf(const QString &id)
{
    notifyHandleExtendedFunc({"exportpdf", id, "cancelexportpdf"}, OpenMode::Pdf);
}

void ZDrovMainWindow::feedbackExportPdf(const QString &id)
{
    notifyHandleExtendedFunc({"exportpdf", id, "feedbackexportpdf"}, OpenMode::Pdf);
}

void ZDrovMainWindow::retryExportPdf(const QString &id)
{
    notifyHandleExtendedFunc({"exportpdf", id, "retryexportpdf"}, OpenMode::Pdf);
}

void ZDrovMainWindow::saveFileToCloudExportPdf(const QString &id)
{
    notifyHandleExtendedFunc({"savePDFFileToCloud", id, "saveFileToCloudExportPdf"}, OpenMode::Pdf);
}

void ZDrovMainWindow::shareFileExportPdf(const QString &id)
{
    notifyHandleExtendedFunc({"sharePDFFile", id, "shareFileExportPdf"}, OpenMode::Pdf);
}

void ZDrovMainWindow::setExportDocId(const QString &from, const QString &file, int docId)
{
    // The commands are strings, so the number travels as decimal text: 42 becomes "42".
    notifyHandleExtendedFunc({"exportpdf", from, "setDocId", file, QString::number(docId)}, OpenMode::Pdf);
}

bool ZDrovMainWindow::getIsExportPdfFile() const
{
    return d->exportingPdf;
}

void ZDrovMainWindow::setIsExportPdfFile(bool exporting)
{
    d->exportingPdf = exporting;
}
