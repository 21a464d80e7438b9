#include "zdrovwindowloadingwidget.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "loadinghelpers.h"
#include "util/settings/log.h"
#include "zdrovringsprogressbar.h"
#include "zrt/dirs.h"
#include "zrt/zprocess.h"

#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <optional>

namespace {

// The other device's error for a file above the largest size that it transfers.
const QString OversizeErrorCode = QStringLiteral("exceed_size");
const QString ExceedSpaceErrorCode = QStringLiteral("exceed_space");
constexpr int DialogWidth = 428;
constexpr int DialogHeight = 200;

void log(const char *function, const QString &message)
{
    writeLogInfo(message, QStringLiteral("ZDrovWindowLoadingWidget::") + function);
}

bool isRelayKey(const QString &key)
{
    return key.compare("workarea_relay", Qt::CaseInsensitive) == 0;
}

bool answerTaken(const char *function, bool ok, const ardo::lumo::LumoIpcResult &result)
{
    if (ok && result.state == 0) {
        log(function, "succeeded");
        return true;
    }
    log(function, QString("bOk:%1 result.state:%2").arg(int(ok)).arg(result.state));
    return false;
}

/// The file identity that every payload's data starts with.
bool hasFileIdentity(const QJsonObject &data)
{
    return jsonHasDouble(data, "ftype") && jsonHasString(data, "fid") && jsonHasString(data, "uuid");
}

/// The payload's command and data, with the file identity; false when one is missing.
bool readPayload(const QJsonObject &payload, QString &command, QJsonObject &data)
{
    if (!jsonHasString(payload, "cmd") || !jsonHasObject(payload, "data"))
        return false;
    command = payload.value("cmd").toString();
    data = payload.value("data").toObject();
    return hasFileIdentity(data);
}

/// A dialog of the page, which the page deletes with itself should it go while the dialog runs.
ZLiteContentDlg *relayDialog(QWidget *parent, const QString &title, const QString &content, bool framed)
{
    auto *dialog = new ZLiteContentDlg(parent, ZLiteContentDlg::WarningIcon);
    if (framed)
        dialog->setFrameSize(ZLiteStyle::dpiScaledSize(DialogWidth, DialogHeight));
    dialog->setTitle(title);
    dialog->setContent(content);
    return dialog;
}

/// Shows \a dialog with \a confirmText and "cancel" as its buttons and tells whether the user confirmed; empty when
/// the page or the dialog went while it was shown, and then neither may be touched.
std::optional<bool> askRelay(const QPointer<ZDrovWindowLoadingWidget> &alive, ZLiteContentDlg *dialog,
                             const QString &confirmText)
{
    dialog->setButtonText(ZLiteContentDlg::ConfirmButton, confirmText);
    dialog->setButtonVisible(ZLiteContentDlg::AlternativeButton, false);
    dialog->setButtonText(ZLiteContentDlg::CancelButton, ZDrovWindowLoadingWidget::tr("cancel"));
    const QPointer<ZLiteContentDlg> shown(dialog);
    const int result = dialog->exec();
    if (!alive || !shown)
        return std::nullopt;
    return result == QDialog::Accepted;
}

} // namespace

LoadingInfo *ZDrovWindowLoadingWidget::relayedRecord()
{
    LoadingInfo *info = record(m_relayId);
    return info && info->state == LoadingInfo::Relay ? info : nullptr;
}

bool ZDrovWindowLoadingWidget::isFromRelayPeer(const QJsonObject &envelope) const
{
    // The user's own other device, as the document page named it.
    const QVariantMap relay = m_mapInfo.value(m_relayId).extra;
    const auto matches = [&](const char *member, const char *parameter) {
        const QString expected = relay.value(parameter).toString();
        return expected.isEmpty() || envelope.value(member).toString() == expected;
    };
    return matches("user_id", "userId") && matches("device_id", "deviceId");
}

