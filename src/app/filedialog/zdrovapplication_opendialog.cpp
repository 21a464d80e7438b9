/*
 * Runs the dialogs in which the user picks files to open, and passes the choice on. Each run
 * builds a map of texts, prepares a FileDialogRun with it, blocks in a modal call and then reads
 * further results from the same run object. The full Open dialog acts through OpenDialogOutcome,
 * the plainer one notifies its window directly, and the selection dialog only returns paths. The
 * last folder is remembered in a static variable per function and, for the full dialog, possibly
 * in the settings. Folders reported by the two opening dialogs go to the recent records through
 * _addLastFolder.
 */
#include "app/zdrovapplication_p.h"

#include "cloud/recent/zdrovrecentfileproxy.h"
#include "cloud/recent/zlastrecordmgr.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/zfilefilter.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "filedialogrun.h"
#include "filterrows.h"
#include "mainwindow/zdrovmainwindow.h"
#include "opendialogarguments.h"
#include "opendialogoutcome.h"
#include "startup/core/zdrovstartup.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/zcmc.h"

#include <QFileInfo>

using zrt::zcmc::support;

namespace {

// Written by showOpenFileDialog and also read by showSelectFileDialog, so the folder of the one
// can become the start of the other.
constexpr char LastOpenDirKey[] = "Application Settings/lastOpenDir";
// Serves both as the number of folder records fetched and as the size at which one must go before
// another is added.
constexpr int MaxLastFolders = 40;

bool isDialogOptionOn(const char *name)
{
    return zrt::zcmc::boolValue("FileDialogEx", name);
}

QString missingFileTitle()
{
    // The title setting chooses between the two PDF titles and has no effect unless
    // PdfOpenFileDialog is supported.
    if (!support("PdfOpenFileDialog"))
        return ZDrovApplication::tr("Ardo");
    return support("ZDrovNotFoundFileDlgTitle") ? ZDrovApplication::tr("Ardo PDF Professional")
                                                : ZDrovApplication::tr("Ardo PDF Standalone");
}

FileDialogRun::TextMap plainOpenArguments(const QVariantMap &options)
{
    auto arguments = FileDialogRun::copyOptions(options, {
                                                             {"IsCloudCmdTag", "isCloudCmdTag", "0"},
                                                             {"IsShowRecentTab", "showRecentTab", "1"},
                                                             {"IsShowCloudTab", "showCloudTab", "1"},
                                                             {"IsBrowserVirtualPath", "browserVirtualPath", "0"},
                                                         });
    // Inserting a map replaces equal keys, so callers change these defaults by inserting their own
    // values later, as selectionArguments does with the title.
    arguments.insert({{"Title", ZDrovApplication::tr("open")},
                      {"DefaultExt", "*"},
                      {"AppName", QCoreApplication::applicationName()},
                      {"AllowMultiSel", "1"}});
    return arguments;
}

QList<filterrows::Row> selectableRows(const QStringList &keys)
{
    using filterrows::Kind;
    // The keys are the names that callers of showSelectFileDialog pass in. The entries added below
    // exist only while their feature is on.
    QHash<QString, filterrows::Row> table = {
        {"ardo", Kind::Writer},       {"calq", Kind::Spreadsheet},
        {"slyd", Kind::Presentation}, {"sWebPage", Kind::SingleWebPage},
        {"webPage", Kind::WebPage},   {"plainText", Kind::Text},
        {"pdf", Kind::Pdf},           {"ebook", Kind::Ebook},
        {"rtf", Kind::Rtf},           {"xml", Kind::Xml},
        {"dif", Kind::Dif},           {"dataSrc", Kind::DataSources},
        {"query", Kind::Queries},     {"access", Kind::Access},
        {"all", Kind::All},
    };
    if (isDialogOptionOn("selectImageFiles"))
        table.insert("image", Kind::Image);
    if (support("OfdComponent"))
        table.insert({{"ofd", Kind::Ofd}, {"opg", Kind::Opg}});
    if (support("OpenFdf"))
        table.insert("fdf", Kind::Fdf);

    QList<filterrows::Row> rows;
    // No keys means the four named here. A key that is not in the table adds a default-constructed
    // row, so there are as many rows as keys.
    for (const QString &key : keys.isEmpty() ? QStringList{"ardo", "calq", "slyd", "pdf"} : keys)
        rows << table.value(key);
    return rows;
}

FileDialogRun::TextMap selectionPlaces(const QVariantMap &options, const QStringList &keys)
{
    auto arguments =
        FileDialogRun::copyOptions(options, {
                                                {"IsSupportCloudState", "IsSupportCloudState", "0"},
                                                {"DownloadCloudFileBeforeOpen", "DownloadCloudFileBeforeOpen", "0"},
                                                {"BusinessFrom", "BusinessFrom", ""},
                                            });
    if (isDialogOptionOn("ThirdCloud")) {
        // The value of showThirdCloud is also handed in for the Google and Dropbox tabs, so one
        // option can govern all three.
        const QString shown = options.value("showThirdCloud", "0").toString();
        arguments.insert(
            FileDialogRun::copyOptions(options, {
                                                    {"IsShowThirdCloud", "showThirdCloud", shown},
                                                    {"IsShowGoogleCloudTab", "IsShowGoogleCloudTab", shown},
                                                    {"IsShowDropboxCloudTab", "IsShowDropboxCloudTab", shown},
                                                }));
    }
    if (isDialogOptionOn("customFileDialog")) {
        arguments.insert(FileDialogRun::copyOptions(
            options, {
                         {"IsShowShareFolderTab", "IsShowShareFolderTab", "1"},
                         {"ExcludeCloudFilesForRecentTab", "ExcludeCloudFilesForRecentTab", "1"},
                         {"FilteRecentFilesByNormalFilter", "FilteRecentFilesByNormalFilter", "0"},
                     }));
        // Counts the caller's own keys, not the default four: with none, or with two or more, the
        // argument is absent.
        if (keys.size() == 1)
            arguments.insert("CurrentPageType", keys.first());
    }
    if (ZDcInfoCDetail::isFirebasePlatform())
        arguments.insert("InfoColFrom", options["InfoColFrom"].toString());
    return arguments;
}

FileDialogRun::TextMap selectionArguments(const QVariantMap &options, const QStringList &keys)
{
    using namespace filterrows;
    const QList<Row> rows = selectableRows(keys);
    const Row first = support("UseFileDescribeTextFilter") ? normalFiles(rows) : combined(rows);
    // A single row is covered by the first one alone. With the four default rows the filter gets
    // five: the joint row, then each row by itself.
    const QString filter = filterText(rows.size() > 1 ? QList<Row>{first} + rows : QList<Row>{first});

    auto arguments = plainOpenArguments(options);
    arguments.insert(selectionPlaces(options, keys));
    arguments.insert({{"Filter", filter},
                      {"Filters", filter},
                      {"selectedFilter", Row(ZDrovApplication::tr("Normal Files"), first.patterns).label()},
                      {"returnFilePath", "1"}});
    // Runs after the defaults so that the caller's text wins. An absent option gives an empty text
    // and changes nothing, while "0" for AllowMultiSel is not empty and takes effect.
    for (const char *key : {"Title", "AllowMultiSel"}) {
        if (const QString given = options[key].toString(); !given.isEmpty())
            arguments.insert(key, given);
    }
    return arguments;
}

} // namespace

