/*
 * Handles files dropped on a main window, or on a document window that another process shows
 * inside it. Both ways reduce the drop to a list of paths, and then go by the header bar: a tabbed
 * window takes all files at once, while a standalone one sorts them into those already open and
 * those that need a window. Drops reported by a process carry a window ID, by which one main
 * window recognises itself as the host, and have their OFD and OPG files taken out first. Since
 * opening can show dialogs, windows are held by guarded pointers.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/core/fileutils.h"
#include "filetypes.h"
#include "mainwindow/dialogs/scopeddialog.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "util/widgets/zdrovmessagecontentdlg.h"
#include "zrt/zcmc.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

namespace {

using OpenMode = ZDrovMainWindow::OpenMode;
using WidgetType = ZDrovMainWindow::WidgetType;

constexpr int DropEntrance = 4;
constexpr char NoValidFile[] = "no_valid_file_in_drag";

QVariantMap dropOptions()
{
    return {{"openSource", "dragSource"}, {"fileOpenEntrance", DropEntrance}};
}

ZDrovPage::ProxyStrategy dropStrategy()
{
    // Without a shell, each file is activated as it opens; with one, just the last of them is.
    return ZDrovMainWindowPrivate::isShellless() ? ZDrovPage::ActivateEach : ZDrovPage::ActivateLast;
}

QStringList openablePaths(const QMimeData *data)
{
    QStringList paths;
    for (const QUrl &url : data->urls()) {
        // Looking at a network path could block.
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && (dozovov::isNetWorkPath(path) || !QFileInfo(path).isDir()))
            paths << path;
    }
    return paths;
}

// The first file decides for the whole list. Other suffixes, such as "ofd" or "png", give the
// invalid type.
WidgetType pageTypeOfFirst(const QStringList &files)
{
    const QString suffix = lowerSuffix(files.value(0));
    if (suffix == "pdf")
        return ZDrovPage::pageMarrel;
    for (const auto &[kind, type] :
         {std::pair(ZFileFilter::Writer, ZDrovPage::pageArdo), std::pair(ZFileFilter::Spreadsheet, ZDrovPage::pageCalq),
          std::pair(ZFileFilter::Presentation, ZDrovPage::pageSlyd)}) {
        if (isSuffixOf(kind, suffix))
            return type;
    }
    return ZDrovPage::invalidWidgetType;
}

OpenMode openModeOf(WidgetType pageType)
{
    static const QMap<WidgetType, OpenMode> modes{{ZDrovPage::pageArdo, OpenMode::Writer},
                                                  {ZDrovPage::pageSlyd, OpenMode::Presentation},
                                                  {ZDrovPage::pageCalq, OpenMode::Spreadsheet},
                                                  {ZDrovPage::pageMarrel, OpenMode::Pdf}};
    // A page type without an entry gives None, which leaves the mode open.
    return modes.value(pageType, OpenMode::None);
}

const ZDrovPage *hostOf(const ZDrovCentralArea *area, qint64 wid)
{
    for (ZDrovPage *page : area->pages()) {
        const auto *documentPage = qobject_cast<ZDrovArdoPage *>(page);
        // Zero is ruled out, or a drop without a window ID would match a page that has no window
        // yet.
        if (documentPage && wid != 0 && qint64(documentPage->containedWindow()) == wid)
            return page;
    }
    return nullptr;
}

// Removes the matching files from the list passed in and returns them. Both lists keep the order
// of the drop, and callers go on with what is left.
QStringList takeFiles(QStringList &files, const std::function<bool(const QString &suffix)> &matches)
{
    QStringList taken;
    QStringList rest;
    for (const QString &file : qAsConst(files))
        (matches(lowerSuffix(file)) ? taken : rest) << file;
    files = rest;
    return taken;
}

void openOfdFiles(ZDrovMainWindow *window, QStringList &files)
{
    const QStringList ofdFiles = takeFiles(files, [](const QString &suffix) {
        // A file whose suffix the filter does not support stays in the list and goes the way of
        // the other files.
        return (suffix == "ofd" || suffix == "opg") && ZFileFilter::instance()->isSupportExt(suffix);
    });
    if (ofdFiles.isEmpty())
        return;
    // The OFD window is preferred; failing that, a tabbed window is found or made, even if the
    // drop was on a standalone one.
    ZDrovMainWindow *target = drovApp->getOfdDrovMainWindow();
    if (!target)
        target = window->findOrCreateMainWindow(ZDrovHeaderBarBase::TabbedHeaderBar, false);
    target->notifyOpenFiles(ofdFiles, dropStrategy(), nullptr, {}, true, OpenMode::Ofd);
}

void refuseOfdFiles(const QPointer<ZDrovMainWindow> &window, QStringList &files)
{
    const std::pair<QString, QString> notices[]{
        {"ofd", ZDrovMainWindow::tr("It does not currently support opening OFD files.")},
        {"opg", ZDrovMainWindow::tr("It does not currently support opening OPG files.")}};
    for (const auto &notice : notices) {
        // The files are taken out before the window is looked at, so they leave the list even when
        // no notice can be shown. There is one notice for each suffix, not for each file: two OFD
        // files and one OPG file give two dialogs. The first dialog can outlive the window, hence
        // the check in each round.
        if (takeFiles(files, [&](const QString &suffix) { return suffix == notice.first; }).isEmpty() || !window)
            continue;
        const ScopedDialog dialog(new ZDrovMessageContentDlg(window, ZLiteContentDlg::WarningIcon));
        dialog->setTitle(ZDrovMainWindow::tr("Open tip"));
        dialog->setContent(notice.second);
        dialog->setOnlyButton();
        dialog->exec();
    }
}

} // namespace

void ZDrovMainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (d->hasDragOpenFile(this, event->mimeData()))
        event->acceptProposedAction();
}

void ZDrovMainWindow::dropEvent(QDropEvent *event)
{
    const ZTraceSpanScope span("drov.open.dragDrop", ZTraceKind::Operation, true);
    traceSetAttrString("ardo.open.entrance", "drag");
    traceSetAttrString("ardo.drag.surface", "host_window");
    // An event that is not accepted tells the source that the drop was refused.
    if (d->dragOpenFile(event->mimeData()))
        event->acceptProposedAction();
}

bool ZDrovMainWindowPrivate::hasDragOpenFile(const QWidget *widget, const QMimeData *data)
{
    // A disabled window, as behind a modal dialog, takes no drop. One openable path is enough,
    // even among folders.
    return data && drovApp && drovApp->isWindowEnabled(widget) && !openablePaths(data).isEmpty();
}

bool ZDrovMainWindowPrivate::dragOpenFile(const QMimeData *data)
{
    const ZTraceSpanScope span("drov.MainWindow.dragOpenFile");
    const auto refuse = [](const char *type, const char *message) {
        traceRecordError(type, message);
        return false;
    };
    if (!data || !data->hasUrls())
        return refuse(ZTraceError::InvalidParameter, "pMimeData has no urls");
    // Checked before the files are looked at, as nothing can be opened without the startup
    // information.
    if (!startup())
        return refuse(ZTraceError::Environment, drovApp ? "ZDrovStartupInfo is null" : "drovApp is null");
    traceNumberAttr("ardo.drag.url_count", data->urls().size());
    if (data->urls().isEmpty())
        return refuse(ZTraceError::InvalidParameter, NoValidFile);

    const QStringList files = openablePaths(data);
    traceNumberAttr("ardo.drag.file_count", files.size());
    if (files.isEmpty())
        traceRecordError("INVALID_STATE", NoValidFile);
    if (q->headerbarType() == ZDrovHeaderBarBase::StandaloneHeaderBar)
        openFilesOnStandaloneDrag(files, pageTypeOfFirst(files), dropOptions(), OpenMode::None, false);
    else
        q->notifyOpenFiles(files, dropStrategy(), nullptr, dropOptions(), true, OpenMode::None);
    return true;
}

void ZDrovMainWindowPrivate::on_processHost_DragFile(const QStringList &files, qint64 wid, const QString &traceparent)
{
    const ZTraceContextScope context(traceparent);
    const ZTraceSpanScope span("drov.MainWindow.recvDragFiles");
    if (!drovApp)
        return traceRecordError(ZTraceError::Environment, "drovApp is null");
    if (files.isEmpty())
        return traceRecordError(ZTraceError::InvalidParameter, "fileList is empty");
    // Every main window hears of the drop: only the one that hosts the document window answers, and it does so
    // before the files handled apart (OFD, OPG) are opened or refused, so that they open and are refused once.
    const ZDrovPage *host = hostOf(centralArea, wid);
    if (!host)
        return traceRecordError(ZTraceError::InvalidParameter, "page not found");
    // Read now, because the dialogs below can run events in which the page is deleted.
    const WidgetType type = host->type();

    // This object belongs to the window and must not be touched once the window has gone, so the
    // pointer is tested before the first use of the members after the dialogs.
    const QPointer<ZDrovMainWindow> alive = q;
    QStringList remaining = files;
    if (zrt::zcmc::support("OfdComponent"))
        openOfdFiles(q, remaining);
    else
        refuseOfdFiles(q, remaining);
    if (!alive || remaining.isEmpty())
        return;

    if (q->headerbarType() == ZDrovHeaderBarBase::StandaloneHeaderBar)
        openFilesOnStandaloneDrag(remaining, type, dropOptions(), openModeOf(type), true);
    else
        q->notifyOpenFiles(remaining, dropStrategy(), nullptr, dropOptions(), true, openModeOf(type));
}

// Splits the files into three groups and opens them in turn: those already open, those that share
// the name of an open spreadsheet, and the rest, one by one. With sameTypeOnly, a file of another
// type than the given one is not put into a new standalone window when there is no shell.
void ZDrovMainWindowPrivate::openFilesOnStandaloneDrag(const QStringList &files, WidgetType type,
                                                       const QVariantMap &options, OpenMode mode, bool sameTypeOnly)
{
    // Opening may show a dialog, behind which the window can close.
    const QPointer<ZDrovMainWindow> window = q;
    const auto openIn = [](ZDrovMainWindow *target, const QStringList &some, const QVariantMap &with, OpenMode as) {
        if (target && !some.isEmpty())
            target->notifyOpenFiles(some, dropStrategy(), nullptr, with, true, as);
    };

    QStringList opened;
    QStringList sameName;
    QStringList rest;
    // Both searches use this object, so they come before the first opening. After that, just local
    // values and the guarded window are used, as this object may be gone.
    q->findOpenStateFiles(files, opened, rest);
    if (type == ZDrovPage::pageCalq)
        findOpenSameNameFiles(std::exchange(rest, {}), sameName, rest);
    openIn(window, opened, options, mode);
    openIn(window, sameName, {}, mode);

    // The window is tested in each round, so the remaining files are dropped as soon as it closes.
    while (window && !rest.isEmpty()) {
        // Files are taken from the end: a, b and c open as c, b and a.
        const QStringList file{rest.takeLast()};
        const WidgetType fileType = pageTypeOfFirst(file);
        // For a drop of x.docx on a hosted spreadsheet, the types differ, so this window gets the
        // file with no mode, and it is not opened as a spreadsheet. A drop of y.xlsx there
        // matches, and gets a standalone window with the mode of the host.
        if (isShellless() && (sameTypeOnly ? fileType != type : !ZDrovPage::isMatchMode(fileType)))
            openIn(window, file, options, OpenMode::None);
        else
            openIn(window->findOrCreateMainWindow(ZDrovHeaderBarBase::StandaloneHeaderBar, true), file, options, mode);
    }
}
