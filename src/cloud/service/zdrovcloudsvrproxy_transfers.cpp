/*
 * Sends file transfers, cloud disk requests and page requests to the cloud module, and tells the
 * user how the page requests fare. Most operations fill a record and leave the rest to the module.
 * The version history and the share page are watched: awaitFilePage notes the call's id, and
 * either onFilePageShown or the time limit takes it out again, so one of them settles the page.
 * One shared toast shows the waiting and the failure. The last two slots react when a share dialog
 * or a web file is ready and remove the loading mask.
 */
#include "zdrovcloudsvrproxy_p.h"

#include "app/zdrovapplication.h"
#include "cloud/collab/zdrovardocloudwidgets.h"
#include "cloud/files/cooperationstats.h"
#include "cloud/service/cloudcalldeadline.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitetoastwidget.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "util/remote/remotefeatures.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QUrl>

using cloudproxy::utf8;

namespace {

// How long a toast that hides by itself stays visible; the waiting sign turns the hiding off.
constexpr int ToastStayMs = 5000;
constexpr int ToastTop = 110;
// A well service answers at once: only a wait longer than this shows its sign.
constexpr int WaitSignMs = 1000;

/// The one toast that tells, on the current main window, how what was asked of the cloud module is getting on.
QPointer<ZLiteToastWidget> &pageToast()
{
    // The toast is a child of a main window and dies with it. The QPointer then becomes null, so
    // the next message creates a new toast instead of touching a deleted one.
    static QPointer<ZLiteToastWidget> toast;
    return toast;
}

void showPageToast(ZLiteToastWidget::MessageType type, const QString &text, bool staying)
{
    QPointer<ZLiteToastWidget> &toast = pageToast();
    ZDrovMainWindow *window = cloudproxy::currentMainWindow();
    if (!window)
        return;
    // A toast that belongs to another main window cannot be reused. Deleting it sets the QPointer
    // to null, which makes the branch below create one for the current window.
    if (toast && toast->parentWidget() != window)
        delete toast;
    if (!toast) {
        toast = new ZLiteToastWidget(window, Qt::Tool);
        toast->setShowStayDuration(ToastStayMs);
    }
    // The same widget serves both kinds of message, so type, icon, text and hiding are set anew
    // each time. A failure shown after a waiting sign simply takes its place.
    toast->setMessageType(type);
    toast->setIconType(type);
    toast->setDefaultText(text);
    toast->setAutoHide(!staying);
    toast->show(window, Qt::AlignTop | Qt::AlignHCenter);
    // A Qt::Tool widget is a window of its own, so its place is given in screen coordinates. In a
    // window 1200 wide, a toast 300 wide starts at 600 - 150 = 450 from the left edge. Its width
    // is read after the text is set and the toast shown, so that the centring fits the new text.
    toast->move(window->mapToGlobal(QPoint(window->width() / 2 - toast->width() / 2, ZLiteStyle::scaled(ToastTop))));
    toast->setFollowAnchor(false);
}

/// Tells the user that what was asked of the cloud module did not come.
void showFailureToast(const QString &text)
{
    showPageToast(ZLiteToastWidget::ErrorMessage, text, false);
}

/// Shows, until the answer comes or the limit ends the wait, that the cloud module is being waited for.
void showWaitSign(const QString &text)
{
    showPageToast(ZLiteToastWidget::InformationMessage, text, true);
}

void closeWaitSign()
{
    QPointer<ZLiteToastWidget> &toast = pageToast();
    // The message type tells the waiting sign from a failure. A failure that has replaced the sign
    // must stay readable, so it is not closed here.
    if (toast && toast->isVisible() && toast->messageType() == ZLiteToastWidget::InformationMessage)
        toast->close();
}

} // namespace

// Moving files between the computer and the cloud, and the cloud disk: each operation is one named call whose work,
// progress window and reply belong to the cloud module.