bool ZDrovWindowLoadingWidget::onFileLabelMessageNotice(const QString &text)
{
    constexpr char function[] = "onFileLabelMessageNotice";
    if (!isRelayKey(m_fileKey))
        return false;
    log(function, text);

    const QJsonObject envelope = parseJsonObject(text, function);
    for (const char *member : {"app_id", "user_id", "device_id", "cmd", "data"}) {
        if (!jsonHasString(envelope, member)) {
            log(function, "notice read json error");
            return false;
        }
    }
    QString data = envelope.value("data").toString();
    if (envelope.value("cmd").toString().contains("upload_file"))
        data = QString::fromUtf8(QByteArray::fromBase64(data.toUtf8()));
    const QJsonObject payload = parseJsonObject(data, function);
    QString command;
    QJsonObject fileData;
    if (!readPayload(payload, command, fileData)) {
        log(function, "notice.data read json error");
        return false;
    }

    const auto found = m_mapInfo.find(m_relayId);
    if (found == m_mapInfo.end()) {
        log(function, "m_mapInfo.find == constEnd");
        return false;
    }
    if (found->cloudInfo.fileId.compare(fileData.value("fid").toString(), Qt::CaseInsensitive) != 0) {
        log(function, "noFind fileId");
        return false;
    }
    if (!isFromRelayPeer(envelope)) {
        log(function, "notice of another sender");
        return false;
    }
    // A relay that has ended, by a download or by the user, takes no further notice.
    if (found->state != LoadingInfo::Relay)
        return true;
    return actOnRelayNotice(payload, *found);
}

bool ZDrovWindowLoadingWidget::actOnRelayNotice(const QJsonObject &payload, LoadingInfo &info)
{
    constexpr char function[] = "onFileLabelMessageNotice";
    const QString command = payload.value("cmd").toString();
    const QJsonObject data = payload.value("data").toObject();
    const auto is = [&](const char *name) { return command.compare(name, Qt::CaseInsensitive) == 0; };
    const auto readError = [&] {
        log(function, QString("%1:read json error").arg(command));
        return false;
    };

    if (command.contains("upload_file")) {
        if (m_relayTimedOut)
            return true;
        stopRelayTimer();
    }
    if (is("upload_file_begin"))
        return true;
    if (is("upload_file_update")) {
        if (!jsonHasString(data, "fname") || !jsonHasDouble(data, "progress"))
            return readError();
        if (!m_cloudProBar) {
            log(function, "m_cloudProBar is null");
            return false;
        }
        const int progress = int(std::trunc(data.value("progress").toDouble()));
        if (info.state == LoadingInfo::Relay && m_relayId == m_currentId && m_cloudProBar->progress() < progress)
            m_cloudProBar->setProgress(progress);
        return true;
    }
    if (is("upload_file_success")) {
        if (downloadRelayed())
            dozovov::postEvent("workspace_ralaydoc_ralaysuccess", {{"docstate", "unsaved"}});
        return true;
    }
    if (is("upload_file_fail")) {
        if (!jsonHasString(data, "fname") || !jsonHasString(data, "error"))
            return readError();
        const QString error = data.value("error").toString();
        log(function, QString("%1:%2").arg(command, error));
        showUploadFailure(error);
        return true;
    }
    if (is("push_file_status")) {
        if (m_relayTimedOut)
            return true;
        stopRelayTimer();
        softBussRelayDocument(payload, info.extra);
        return true;
    }
    if (is("relay_file_respond") || is("close_file_respond")) {
        if (m_relayTimedOut)
            return true;
        stopRelayTimer();
        if (!jsonHasDouble(data, "result"))
            return readError();
        return relayRespond(command, data, is("close_file_respond"));
    }
    return true;
}

bool ZDrovWindowLoadingWidget::relayRespond(const QString &, const QJsonObject &data, bool closing)
{
    const bool succeeded = data.value("result").toDouble() == 1;
    if (!succeeded) {
        postRelayFailed("other");
        showRelayAbnormalDialog();
    } else if (!closing) {
        // The other device saves and uploads; its upload notices follow.
        restartRelayTimer();
    } else if (downloadRelayed()) {
        dozovov::postEvent("workspace_ralaydoc_ralaysuccess", {{"docstate", "saved"}});
    }
    return true;
}