void ZDrovApplication::showOpenFileDialog(QWidget *parent, const QVariantMap &options)
{
    FileDialogRun dialog;
    if (!dialog)
        return;
    // The modal call below processes events, during which the window can be destroyed; the pointer
    // then turns null instead of dangling.
    const QPointer<ZDrovMainWindow> window = findRelativeDrovMainWindow(parent);

    static QString lastFolder;
    // When true, the folder is read from the settings on each call and written back at the end, so
    // it outlasts the process. Otherwise only the static variable keeps it.
    const bool storesFolder = !support("OpenLastDirUseSetting");
    if (storesFolder)
        lastFolder = ZDrovSettings().value(LastOpenDirKey).toString();
    auto arguments = openDialogArguments(options);
    arguments.insert("InitialDir", FileDialogRun::initialFolder(options, lastFolder));
    dialog.prepare(arguments);
    dialog.installHandlers(missingFileTitle());

    // The flag has to span the modal call exactly. It is cleared before anything else, so none of
    // the returns below can leave it set.
    startupInfo()->jsapiNotRespond(true);
    const QStringList paths = dialog.execModal(window, true);
    startupInfo()->jsapiNotRespond(false);

    // Comes before the returns, so the folder is recorded even when the dialog ends in a help link
    // or a remote file.
    d->_addLastFolder(dialog.result("LastFolder"));
    const OpenDialogOutcome outcome(dialog, paths, window, options, arguments["BusinessFrom"]);
    if (outcome.openHelpLink())
        return;
    // Does not end the sequence, unlike the steps before and after it: the paths are still handled
    // below.
    outcome.launchOnlineDriveFiles();
    // The source is set before openRemote or openLocal hands the files on. With the option off,
    // the loop gets an empty list.
    for (const QString &path : isDialogOptionOn("fileSourceRecord") ? paths : QStringList())
        setOpenFileSource(path, options["from"].toString());
    if (outcome.openRemote())
        return;

    ZDrovArdoSubPage *ofdOpener = options["IsOpenByOfd"].toBool() ? d->_getCurrentSubPage() : nullptr;
    // An ID of 0 only skips the publishing; the tab is still passed to openLocal as the opener.
    if (ofdOpener && ofdOpener->getID() != 0)
        getLastRecordMgr()->publishCloudSettingsRecord(QString::number(ofdOpener->getID()));
    outcome.openLocal(ofdOpener);

    if (paths.isEmpty())
        return;
    // The first of several files decides: "/a/b/c.ofd" gives "/a/b". A cancelled dialog or a
    // remote route has returned by now and leaves the remembered folder as it was.
    lastFolder = QFileInfo(paths.first()).path();
    if (storesFolder)
        ZDrovSettings().setValue(LastOpenDirKey, lastFolder);
}