void ZDrovCloudSvrProxy::downloadCloudFiles(const QStringList &fileIds, const QString &downloadPath,
                                            const QString &historyId, QObject *receiver, const QString &slotName)
{
    ardo::lumo::DownloadCloudFilesArg record;
    // The ids go as a list in one record, so several files make one call with one answer.
    record.fileIdList = cloudproxy::utf8List(fileIds);
    record.downloadPath = utf8(downloadPath);
    record.historyId = utf8(historyId);
    namedCall("downloadCloudFiles", record, receiver, slotName);
}

void ZDrovCloudSvrProxy::downloadDir(const QString &groupId, const QStringList &fileIds, const QString &downloadPath,
                                     QObject *receiver, const QString &slotName)
{
    ardo::lumo::DownloadDirArg record;
    record.groupId = utf8(groupId);
    record.fileIdList = cloudproxy::utf8List(fileIds);
    record.downloadPath = utf8(downloadPath);
    namedCall("downloadDir", record, receiver, slotName);
}

void ZDrovCloudSvrProxy::downloadFileFromCloud(const QString &fileId, const QString &groupId,
                                               const QString &displayName, const QString &historyId,
                                               const QString &roamingId, bool openFile, QObject *receiver,
                                               const QString &slotName)
{
    ardo::lumo::DownloadCloudFileArg record;
    record.fileid = utf8(fileId);
    record.groupid = utf8(groupId);
    record.displayName = utf8(displayName);
    record.historyid = utf8(historyId);
    record.roamingid = utf8(roamingId);
    // The process id is written as decimal text because that is what the record's field takes.
    record.pid = std::to_string(QCoreApplication::applicationPid());
    // The extra parameters are a map of texts, so the flag is spelled out as "true" or "false".
    record.extraParam["openFile"] = openFile ? "true" : "false";
    namedCall("downloadFileFromCloud", record, receiver, slotName);
}

void ZDrovCloudSvrProxy::folderUpload(const QString &groupId, const QString &parentId, const QString &folderPath,
                                      QObject *receiver, const QString &slotName, const QString &)
{
    ardo::lumo::UploadFolderToCloudArg record;
    record.groupId = utf8(groupId);
    record.parentId = utf8(parentId);
    record.folderPath = utf8(folderPath);
    // The last parameter has no name and is not sent. The return type is void, so the caller
    // learns of the outcome through its slot alone.
    namedCall("folderUpload", record, receiver, slotName);
}

QString ZDrovCloudSvrProxy::uploadFileToCloud(const QString &filePath, QObject *receiver, const QString &slotName,
                                              const QString &source, const QString &appointTaskId, bool force,
                                              bool roamingUpload)
{
    ardo::lumo::UploadFileArg record;
    record.filePath = utf8(filePath);
    record.source = utf8(source);
    record.appointTadkId = utf8(appointTaskId);
    record.force = force;
    record.roamingUpload = roamingUpload;
    // The version and the test flag are fixed here; callers of this method cannot choose them.
    record.fileVersion = "0";
    record.testUpload = false;
    return namedCall("uploadFileToCloud", record, receiver, slotName);
}

void ZDrovCloudSvrProxy::showHistoryVersion(QString fileId, const QString &groupId, const QString &fileName,
                                            const QString &entrance, int, const QString &filePath)
{
    ardo::lumo::ShowHistoryVersionArg record;
    record.fileId = utf8(fileId);
    record.groupId = utf8(groupId);
    record.fileName = utf8(fileName);
    record.extraParam["entrance"] = utf8(entrance);
    record.extraParam["curProcessName"] = utf8(QCoreApplication::applicationName());
    // The key is left out when there is no path, so the receiving side can tell a missing path
    // from an empty one.
    if (!filePath.isEmpty())
        record.extraParam["filePath"] = utf8(filePath);
    // The deadline is stamped before the call is sent, while awaitFilePage starts its own limit
    // after the call has returned. This order keeps the message to the user from coming before the
    // deadline.
    record.extraParam[cloudanswer::DeadlineKey] = cloudanswer::deadlineFromNow();
    awaitFilePage(namedCall("showHistoryVersion", record, this, "onFilePageShown"),
                  tr("Opening the versions of the file..."), tr("The versions of the file cannot be shown now."));
}

