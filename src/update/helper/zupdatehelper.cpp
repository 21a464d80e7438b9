#include "zupdatehelper.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "os/namedmutex.h"
#include "os/process.h"
#include "update/helper/installermutexes.h"
#include "update/helper/zmessageboxdialog.h"
#include "util/system/zdrovcmdline.h"
#include "zrt/info.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

using os::NamedMutex;

namespace {

int s_startupAppMode = 0;

bool isStartedByOnlineStore()
{
    ZDrovCmdLine commandLine;
    commandLine.parseVector(os::processArguments(QCoreApplication::applicationPid()), true);
    return commandLine.value("from") == "onlinestore";
}

} // namespace

ZUpdateHelper::ZUpdateHelper(QObject *parent)
    : QObject(parent)
    , m_appName(zrt::product::zalName())
{
    if (m_appName.isEmpty())
        m_appName = QCoreApplication::applicationName();
}

ZUpdateHelper::~ZUpdateHelper() = default;

void ZUpdateHelper::setStartupAppMode(int mode)
{
    s_startupAppMode = mode;
}

int ZUpdateHelper::startupAppMode()
{
    return s_startupAppMode;
}

bool ZUpdateHelper::mayNotify() const
{
    return isDrovExe() || zrt::product::isClassicUI() || isDrovShelllessMode();
}

bool ZUpdateHelper::checkInstallerMutexes(BeforeShow beforeShow)
{
    if (isInstallerBusy()) {
        showInstallerBusyMessage(beforeShow);
        return false;
    }
    if (!zrt::isVldTurnedOn() && offerDownloadedUpdateInstall(beforeShow))
        return false;
    m_globalMutex = std::make_unique<NamedMutex>(InstallerMutex::Shell);
    m_globalMutex->tryLock();
    return true;
}

bool ZUpdateHelper::isInstallerBusy()
{
    if (NamedMutex::exists(InstallerMutex::Setup))
        return true;
    if (NamedMutex::exists(InstallerMutex::Patch))
        return isPatchForThisVersion();
    if (NamedMutex::exists(InstallerMutex::DiffPatch))
        return true;
    return NamedMutex::exists(InstallerMutex::OnlineStore) && !isStartedByOnlineStore();
}

bool ZUpdateHelper::isPatchForThisVersion()
{
    if (!zrt::zcmc::support("UpdatingMutexCheckSameVersion"))
        return true;
    QString version = createCommonSettings()->value("UpdateToVersion").toString();
    if (version.isEmpty())
        version = zrt::ZCommonSettings(QSettings::SystemScope).value("UpdateToVersion").toString();
    return version.compare(zrt::info::version(), Qt::CaseInsensitive) == 0;
}

bool ZUpdateHelper::offerDownloadedUpdateInstall(BeforeShow beforeShow)
{
    if (NamedMutex::exists(InstallerMutex::Updater))
        return true;
    const QString patchKey = "updateinfo/HaveNewPatch";
    if (createCommonSettings()->value(patchKey).toString() != "true" || NamedMutex::exists(InstallerMutex::Shell))
        return false;

    if (beforeShow)
        beforeShow();
    if (!askToInstallUpdate())
        return false;
    createCommonSettings()->setValue(patchKey, "false");
    runUpdater("ardoupdate", "/from:zalstart /install:zal", {}, true);
    return true;
}

bool ZUpdateHelper::askToInstallUpdate()
{
    // Keeps the updater from starting while the question is open.
    NamedMutex updater(InstallerMutex::Updater);
    updater.tryLock();

    QMessageBox question(QMessageBox::Information, messageTitle(),
                         tr("Ardo Rizoze updates have been downloaded. Do you want to install them now?"),
                         QMessageBox::Yes | QMessageBox::No, nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    question.setWindowIcon(dialogIcon());
    return question.exec() == QMessageBox::Yes;
}

void ZUpdateHelper::showInstallerBusyMessage(BeforeShow beforeShow)
{
    if (!mayNotify())
        return;
    if (beforeShow)
        beforeShow();
    showUpdateMessageBox(nullptr, tr("The installation or update patches are running now. %1 will exit. Please run %2 "
                                     "again after the installation or updating completes.")
                                      .arg(tr("Ardo"), tr("Ardo")));
}

bool ZUpdateHelper::checkSetupRunning(QWidget *parent)
{
    if (!zrt::ZVersionSettings().value("zpacket/isRunningFlag").toBool() || !NamedMutex::exists(InstallerMutex::Setup))
        return false;
    showUpdateMessageBox(parent, tr("The installation or update patches are running now. Please run again after the "
                                    "installation or updating completes."));
    return true;
}

void ZUpdateHelper::showUpdateMessageBox(QWidget *parent, const QString &text)
{
    if (const ZCoreApplication *app = ZCoreApplication::instance(); app && app->isInPreviewMode())
        return;

    // The parent may be closed while the message shows.
    const QPointer<ZMessageBoxDialog> dialog = new ZMessageBoxDialog(parent, messageTitle(), text);
    connect(dialog->confirmButton(), &QPushButton::clicked, dialog, &QDialog::accept);
    connect(dialog->cancelButton(), &QPushButton::clicked, dialog, &QDialog::reject);
    connect(dialog->closeButton(), &QPushButton::clicked, dialog, &ZMessageBoxDialog::onBtnCloseClicked);
    dialog->setWindowIcon(dialogIcon());
    dialog->exec();
    delete dialog;
}

QString ZUpdateHelper::messageTitle() const
{
    // The suite's own name is an internal one: its messages carry the product's name.
    return m_appName.compare("ardooffice", Qt::CaseInsensitive) == 0 ? tr("Ardo Rizoze") : m_appName;
}

QIcon ZUpdateHelper::dialogIcon()
{
    const QString app = QCoreApplication::applicationName();
    QString icon = zrt::zcmc::boolValue("IconConfig", "isOstrelSource") ? "ardo_logo_white_market" : "ardo_logo";
    if (app == "ardo" || app == "calq" || app == "slyd")
        icon = app + "_format";
    else if (app == zrt::componentTypeName(zrt::ComponentPdf).toLower())
        icon = "pdf_format";
    return ZDrawHelper::loadIcoIcon(":/icons/" + icon + ".ico");
}

void ZUpdateHelper::term()
{
    m_globalMutex.reset();
    runUpdaterBySource(FromZalEnd, true);
    scheduleClearOldVersionsOnExit();
}