bool ZDrovWindowLoadingWidget::softBussRelayDocument(const QJsonObject &payload, const QVariantMap &relayParams)
{
    constexpr char function[] = "softBussRelayDocument";
    QString command;
    QJsonObject data;
    // The positions, the page and the edit flag describe the document over there, and change nothing here.
    if (!readPayload(payload, command, data) || !jsonHasDouble(data, "status")) {
        log(function, "relay document read json error");
        return false;
    }
    Q_UNUSED(relayParams)
    const double status = data.value("status").toDouble();
    if (status == 1) {
        log(function, "relay status saved");
        sendRelayRequest("close_file");
        restartRelayTimer();
    } else if (status == 2) {
        log(function, "relay status unsaved");
        dozovov::postEvent("workspace_ralaydoc_saveremindershow");
        showRelaySaveReminder();
    } else {
        log(function, QString("relay status error %1").arg(status, 0, 'g'));
        postRelayFailed("other");
        showRelayAbnormalDialog();
    }
    return true;
}

void ZDrovWindowLoadingWidget::sendRelayRequest(const QString &action)
{
    const QVariantMap relay = m_mapInfo.value(m_relayId).extra;
    const char *answer = action == "close_file" ? "onSoftBussCloseDocument" : "onSoftBussRelayDocument";
    ZDrovWorkAreaManagerProxy::instance()->relayDocumentStatus(action, relay, this, answer, QJsonObject());
}

void ZDrovWindowLoadingWidget::restartRelayTimer()
{
    if (m_relayTimer)
        m_relayTimer->start();
}

void ZDrovWindowLoadingWidget::stopRelayTimer()
{
    if (m_relayTimer)
        m_relayTimer->stop();
}

bool ZDrovWindowLoadingWidget::downloadRelayed()
{
    stopRelayTimer();
    return startDownloadCloudFile(m_relayId);
}

void ZDrovWindowLoadingWidget::showRelaySaveReminder()
{
    const QPointer<ZDrovWindowLoadingWidget> alive(this);
    ZLiteContentDlg *dialog = relayDialog(
        this, tr("Whether to save the document?"),
        tr("The document has unsaved content on other devices,Do you want to continue loading after saving?"), true);
    dialog->setButtonText(ZLiteContentDlg::ConfirmButton, tr("save"));
    dialog->setButtonText(ZLiteContentDlg::AlternativeButton, tr("not save"));
    dialog->setButtonText(ZLiteContentDlg::CancelButton, tr("cancel"));
    const QPointer<ZLiteContentDlg> shown(dialog);
    dialog->exec();
    if (!alive || !shown)
        return;
    QString answer;
    switch (dialog->gainDoneBtnType()) {
    case ZLiteContentDlg::ConfirmButton:
        sendRelayRequest("relay_file");
        restartRelayTimer();
        answer = "save";
        break;
    case ZLiteContentDlg::AlternativeButton:
        sendRelayRequest("close_file");
        restartRelayTimer();
        answer = "donot_save";
        break;
    default:
        stopRelayTimer();
        closeSubPageOf(m_relayId);
        answer = "cancel";
        break;
    }
    dozovov::postEvent("workspace_ralaydoc_savereminderclick", {{"button", answer}});
    delete dialog;
}

void ZDrovWindowLoadingWidget::onLabelRelayTimeout()
{
    if (!relayedRecord())
        return;
    postRelayFailed("norespond");
    log("onLabelRelayTimeout", "timeout");
    m_relayTimedOut = true;
    showRelayAbnormalDialog();
}

void ZDrovWindowLoadingWidget::showRelayAbnormalDialog()
{
    dozovov::postEvent("workspace_ralaydoc_abnormalshow");
    const QPointer<ZDrovWindowLoadingWidget> alive(this);
    ZLiteContentDlg *dialog =
        relayDialog(this, tr("Failed to get device document progress"),
                    tr("The latest document content of the device cannot be obtained,Do you want to "
                       "load the latest document version?"),
                    true);
    const std::optional<bool> load = askRelay(alive, dialog, tr("ok"));
    if (!load)
        return;
    if (*load)
        downloadRelayed();
    else
        closeSubPageOf(m_relayId);
    dozovov::postEvent("workspace_ralaydoc_abnormalclick", {{"button", *load ? "yes" : "no"}});
    delete dialog;
}