void ZDrovCloudSvrProxy::showFileShareDlg(const ardo::lumo::ShowFileShareDlgArg &record)
{
    ardo::lumo::ShowFileShareDlgArg request = record;
    // The caller's record is const, so a copy is changed. Its extra parameters are kept, and a
    // deadline already among them is replaced.
    std::map<std::string, std::string> extra = request.extraParam;
    extra[cloudanswer::DeadlineKey] = cloudanswer::deadlineFromNow();
    // In Thrift's generated code the setter of an optional field also marks the field as present,
    // which a plain assignment does not do.
    request.__set_extraParam(extra);
    awaitFilePage(namedCall("showFileShareDlg", request, this, "onFilePageShown"),
                  tr("Opening the share page of the file..."), tr("The share page of the file cannot be shown now."));
}

// The call carries its deadline, so that a service that takes it up after the user was told leaves it undone.
void ZDrovCloudSvrProxy::awaitFilePage(const QString &callId, const QString &waiting, const QString &failure)
{
    // Without an id no answer could be matched to the request, so no wait is begun.
    if (callId.isEmpty())
        return;
    // The presence of the id is the whole state of a wait: whoever removes the entry settles the
    // page. The entry is made after the call has returned, so the answer has to arrive later; one
    // delivered inside the call would find no entry and be ignored.
    m_awaitedPages.insert(callId, failure);
    // The delay spares the user a flicker. An answer after 300 ms removes the entry and no sign
    // appears; one after 1500 ms finds the sign up for half a second. With this object as context,
    // neither timer fires once the object is gone.
    QTimer::singleShot(WaitSignMs, this, [this, callId, waiting] {
        if (m_awaitedPages.contains(callId))
            showWaitSign(waiting);
    });
    // Precise: the user is told no sooner than the call's deadline, after which the service leaves it undone.
    QTimer::singleShot(cloudanswer::LimitMs, Qt::PreciseTimer, this, [this, callId] {
        // An answer that came in time has already removed the entry, and then there is nothing
        // left to report.
        const auto found = m_awaitedPages.find(callId);
        if (found == m_awaitedPages.end())
            return;
        // The text is copied first, because the iterator is no longer valid after the erase.
        const QString failure = found.value();
        m_awaitedPages.erase(found);
        // The entry is gone by now, so if the cancelled call still reports something,
        // onFilePageShown ignores it and the user sees one message, not two.
        cancelCall(callId);
        ZxLoggerLite::writeWarning(cloudproxy::LogTag,
                                   QString("the cloud service did not answer the call %1 in time").arg(callId));
        showFailureToast(cloudanswer::noAnswerText() + QStringLiteral(". ") + failure);
    });
}

void ZDrovCloudSvrProxy::onFilePageShown(bool ok, const QString &id, const ardo::lumo::ZRpcResponse &response)
{
    const auto found = m_awaitedPages.find(id);
    // The call is unknown or was already given up by the limit. The user has been told of the
    // failure then, so a late page must not open.
    if (found == m_awaitedPages.end())
        return;
    const QString failure = found.value();
    m_awaitedPages.erase(found);
    if (!ok) {
        // The failure uses the same toast as the waiting sign and so replaces it; no separate
        // closing is needed, even while other pages are awaited.
        showFailureToast(failure);
        return;
    }
    // The sign is shared by the awaited pages. With two calls open, the first success leaves it up
    // and the second closes it.
    if (m_awaitedPages.isEmpty())
        closeWaitSign();
    // The service names the page when the desktop has no web browser to show it in.
    const auto address = response.values.find("address");
    // A success without an address leaves nothing to open here.
    if (address != response.values.end() && !address->second.empty())
        openFilePageInTab(QString::fromStdString(address->second), failure);
}

