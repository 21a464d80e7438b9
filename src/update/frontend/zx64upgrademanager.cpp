#include "zx64upgrademanager.h"

#include "update/helper/processstart.h"
#include "util/system/zrtlitetrust.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/app/zxuseragentutil.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "dozovov/widgets/zliteprogressbar.h"
#include "os/paths.h"
#include "zdownload/zdownloadmgr.h"
#include "zdownload/zdownloadparams.h"
#include "zdownload/zdownloadtask.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QThreadPool>

namespace {

/// Where the package of each architecture comes from and goes to.
struct UpgradePackage
{
    const char *configName;
    const char *installer;
};

constexpr UpgradePackage X64Package{"UpgradeX64Ardo", "/x64upgrade/install64"};
constexpr UpgradePackage X86Package{"UpgradeX86Ardo", "/x86upgrade/install32"};

const UpgradePackage &package()
{
    return ZX64UpgradeManager::isNativeX64System() ? X64Package : X86Package;
}

// The results that the dialogs' buttons give.
enum DialogResult {
    ClosedResult = 0,
    AcceptResult = 1,
    CancelDownloadResult = 2,
    NotNowResult = 3,
    CancelRetryResult = 4,
};

// The download library's urgency and kind of a download that the user waits for.
constexpr int DownloadPriority = 2;
constexpr int DownloadOperation = 2;
constexpr char CacheControl[] = "max-age=900";
constexpr char Caller[] = "cooperation_Downloader";

constexpr char ClickEvent[] = "zdrovane_abnormalpage_upgradeclick";
constexpr char ShowEvent[] = "zdrovane_abnormalpage_upgradeshow";

int percentOf(qint64 total, qint64 received)
{
    if (total <= 0 || received < 0)
        return 0;
    return qMin(100, int(double(received) / double(total) * 100.0));
}

ZDcFields eventFields(const QString &name, const QString &value, const QString &page, const QString &source)
{
    return {{name, value}, {"version", zrt::info::version()}, {"page", page}, {"source", source}};
}

// Posting works from any thread.
void postEvent(const char *event, const ZDcFields &fields)
{
    if (ZDcInfoC *statistics = ZDcInfoC::instance())
        statistics->postGeneralEvent(event, fields);
}

} // namespace

ZX64UpgradeManager::ZX64UpgradeManager(QObject *parent)
    : QObject(parent)
{
}

ZX64UpgradeManager::~ZX64UpgradeManager()
{
    if (downloadTask) {
        disconnectTask();
        downloadTask->cancel();
    }
    delete downloadDialog.data();
}

bool ZX64UpgradeManager::isNativeX64System()
{
    static const bool x64 = QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64");
    return x64;
}

QString ZX64UpgradeManager::upgradeConfigName()
{
    return package().configName;
}

QString ZX64UpgradeManager::installerPath()
{
    const QString data = zrt::dirs::officeData();
    return data.isEmpty() ? QString() : QDir::toNativeSeparators(data + package().installer);
}

void ZX64UpgradeManager::popup()
{
    if (downloadDialog) {
        downloadDialog->show();
        return;
    }
    const QString path = installerPath();
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
    showDownloadDialog();
}

void ZX64UpgradeManager::showDownloadDialog()
{
    if (downloadDialog) {
        downloadDialog->show();
        return;
    }
    auto *dialog = new ZLiteContentDlg(nullptr, ZLiteContentDlg::NoIcon);
    downloadDialog = dialog;
    dialog->setTitle(tr("VersionUpgrade"));
    dialog->setContent(tr("Downloading latest Ardo. Please stay connected."));
    dialog->setModal(false);
    dialog->setCloseButtonResult(ClosedResult);
    dialog->setButtonText(ZLiteContentDlg::CancelButton, tr("Backend Download"));
    dialog->setButtonResult(ZLiteContentDlg::CancelButton, AcceptResult);
    dialog->setButtonText(ZLiteContentDlg::ConfirmButton, tr("Cancel"));
    dialog->setButtonResult(ZLiteContentDlg::ConfirmButton, CancelDownloadResult);
    dialog->setDefaultButton(ZLiteContentDlg::CancelButton);

    auto *bar = new ZLiteProgressBar(dialog);
    progressBar = bar;
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(true);
    bar->setFormat(QStringLiteral("%p%"));
    dialog->setCustomContentWidget(bar, -1, {});

    connect(dialog, &QDialog::accepted, dialog, &QWidget::hide);
    connect(dialog, &QDialog::accepted, this, [this] { postClickEvent("backloading"); });
    connect(dialog, &QDialog::accepted, this, &ZX64UpgradeManager::sigClickedBackDownload);
    connect(dialog, &QDialog::rejected, this, [this] { cancelAndClose("downloadingclose"); });
    connect(dialog, &QDialog::finished, this, [this](int result) {
        if (result == CancelDownloadResult)
            cancelAndClose("downloadingcancel");
    });
    dialog->show();
    postShowEvent("downloading");
    startDownload();
}

