/*
 * Turns the results of one finished file dialog into open actions: a help page, a started process,
 * a browser tab, a cloud download or a list of local files for a main window. The constructor
 * gathers one parameter map, from which both openFiles and cloudRequest start. The caller tries
 * openHelpLink first and stops if it returns true, then runs launchOnlineDriveFiles, and calls
 * openLocal only when openRemote has returned false. Results are read from the dialog on demand
 * through a stored reference, so the dialog must outlive this object.
 */
#include "opendialogoutcome.h"

#include "app/requests/openrequest.h"
#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zfilefilter.h"
#include "filedialogrun.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "util/account/cloudfolders.h"
#include "zrt/dirs.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QDataStream>
#include <QFileInfo>
#include <QJsonArray>

namespace {

// Used in two roles: as "from" inside the mark of a path, and as "csource" in a cloud request. The
// "from" at the top level of the parameters is the caller's source instead.
constexpr char DialogSource[] = "zdrovfiledlg";

QString suffixOf(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

} // namespace

// Keyed by the path's own case: two files whose names differ only in case are two documents here.
QVariantMap fileDialogMarks(const QStringList &paths)
{
    QByteArray mark;
    QDataStream stream(&mark, QIODevice::WriteOnly);
    // The map is serialized once and the same bytes are stored under each path, so a reader has to
    // unpack them with QDataStream as a QVariantMap.
    stream << QVariantMap{{"from", DialogSource}};
    QVariantMap marks;
    for (const QString &path : paths)
        marks.insert(os::pathKey(path), mark);
    return marks;
}

OpenDialogOutcome::OpenDialogOutcome(const FileDialogRun &dialog, const QStringList &paths, ZDrovMainWindow *window,
                                     const QVariantMap &options, const QString &source)
    : m_dialog(dialog)
    , m_paths(paths)
    , m_window(window)
    , m_cloudFileId(dialog.result("CloudFileId"))
    , m_withMedia(options["showAudioVideoFilter"].toBool())
    , m_parameters(fileDialogMarks(paths))
{
    // The source only has to contain one of the words, in this exact case: "main_hotkey" counts,
    // "StartPage" does not. A request from an OFD document never counts.
    m_fromStartPage =
        !options["IsOpenByOfd"].toBool()
        && (source.contains("startpage") || source.contains("hotkey") || source.contains("cloudfilemgrarea"));
    // These names share the map with the path marks, so a receiver finds marks by path and common
    // values by name in one place.
    m_parameters.insert("fileOpenEntrance", FileDialogEntrance);
    m_parameters.insert("from", source);
    if (m_fromStartPage)
        m_parameters.insert("fromStartPage", true);
    if (options["triggerAi"].toBool())
        m_parameters.insert("aiRunParmas", options["aiRunParmas"].toMap());
}

bool OpenDialogOutcome::openHelpLink() const
{
    const QString link = m_dialog.result("HelpLink");
    if (link.isEmpty() || !m_window)
        return false;
    // The link travels as if it were a file path, but with empty parameters: neither marks nor
    // source go along.
    m_window->notifyOpenFiles({link}, ZDrovPage::ActivateLast, nullptr, {}, true, ZDrovStartup::OpenMode::None);
    return true;
}

void OpenDialogOutcome::launchOnlineDriveFiles() const
{
    // An empty result splits into one empty name, whose suffix matches nothing. For
    // "a.ardoonline|b.docx" one process is started, for the first name.
    for (const QString &name : m_dialog.result("ArdoDriveOnlineFileNames").split('|')) {
        if (suffixOf(name) == "ardoonline") {
            zrt::zsafe::ZProcess::StartDetach(zrt::dirs::launchExePath(),
                                              {"/dedarudazir", "/ardodrive", "/open", "/onlinepath=" + name});
        }
    }
}

bool OpenDialogOutcome::openRemote() const
{
    // The first route that returns true ends the chain, so the order decides when several results
    // are set. A route returns true once it recognizes its case, even if it could open nothing,
    // which keeps the caller from treating the paths as local files too.
    return openOnlineAddress() || openOnlineForm() || openThirdPartyFile() || openOnlineDocument()
           || openBatchSelection() || openByDownloading();
}

bool OpenDialogOutcome::openOnlineAddress() const
{
    QString url = m_dialog.result("OpenOnlineFileUrl");
    if (url.isEmpty())
        return false;
    // With the id "42", "x/{fileid}/edit" becomes "x/42/edit".
    openWebPage(url.replace("{fileid}", m_cloudFileId));
    return true;
}

bool OpenDialogOutcome::openOnlineForm() const
{
    if (!m_dialog.pickedOnlineForm() || m_paths.isEmpty())
        return false;
    // The web form needs a window for the tab and an id for the address. Failing either, the file
    // is downloaded, with a plain cloudRequest that lacks the extra entries download adds.
    if (m_window && !m_cloudFileId.isEmpty())
        openWebPage(QString("%1/form-drive/%2").arg(domainUrlForKey("form"), m_cloudFileId));
    else
        drovApp->cloudFilesMgr()->downloadAndOpen(cloudRequest(m_cloudFileId, firstFileName()), nullptr);
    return true;
}

bool OpenDialogOutcome::openThirdPartyFile() const
{
    if (!m_dialog.flag("IsOpenFromThirdCloud"))
        return false;
    // Built from scratch, so this request carries neither the path marks nor the source.
    const QVariantMap request = {{"fileName", firstFileName()},
                                 {"fileId", m_cloudFileId},
                                 {"fileSize", m_dialog.result("ThirdCloudFileSize")},
                                 {"svrId", m_dialog.result("ThirdCloudSvrId")},
                                 {"cachePath", m_dialog.result("ThirdCloudCachePath")}};
    drovApp->cloudFilesMgr()->downloadAndOpen3rdCloud(request, nullptr);
    return true;
}

bool OpenDialogOutcome::openOnlineDocument() const
{
    if (!m_dialog.flag("IsOpenRecentOtlFile") && !m_dialog.flag("IsOpenRecentDbtFile")
        && !m_dialog.flag("IsOpenRecentKwFile"))
        return false;
    // An empty service address is passed on as it is, so that no bare "/p/42" is made of it.
    const QString service = domainUrlForKey("nimbra_api_spec");
    openWebPage(service.isEmpty() ? service : service + QString("/p/%1").arg(m_cloudFileId));
    return true;
}

bool OpenDialogOutcome::openBatchSelection() const
{
    // Without a cloud manager even the local part of the batch is left, and the next route gets
    // its turn.
    if (!m_dialog.flag("EnableBatchOpen") || !drovApp->cloudFilesMgr())
        return false;
    const QJsonObject batch = JsonHelper::convertStringToQJson(m_dialog.result("BatchOpenData"));

    QStringList paths;
    for (const QJsonValue file : batch["local"].toArray())
        paths << file["path"].toString();
    // An entry without a path gives a null text, which is dropped here so that it does not reach
    // the window as a file.
    paths.removeAll(QString());
    if (!paths.isEmpty())
        openFiles(m_window, paths);

    for (const QJsonValue file : batch["cloud"].toArray()) {
        if (!file.toObject().isEmpty())
            download(file["fileId"].toString(), file["fileName"].toString());
    }
    // The flag alone claims the outcome: true is returned even for two empty lists, and m_paths is
    // not opened in addition.
    return true;
}

bool OpenDialogOutcome::openByDownloading() const
{
    if (!m_dialog.flag("IsNeedOpenByCloudLoading"))
        return false;
    download(m_cloudFileId, firstFileName());
    return true;
}

void OpenDialogOutcome::openLocal(ZDrovSubPage *ofdOpener) const
{
    QStringList ofdFiles;
    QStringList rest;
    for (const QString &path : m_paths) {
        const QString suffix = suffixOf(path);
        // Both the suffix and the filter's support for it count. Given that and the component,
        // "a.ofd", "b.docx", "c.opg" split into a and c for the OFD window and b for the rest,
        // each list in its original order.
        const bool isOfd = (suffix == "ofd" || suffix == "opg") && ZFileFilter::instance()->isSupportExt(suffix);
        // Without an OFD component the main window offers what else can open the file.
        (isOfd && zrt::zcmc::support("OfdComponent") ? ofdFiles : rest) << path;
    }

    if (!ofdFiles.isEmpty()) {
        ZDrovMainWindow *ofdWindow = drovApp->getOfdDrovMainWindow();
        openFiles(ofdWindow ? ofdWindow : m_window.data(), ofdFiles, ofdOpener);
    }
    if (m_window && m_withMedia)
        openMediaFilesWithSystem(rest);
    openFiles(m_window, rest);
}

void OpenDialogOutcome::openFiles(ZDrovMainWindow *window, const QStringList &paths, ZDrovSubPage *opener) const
{
    // The window is an argument because OFD files may go to another one than m_window. The whole
    // parameter map goes along, including marks of paths that are not in this list.
    if (window)
        window->notifyOpenFiles(paths, defaultProxyStrategy(), opener, m_parameters, true,
                                ZDrovStartup::OpenMode::None);
}

void OpenDialogOutcome::openWebPage(const QString &url) const
{
    // A page is added only when the file has an id, even if the address does not contain it.
    if (m_window && m_window->centralArea() && !m_cloudFileId.isEmpty())
        m_window->centralArea()->addBrowserPage(url, false, ZDrovPage::pageBrowser);
}

QVariantMap OpenDialogOutcome::cloudRequest(const QString &fileId, const QString &fileName) const
{
    const QVariantMap extension = {{"from", "drovopenfiledlg-openfile"},
                                   {"startTime", QString::number(QDateTime::currentMSecsSinceEpoch())}};
    // Works on a copy, so the id and name of one batch file do not leak into the request for the
    // next.
    QVariantMap request = m_parameters;
    request.insert({{"fileid", fileId}, {"fileName", fileName}, {"csource", DialogSource}, {"extendParam", extension}});
    return request;
}

void OpenDialogOutcome::download(const QString &fileId, const QString &fileName) const
{
    QVariantMap request = cloudRequest(fileId, fileName);
    // Written with either value here, whereas m_parameters holds the key only when it is true.
    request.insert("fromStartPage", m_fromStartPage);
    request.insert("IgnoreWriteLastRecord", m_dialog.result("IgnoreWriteLastRecord"));
    drovApp->cloudFilesMgr()->downloadAndOpen(request, nullptr);
}

QString OpenDialogOutcome::firstFileName() const
{
    // value(0) gives an empty text for an empty list, so the name is then empty too.
    return QFileInfo(m_paths.value(0)).fileName();
}