void ZDrovCloudSvrProxy::openFilePageInTab(const QString &address, const QString &failure)
{
    ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    const QUrl url(address, QUrl::StrictMode);
    if (!area || !url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || !area->addBrowserPage(address, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, QString()))
        showFailureToast(failure);
}

void ZDrovCloudSvrProxy::openCloudDisk(const QString &fileId, const QString &groupId, const QString &openFrom,
                                       const std::map<std::string, std::string> &extraParam)
{
    ardo::lumo::OpenCloudDiskArg record;
    record.fileId = utf8(fileId);
    record.groupId = utf8(groupId);
    record.openFrom = utf8(openFrom);
    // These parameters come as standard strings already, so they are copied without conversion and
    // the caller must supply them in UTF-8.
    record.extraParam = extraParam;
    namedCall("openCloudDisk", record, nullptr, QString());
}

void ZDrovCloudSvrProxy::openVirtualCloudDisk(const QString &userId, const QString &fileId, const QString &cloudPath,
                                              const QString &entryTag, bool createWhenNoExists)
{
    ardo::lumo::OpenVirtualCloudDiskArg record;
    record.userId = utf8(userId);
    record.fileId = utf8(fileId);
    record.cloudPath = utf8(cloudPath);
    // The flag is passed on for the cloud module to act on; nothing is created here.
    record.createWhenNoExists = createWhenNoExists;
    // The shell entry that asked: the tab's pane, its menu or the clean-up of cloud space.
    record.entryIdentifier = utf8(entryTag);
    namedCall("openVirtualCloudDisk", record, nullptr, QString());
}

void ZDrovCloudSvrProxy::showSecretFolderUnlockDlg(const QString &behavior, QObject *, const QString &)
{
    // The user type is read from the settings at each call, and an absent one goes into the report
    // as an empty text.
    const QString userType = zrt::ZArdoCloudSafeSettings().value("usertype", QString()).toString();
    const QJsonObject collectInfo{{"type", "cloudfiles_secretfolder"}, {"usertype", userType}, {"behavior", behavior}};
    ardo::lumo::ShowSecretFolderUnlockDlgArg record;
    // The extra parameters hold texts only, so the nested object is flattened into JSON text:
    // {"collectInfo":{"type":...,"usertype":...,"behavior":...}}. The receiver and the slot of
    // this method have no names and are not used, so the caller gets no answer.
    record.extraParam["handleSource"] = utf8(JsonHelper::convertQJsonToString({{"collectInfo", collectInfo}}));
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : this;
    cloud->namedCall("showSecretFolderUnlockDlg", record, nullptr, QString());
}

void ZDrovCloudSvrProxy::deleteCloudFile(const QString &roamingId, const QString &appName, bool flag, QObject *receiver,
                                         const QString &slotName)
{
    // asyncCall takes its arguments as a list without names, so their order is part of the
    // interface: the roaming id, the application and then the flag as text.
    asyncCall("delRoamingfile", {roamingId, appName, flag ? "true" : "false"}, receiver, slotName);
}

void ZDrovCloudSvrProxy::showFileDownloadProgress(QObject *receiver)
{
    // The argument is a bare text instead of a record. The upload variant calls the same method
    // and differs in this word alone.
    asynCallEx("showFileProgress", QString("download"), receiver, QString());
}

void ZDrovCloudSvrProxy::showFileUploadProgress(QObject *receiver)
{
    asynCallEx("showFileProgress", QString("upload"), receiver, QString());
}

void ZDrovCloudSvrProxy::openNewVirtualCloudDisk(const QString &argument)
{
    // Both conditions are needed: the feature has to be supported, and there must be an argument
    // to start the program with.
    if (!zrt::zcmc::support("PrivateCloudDisk") || argument.isEmpty())
        return;
    // The argument goes as one element of a list rather than as part of a joined command line.
    zrt::zsafe::ZProcess::StartDetach(os::programPath(os::Program::CloudDisk), {argument}, QString());
}