void ZX64UpgradeManager::startDownload()
{
    const QString url = zrt::zcmc::value(upgradeConfigName(), "server");
    const QString path = installerPath();
    ZDownloadMgr *manager = ZDownloadMgr::defaultInstance();
    if (!manager || url.isEmpty() || path.isEmpty()) {
        onDownloadFailed();
        return;
    }
    if (!downloadTask)
        downloadTask = new ZDownloadTask(this);
    connectTask();

    ZCoreApplication *application = ZCoreApplication::instance();
    ZDomainMgr *domains = application ? application->getDomainMgr() : nullptr;
    const QString referer = domains ? domains->getDomainUrl("home") : QString();
    // Only into a folder of the suite's own: a link in the place of one, which may lead to a folder of the user's, is
    // left as it is and named, and nothing is downloaded where it leads.
    const QString folder = QFileInfo(path).absolutePath();
    if (!os::isPrivateDir(folder) && !os::makePrivateDir(folder)) {
        onDownloadFailed();
        return;
    }

    ZDownloadParams params;
    params.setUrl(url)
        .setHeader("Referer", referer.toUtf8())
        .setHeader("Cache-Control", CacheControl)
        .setHeader("User-Agent", ZxUserAgentUtil::getUserAgent().toUtf8())
        .setSavePath(path)
        .setPriority(DownloadPriority)
        .setOperation(DownloadOperation)
        .setEnableSSL(true)
        .setCaller(Caller);
    downloadTask->attach(manager->createTask(params));
    downloadTask->run();
}

void ZX64UpgradeManager::connectTask()
{
    if (!m_taskConnections.isEmpty())
        return;
    m_taskConnections = {
        connect(downloadTask, &ZDownloadTask::onProgress, this, &ZX64UpgradeManager::onDownloadProgress),
        connect(downloadTask, &ZDownloadTask::onSuccess, this, &ZX64UpgradeManager::onDownloadSuccess),
        connect(downloadTask, &ZDownloadTask::onError, this, &ZX64UpgradeManager::onDownloadFailed),
    };
}

void ZX64UpgradeManager::disconnectTask()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_taskConnections))
        disconnect(connection);
    m_taskConnections.clear();
}

void ZX64UpgradeManager::onCancelDownload()
{
    cancelAndClose("downloadingcancel");
}

void ZX64UpgradeManager::cancelAndClose(const QString &click)
{
    postClickEvent(click);
    emit sigClickedCancelDownload();
    if (downloadTask) {
        // A cancelled download is no failure: nothing of it may still reach the failure dialog.
        disconnectTask();
        downloadTask->cancel();
        downloadTask->deleteLater();
        downloadTask = nullptr;
    }
    releaseDownloadDialog();
}

void ZX64UpgradeManager::releaseDownloadDialog()
{
    if (downloadDialog) {
        // Its own signals would lead back here.
        disconnect(downloadDialog, nullptr, this, nullptr);
        downloadDialog->hide();
        downloadDialog->deleteLater();
    }
    downloadDialog = nullptr;
    progressBar = nullptr;
}

void ZX64UpgradeManager::onDownloadProgress(TASKID, qint64 total, qint64 received)
{
    if (!progressBar)
        return;
    progressBar->setValue(percentOf(total, received));
}

void ZX64UpgradeManager::onDownloadSuccess()
{
    showResultDialog(true);
}

void ZX64UpgradeManager::onDownloadFailed()
{
    showResultDialog(false);
}

