// Sending a document to another of the user's devices.

#include "zdrovardosubpage.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zsendmydevicedialog.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "mainwindow/zdrovmainwindow.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "tabbar/common/zdrovtabbar.h"
#include "util/account/cloudfolders.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QFileInfo>

namespace {

// The setting is read at the first call and kept for the life of the process, so changing it later
// has no effect until a restart. With nothing stored under the key, the feature flag decides.
bool isSendMyDeviceEnabled()
{
    static const bool enabled =
        zrt::ZArdoCloudSettings()
            .value("usercenter/devices/send_my_device_switch", zrt::zcmc::support("SendMyDeviceSwitch"))
            .toBool();
    return enabled;
}

// The search covers the whole string, so callers may pass a full path, as onActionSendMyDevice()
// does, or a bare file name.
bool looksLikePdf(const QString &name)
{
    return name.contains(".pdf") || name.contains(".PDF");
}

/// Has the cloud service open its panel for the file that it asked about.
void showCloudSendPanel(const QMap<QString, QString> &request)
{
    // The panel's position and origin go along in both cases. A file id wins over a path: with an
    // id, no path is sent. A request with neither an id nor an existing file ends here without a
    // call.
    QStringList keys{"posX", "posY", "posWidth", "posHeight", "component", "source"};
    if (!request.value("fileId").isEmpty())
        keys << "fileId"
             << "fileName"
             << "fileSize";
    else if (QFileInfo(request.value("filePath")).isFile())
        keys << "filePath";
    else
        return;

    ardo::lumo::LumoIpcArg call;
    call.method = "showSendMyDevicePanel";
    // A key that the request lacks is still sent, with an empty value, because QMap::value()
    // returns a default string.
    for (const QString &key : qAsConst(keys))
        call.argMap[key.toStdString()] = request.value(key).toStdString();
    if (ZDrovCloudSvrProxy *cloud = currentCloudService())
        cloud->asynCallEx("lumoIpcCall", QVariant::fromValue(call));
}

} // namespace

void ZDrovArdoSubPage::on_action_docTransfer()
{
    if (isSendMyDeviceEnabled())
        onActionSendMyDevice();
    else
        onActionDocTransfer();
}

void ZDrovArdoSubPage::onActionDocTransfer()
{
    activate();
    // Only a backup file on a pageMarrel page takes the export route, and that one is named by its
    // backup id rather than by its path. If it has no main window, nothing happens.
    if (!m_bBackupFile || pageType() != ZDrovPage::pageMarrel)
        docTransfer("tab_rightclick");
    else if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this))
        window->shareFileExportPdf(m_recoverFileId);
}

void ZDrovArdoSubPage::onActionSendMyDevice()
{
    ZDrovCloudSvrProxy *cloud = currentCloudService();
    if (!cloud)
        return;
    // Login is only started here and no continuation is passed to it, so the user chooses the
    // action again once logged in.
    if (!cloud->isLogined()) {
        cloud->login(ZDrovCloudSvrProxy::AdType::None, {}, {});
        return;
    }

    // A lambda rather than a stored bool, because the file id may arrive while the question is
    // open. The answer handler below asks again and gets the state of that moment.
    const auto isInCloud = [this] { return !m_cloudFileInfo.value("fileId").isEmpty(); };
    // Unsaved changes always lead to the question. Without them, a file id is enough, while a
    // local document must not be new and must exist on disk. For example, a clean document with no
    // id whose file was deleted needs saving.
    const bool needsSaving = m_bDirty || (!isInCloud() && (isNewCreate() || !QFileInfo::exists(m_strDocPath)));
    if (!needsSaving) {
        showSendMyDevicePanel();
        if (auto *panel = ZDrovCrossTerminalPanelProxy::instance())
            panel->hideCrossTerminalPanel();
    } else if (looksLikePdf(m_strDocPath)) {
        askProcessToSaveBeforeSending();
    } else {
        // The condition is checked again after the answer: a document that was never saved,
        // answered with "No save", still has neither an id nor a file, so there is nothing to
        // send.
        askToSaveBeforeSending(QFileInfo(m_strDocPath).fileName(), [this, isInCloud] {
            if (isInCloud() || QFileInfo::exists(m_strDocPath))
                showSendMyDevicePanel();
        });
    }
}

void ZDrovArdoSubPage::showSaveDlgBySendMyDevice(const TextMap &args)
{
    if (!drovApp)
        return;
    const QString path = args.value("filePath");
    const QString name = path.isEmpty() ? args.value("fileName") : QFileInfo(path).fileName();
    if (looksLikePdf(name))
        askProcessToSaveBeforeSending();
    else
        askToSaveBeforeSending(name, [args] { showCloudSendPanel(args); });
}

void ZDrovArdoSubPage::askProcessToSaveBeforeSending()
{
    // The answer can come after the tab was destroyed, hence the guarded pointer. Only "x" and
    // "cancel" stop the sending; another action goes on to the panel.
    const auto onAnswer = [self = QPointer(this)](const TextMap &answer) {
        const QString action = answer.value("Action");
        if (self && action != "x" && action != "cancel")
            self->showSendMyDevicePanel();
    };
    zlumodlgCall("onDrovSendMyDeviceActive", {{"filePath", m_strDocPath}}, onAnswer);
}

// Returns as soon as the dialog is up, so whatever depends on the answer belongs in send. Confirm
// saves and then sends, the alternative button sends without saving, and cancel does neither.
void ZDrovArdoSubPage::askToSaveBeforeSending(const QString &fileName, const std::function<void()> &send)
{
    auto *dialog = new ZSendMyDeviceDialog(ZDrovApplication::findRelativeDrovMainWindow(this));
    // Passing this as the context drops the connection when the tab is destroyed, so the handler
    // cannot run on a dead tab.
    connect(dialog, &ZSendMyDeviceDialog::closeDlg, this, [this, send](int answer) {
        if (answer == ZLiteContentDlg::CancelButton)
            return;
        if (answer == ZLiteContentDlg::ConfirmButton)
            docSave();
        send();
    });
    // Nobody keeps the pointer after show() returns, so the dialog has to delete itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(tr("whether to save the document?"));
    dialog->setContent(tr("whether to save changes to %1").arg('"' + fileName + '"'));
    dialog->setButtonText(ZLiteContentDlg::ConfirmButton, tr("Save(&S)"));
    dialog->setButtonText(ZLiteContentDlg::AlternativeButton, tr("No save(&N)"));
    dialog->setButtonText(ZLiteContentDlg::CancelButton, tr("Cancel"));
    dialog->setModal(true);
    dialog->show();
}

void ZDrovArdoSubPage::showSendMyDevicePanel()
{
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    // Without a cloud service, a main window or a tab bar, the request is dropped silently.
    if (currentCloudService() && window && window->tabBar()) {
        window->tabBar()->showSendMyDevicePanel("drovtab_menu", m_cloudFileInfo.value("fileId"),
                                                QFileInfo(m_strDocPath).fileName(), m_strDocPath,
                                                m_cloudFileInfo.value("fileSize"));
    }
}
