#include "zdrovnotfoundfiledlg.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "dozovov/app/zappmgr.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QDir>
#include <QMessageBox>
#include <QTextDocument>

#include <algorithm>

namespace {
constexpr int BackupCenterNotFoundPage = 4;
constexpr int RecoveryLaunchMode = 2;
constexpr char RecoveryApp[] = "zdatarecover_drov";

/// The data-recovery app is one of the catalogue's; without it, or without a runner, the link would lead nowhere.
bool canRecover()
{
    ZAppMgr *apps = zcoreApp ? zcoreApp->getAppMgr() : nullptr;
    if (!apps || !apps->getAppRunner())
        return false;
    apps->readCatalogue();
    return apps->getApp(RecoveryApp) != nullptr;
}

} // namespace

ZDrovNotFoundFileDlg::ZDrovNotFoundFileDlg(const QString &title, const QString &message, const QString &filePath,
                                           IconType iconType, QWidget *parent)
    : ZNotFoundFileDlgBase(title, message, filePath, iconType, parent)
{
    setRecoverEnable(canRecover());
}

ZDrovNotFoundFileDlg::~ZDrovNotFoundFileDlg()
{
    if (ZDrovBackupManager *backups = m_viewBackup && drovApp ? drovApp->getBackupMgr() : nullptr)
        backups->openBackupCenter(BackupCenterNotFoundPage, {{"entry", "drov_notfoundpage"}});
}

void ZDrovNotFoundFileDlg::doClose()
{
    reject();
}

void ZDrovNotFoundFileDlg::openFilePath()
{
    const QPointer<QDialog> alive(this);
    explorerFile(filePath());
    if (alive)
        done(FolderShown);
}

void ZDrovNotFoundFileDlg::viewBackup()
{
    m_viewBackup = true;
    done(BackupViewed);
}

void ZDrovNotFoundFileDlg::recoverFile()
{
    const ZAppMgr *appManager = zcoreApp ? zcoreApp->getAppMgr() : nullptr;
    ZAppRunner *runner = appManager ? appManager->getAppRunner() : nullptr;
    if (!runner || !zrt::zcmc::support("FindDocBtn"))
        accept();
    if (!runner)
        return;

    auto context = std::make_shared<ZAppContext>();
    context->mainWindow = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    context->source = QStringLiteral("ardooffice_notfound_filedlg");
    context->entrance = RecoveryLaunchMode;
    runner->runApp(RecoveryApp, std::move(context));
    done(RecoveryStarted);
}

bool ZDrovNotFoundFileDlg::explorerFile(const QString &path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    if (file.exists()) {
        zrt::zsafe::exploreTo(path, true);
        return true;
    }
    if (file.dir().exists()) {
        // Selecting the folder would show the one above it.
        zrt::zsafe::exploreTo(folder, false);
        return true;
    }

    if (IsInternetURL(path))
        zrt::zsafe::exploreTo(path.left(path.lastIndexOf(QDir::separator())), false);
    else
        _promptWarning(
            tr("The folder \"%1\" couldn't be found. It might have been deleted, moved, or renamed.").arg(folder));
    return false;
}

bool ZDrovNotFoundFileDlg::IsInternetURL(const QString &path)
{
    static const QStringList prefixes{"\\\\:", "ftp:", "http:", "https:"};
    return std::any_of(prefixes.begin(), prefixes.end(), [&path](const QString &prefix) {
        return path.size() > prefix.size() && path.startsWith(prefix, Qt::CaseInsensitive);
    });
}

void ZDrovNotFoundFileDlg::_promptWarning(const QString &text)
{
    ZDrovMainWindow *mainWindow = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!mainWindow)
        return;
    const QString title = zrt::zcmc::support("PdfDrovGuestnoticeDlg") ? tr("Tolvane PDF") : tr("Ardo Rizoze");
    // A folder's name must not be taken for markup.
    const QString plain = Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
    // The window may close while the box waits for its answer, and then it deletes the box with itself.
    const QPointer box = new QMessageBox(QMessageBox::Warning, title, plain, QMessageBox::Ok, mainWindow);
    box->setDefaultButton(QMessageBox::NoButton);
    box->exec();
    delete box;
}