void ZDrovApplicationPrivate::on_processHost_showOpenFileDialog(qint64 wid)
{
    ZDrovArdoPage *page = _getArdoPageByWid(wid);
    if (!page)
        return;
    const bool ofd = page->type() == ZDrovPage::pageOfd;
    const QString filter = ZFileFilter::instance()->getFileFilter(ofd ? ZFileFilter::Ofd : ZFileFilter::Office);
    QVariantMap options = {{"Filter", filter}, {"Filters", filter}};
    // Makes showOpenFileDialog pass the current tab as opener, and keeps the request from counting
    // as one from the start page.
    if (ofd)
        options.insert("IsOpenByOfd", true);
    q->showOpenFileDialog(page, options);
}

void ZDrovApplicationPrivate::_showOpenFileDialog(ZDrovMainWindow *mainWindow, const QVariantMap &options)
{
    const ZTraceSpanScope span("drov.open.dialog", ZTraceKind::Operation, true);
    traceSetAttrString("ardo.open.entrance", "open_dialog");
    traceNumberAttr("ardo.open.entrance_id", FileDialogEntrance);
    FileDialogRun dialog;
    if (!dialog) {
        traceRecordError(ZTraceError::Environment, "createInputBox returned null");
        return;
    }

    // Separate from the variable of the same name in showOpenFileDialog and not stored in the
    // settings, so this dialog remembers its own folder until the process ends.
    static QString lastFolder;
    auto arguments = plainOpenArguments(options);
    // "Index" counts from 1, so "2" selects the second row: for "A|*.a|B|*.b" that is B.
    arguments.insert({{"Filter", options["Filter"].toString()},
                      {"Filters", options["Filters"].toString()},
                      {"selectedFilter", options["SelectedFilter"].toString()},
                      {"InitialDir", FileDialogRun::initialFolder(options, lastFolder)},
                      {"Index", "2"},
                      {"BusinessFrom", "FD_Zdrovane_OpenFileDialog"}});
    // This plainer dialog leaves the shell-less mode, the missing-file prompt and the modal state alone.
    dialog.prepare(arguments, false);
    const QPointer<ZDrovMainWindow> window = mainWindow;
    const QStringList paths = dialog->exec(window, true);

    _addLastFolder(dialog.result("LastFolder"));
    // The window is tested first, since it may have closed during the dialog. The outcome gets
    // empty options and source because only its help link is used here.
    if (!window || OpenDialogOutcome(dialog, paths, window, {}, {}).openHelpLink())
        return;
    traceNumberAttr("ardo.open.file_count", paths.size());
    if (paths.isEmpty()) {
        traceSetAttrString("ardo.open.result", "cancelled");
        traceSetAttrString("ardo.open.cancel_reason", "file_dialog_closed_without_selection");
        ZTraceSpanScope("drov.open.cancelled", ZTraceKind::Operation, true).end();
        return;
    }
    // The parameters are the path marks alone, without the entrance number and source that
    // OpenDialogOutcome adds.
    window->notifyOpenFiles(paths, ZDrovPage::ActivateLast, nullptr, fileDialogMarks(paths), true,
                            ZDrovStartup::OpenMode::None);
    lastFolder = QFileInfo(paths.first()).path();
}