void ZDrovWindowLoadingWidget::showUploadFailure(const QString &errorCode)
{
    const QPointer<ZDrovWindowLoadingWidget> alive(this);
    if (errorCode.compare(OversizeErrorCode, Qt::CaseInsensitive) == 0) {
        postRelayFailed("oversize");
        postRelayOversizeShow("2gb");
        ZLiteContentDlg *dialog = relayDialog(this, tr("get document failed"),
                                              tr("file size exceeds transfer limit,unsupported transfer file"), false);
        dialog->setButtonText(ZLiteContentDlg::ConfirmButton, tr("ok"));
        dialog->setOnlyButton(ZLiteContentDlg::ConfirmButton);
        const QPointer<ZLiteContentDlg> shown(dialog);
        dialog->exec();
        if (!alive || !shown)
            return;
        closeSubPageOf(m_relayId);
        delete dialog;
        return;
    }
    if (errorCode.compare(ExceedSpaceErrorCode, Qt::CaseInsensitive) == 0) {
        postRelayFailed("oversize");
        dozovov::postEvent("workspace_ralaydoc_overspacelimitshow");
        ZLiteContentDlg *dialog = relayDialog(this, tr("Ardo cloud space is full"),
                                              tr("Your Ardo cloud space is full,unsupported transfer file"), false);
        const std::optional<bool> manage = askRelay(alive, dialog, tr("manager cloud space"));
        if (!manage)
            return;
        if (*manage)
            openCloudSpaceManager();
        dozovov::postEvent("workspace_ralaydoc_overspacelimitclick", {{"button", *manage ? "space_manage" : "no"}});
        closeSubPageOf(m_relayId);
        delete dialog;
        return;
    }
    postRelayFailed("other");
    showRelayAbnormalDialog();
}

void ZDrovWindowLoadingWidget::openCloudSpaceManager()
{
    const ZDomainMgr *domains = drovApp ? drovApp->getDomainMgr() : nullptr;
    if (!domains)
        return;
    const QString address =
        domains->getDomainUrl("personalact") + "/cloud-act/manage_space?source=label_sync&component=public_label_sync";
    const QJsonObject page{{"url", address}, {"toolbar", false}};
    const QString link =
        "plugin://pageBrowser?" + QString::fromLatin1(JsonHelper::convertQJsonToString(page).toUtf8().toBase64());
    zrt::zsafe::ZProcess::StartDetach(zrt::dirs::launchExePath(), {"/drovane", link, "/:showtofront"}, QString());
}

bool ZDrovWindowLoadingWidget::onSoftBussQueryDocumentStatus(bool ok, const QString &,
                                                             const ardo::lumo::LumoIpcResult &result)
{
    return answerTaken("onSoftBussQueryDocumentStatus", ok, result);
}

bool ZDrovWindowLoadingWidget::onSoftBussRelayDocument(bool ok, const QString &,
                                                       const ardo::lumo::LumoIpcResult &result)
{
    return answerTaken("onSoftBussRelayDocument", ok, result);
}

bool ZDrovWindowLoadingWidget::onSoftBussCloseDocument(bool ok, const QString &,
                                                       const ardo::lumo::LumoIpcResult &result)
{
    return answerTaken("onSoftBussCloseDocument", ok, result);
}

void ZDrovWindowLoadingWidget::postRelayFailed(const QString &reason)
{
    dozovov::postEvent("workspace_ralaydoc_failed", {{"reason", reason}});
}

void ZDrovWindowLoadingWidget::postRelayOversizeShow(const QString &type)
{
    dozovov::postEvent("workspace_ralaydoc_oversizeshow", {{"type", type}});
}