void ZX64UpgradeManager::showResultDialog(bool succeeded)
{
    releaseDownloadDialog();
    auto *dialog = new ZLiteContentDlg(nullptr, ZLiteContentDlg::NoIcon);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The suite's icon resources may lack the dialogs' own icons; the library's stand in.
    const QString icon = succeeded ? "Upgrade_Succeed" : "warn_normal";
    if (ZDrawHelper::hasIcon(icon))
        dialog->setTitleIcon(ZDrawHelper::loadIcon(icon));
    else
        dialog->setTitleIcon(succeeded ? ZLiteContentDlg::SuccessIcon : ZLiteContentDlg::WarningIcon);
    dialog->setCloseButtonResult(ClosedResult);
    const int alternativeResult = succeeded ? NotNowResult : CancelRetryResult;
    if (succeeded) {
        dialog->setTitle(tr("Download Succeed"));
        dialog->setContent(tr("The package is ready, do you want to install it now?"));
        dialog->setButtonText(ZLiteContentDlg::CancelButton, tr("Install"));
        dialog->setButtonText(ZLiteContentDlg::ConfirmButton, tr("NotNowInstall"));
    } else {
        dialog->setTitle(tr("Download Failed"));
        dialog->setContent(tr("Network connection is unstable or storage space is abnormal."));
        dialog->setButtonText(ZLiteContentDlg::CancelButton, tr("Retry Install"));
        dialog->setButtonText(ZLiteContentDlg::ConfirmButton, tr("Cancel"));
    }
    dialog->setButtonResult(ZLiteContentDlg::CancelButton, AcceptResult);
    dialog->setButtonResult(ZLiteContentDlg::ConfirmButton, alternativeResult);
    dialog->setDefaultButton(ZLiteContentDlg::CancelButton);

    if (succeeded) {
        connect(dialog, &QDialog::accepted, this, [this] { postClickEvent("installnow"); });
        connect(dialog, &QDialog::accepted, this, &ZX64UpgradeManager::sigClickedInstall);
        connect(dialog, &QDialog::accepted, this, &ZX64UpgradeManager::runInstaller);
        connect(dialog, &QDialog::rejected, this, [this] { postClickEvent("completeclose"); });
    } else {
        connect(dialog, &QDialog::accepted, this, [this] { postClickEvent("loadagain"); });
        connect(dialog, &QDialog::accepted, this, &ZX64UpgradeManager::popup);
        connect(dialog, &QDialog::accepted, this, &ZX64UpgradeManager::sigClickedRetry);
        connect(dialog, &QDialog::rejected, this, [this] { postClickEvent("excclose"); });
    }
    connect(dialog, &QDialog::rejected, this, &ZX64UpgradeManager::sigClosedDialog);
    connect(dialog, &QDialog::finished, this, [this, succeeded, alternativeResult](int result) {
        if (result != alternativeResult)
            return;
        postClickEvent(succeeded ? "notinstall" : "exccancel");
        emit sigClosedDialog();
    });
    dialog->show();
    postShowEvent(succeeded ? "complete" : "loadexception");
}

void ZX64UpgradeManager::runInstaller()
{
    // The checks read the whole package, of some hundred megabytes, several times over, and its start checks it once
    // more: on a thread of their own they hold no window up. The manager may be gone by their end, so the events'
    // fields are taken now.
    const QString path = installerPath();
    const ZDcFields shown = eventFields("show", "installation", page, source);
    const ZDcFields clicked = eventFields("click", "install", page, source);
    QThreadPool::globalInstance()->start([path, shown, clicked] {
        if (!QFile::exists(path) || !isSafeLocalFileToOpen(path) || !verifyFileCertSign(path))
            return;
        postEvent(ShowEvent, shown);
        postEvent(ClickEvent, clicked);
        // The download keeps the bytes only; the signature has vouched for them.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        zrt::zsafe::ZProcess::StartDetach(path, {});
    });
}

void ZX64UpgradeManager::postClickEvent(const QString &value) const
{
    postEvent(ClickEvent, eventFields("click", value, page, source));
}

void ZX64UpgradeManager::postShowEvent(const QString &value) const
{
    postEvent(ShowEvent, eventFields("show", value, page, source));
}