void ZDrovCloudSvrProxy::addRoamingFileRecord(const QString &filePath, const QString &fileId, const QString &groupId,
                                              const QString &parentId, const QString &appType, const QString &operation,
                                              const QString &status, QObject *receiver, QString slot)
{
    // The record describes the file by its path and its ids together. Neither is checked, so an
    // empty one is sent as an empty text.
    ardo::lumo::AddRoamingRecordArg record;
    record.filePath = utf8(filePath);
    record.fileId = utf8(fileId);
    record.groupId = utf8(groupId);
    record.parentId = utf8(parentId);
    // The cloud module keeps the documents of the OFD application with the writer's.
    record.appType = appType == QLatin1String("ofd") ? "ardo" : utf8(appType);
    record.operation = utf8(operation);
    record.status = utf8(status);
    namedCall("addRoamingFileRecord", record, receiver, slot);
}

void ZDrovCloudSvrProxy::batchUploadFileListToAnyExistedPath(const QString &groupId, const QString &parentId,
                                                             const QStringList &fileList, const QString &fileId,
                                                             bool showFinishedDetail, QObject *receiver,
                                                             const QString &slot, const QString &)
{
    ardo::lumo::BatchUploadFilesToCloudArg record;
    record.groupId = utf8(groupId);
    record.parentId = utf8(parentId);
    // The whole list goes in one call, and the files are not checked for existence here. The
    // unnamed last parameter is not sent.
    record.fileList = cloudproxy::utf8List(fileList);
    record.fileId = utf8(fileId);
    record.showFinishedDetail = showFinishedDetail;
    namedCall("batchUploadFileListToAnyExistedPath", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::cancelSyncTask(const QString &taskId, QObject *receiver, const QString &slot)
{
    // The id returned is that of the cancelling call, not that of the task being cancelled.
    return asyncCall("cancelTask", {taskId}, receiver, slot);
}

QString ZDrovCloudSvrProxy::changeContentSearchStatus(bool status, QObject *receiver, const QString &slot)
{
    ardo::lumo::ChangeContentSearchStatusArg record;
    // The record takes a number, so on becomes 1 and off becomes 0.
    record.status = status ? 1 : 0;
    return namedCall("changeContentSearchStatus", record, receiver, slot);
}

void ZDrovCloudSvrProxy::slot_shareDlgReady(const QMap<QString, QString> &info)
{
    ZDrovMainWindow *window = cloudproxy::currentMainWindow();
    // The mask belongs to a window and is managed by the cloud widgets. Without either, the method
    // ends here, and neither the report nor the signal below happens.
    if (!window || !m_cloudWidgets)
        return;
    ZxLoggerLite::writeInfo(cloudproxy::LogTag,
                            QString("SACPrload shareDlgReady:%1").arg(QDateTime::currentMSecsSinceEpoch()));
    m_cloudWidgets->closeToggleModeLoadingMask(window, ZDrovArdoCloudWidgets::CloudDocBrowserPage, QString(), true);
    // The finish is reported before the signal goes out, so whatever listeners do in direct
    // response runs after the report. A missing file id reads as an empty text in both.
    reportLocalToCloudFinish(info.value("fileId"), "finish", QString(), true, true);
    emit sigCooperationStatusChanged(info.value("fileId"));
}

void ZDrovCloudSvrProxy::slot_webFileReady(const QMap<QString, QString> &info)
{
    // With the second version of sharing outside the V7 cloud mode, a ready web file is only one
    // step: it is recorded and the loading mask stays up. In that case slot_shareDlgReady closes
    // the mask. In all other cases the web file itself ends the wait, and the mask is closed
    // below.
    if (isSupportShareAndCooperationV2() && !cloudproxy::isV7CloudMode()) {
        recordLocalToCloudStep(info.value("fileId"), "webfileready");
        return;
    }
    ZDrovMainWindow *window = cloudproxy::currentMainWindow();
    if (window && m_cloudWidgets)
        m_cloudWidgets->closeToggleModeLoadingMask(window, ZDrovArdoCloudWidgets::CloudDocBrowserPage, QString(), true);
}