QStringList ZDrovApplication::showSelectFileDialog(QWidget *parent, const QVariantMap &options,
                                                   const QStringList &filterKeys, QString *cloudFileId)
{
    FileDialogRun dialog;
    if (!dialog)
        return {};

    auto arguments = selectionArguments(options, filterKeys);
    QString folder = options["initialDir"].toString();
    // A folder given by the caller wins. The stored one is read only with lastOpenDirRecord on;
    // otherwise the argument stays empty. This function never writes the key.
    if (folder.isEmpty() && isDialogOptionOn("lastOpenDirRecord"))
        folder = ZDrovSettings().value(LastOpenDirKey).toString();
    arguments.insert("InitialDir", folder);
    dialog.prepare(arguments);
    dialog.installHandlers("Ardo");

    const QStringList paths = dialog.execModal(findRelativeDrovMainWindow(parent), true);
    // The id is written only for an online form that was really chosen. In other cases the
    // caller's variable keeps its old value, so it should be initialized; null means the id is not
    // wanted.
    if (cloudFileId && dialog.pickedOnlineForm() && !paths.isEmpty())
        *cloudFileId = dialog.result("CloudFileId");
    return paths;
}

void ZDrovApplicationPrivate::_addLastFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    ZDrovRecentFileProxy *recent = q->recentFileProxy();
    // The text is a path, or a path and a name: "/x/y;Team" becomes a NamedFolder record for
    // "/x/y" shown as "Team", while "/x/y" alone becomes a LocalFolder. Further fields are
    // ignored.
    const QStringList fields = folder.split(';');
    const bool named = fields.size() > 1;
    QVariantMap record = {
        {recent->getRecordParamKey(RecordParamKey::FilePath), fields.first()},
        {recent->getRecordParamKey(RecordParamKey::Type),
         int(named ? RecordType::NamedFolder : RecordType::LocalFolder)},
        {recent->getRecordParamKey(RecordParamKey::Initiative), true},
    };
    if (named)
        record.insert(recent->getRecordParamKey(RecordParamKey::DisplayName), fields[1]);
    // An updated record does not lengthen the list, so the limit matters only for a new folder.
    if (recent->updateRecentRecord(record))
        return;

    const RecordInfoList folders = recent->recentRecords(RecordType::LastFolders, MaxLastFolders, false);
    // A full list makes room by dropping its last entry, unless that one is pinned. The folder being added has no
    // record to remove: the update above would have found it.
    if (folders.size() >= MaxLastFolders) {
        // With a pinned last entry the new folder is not recorded at all, even if earlier entries
        // are not pinned.
        if (folders.last().fixed)
            return;
        recent->removeRecentRecord(folders.last().filePath);
    }
    recent->addRecentRecord(record);
}
