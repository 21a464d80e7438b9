// Starting an update: the pre-downloaded setup package, or the updater; the major-update panel's requests, the
// feedback page and the updater's log.

#include "zdrovardoupdateproxy.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/userfile.h"
#include "update/frontend/zdrovardoupdateproxy_p.h"
#include "update/helper/processstart.h"
#include "update/panel/zdrovupgradebtnpoppanel.h"
#include "util/account/cloudfolders.h"
#include "util/settings/log.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/zprocess.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

using namespace ardoupdate;

namespace {

const QStringList SetupPackageArguments = {"-update", "-enablechangeversion", "-updateFromManual"};
// Zero-based index among the tab-separated fields, so a log line needs at least five fields to
// give an entry.
constexpr int LogEntryField = 4;
constexpr int KeptLogEntries = 30;
// Counts the characters of the entries themselves, run-end entries included.
constexpr int LogExcerptLength = 1200;
// Compared with a whole entry, so an entry that merely contains these words ends no run.
const QString RunEnd = QStringLiteral("Update Exit.");

// The windows are gathered first because closing one can change the application's list while it is
// being walked. The guarded pointers turn null when a window is destroyed, so one that went down
// with an earlier window is skipped.
void closeEveryMainWindow()
{
    if (!drovApp)
        return;
    QList<QPointer<ZDrovMainWindow>> windows;
    for (ZDrovMainWindow *window : drovApp->mainWindows())
        windows << window;
    for (const QPointer<ZDrovMainWindow> &window : windows) {
        if (window)
            window->onCloseBtnClicked();
    }
}

// The package's name is the updater's, from the registry: it must stay a file of the download folder.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/')
           && !name.contains(u'\\');
}

} // namespace

// Picks the way from the record alone. If 2.0 runs and the record names 3.0, a downloaded package
// for 3.0 goes to doPreUpdate, while one for 2.5, or none, leaves the work to the updater. An
// empty record, or one naming 2.0, starts nothing.
UpgradeWay ZDrovArdoUpdateProxy::doUpdate()
{
    const QString context = "ZDrovArdoUpdateProxy::doUpdate";
    writeLogInfo("do update", context);
    const QString newVersion = getNewArdoVersionFromReg();
    if (newVersion.isEmpty() || newVersion == zrt::info::version())
        return UpgradeWay::NoNewVersion;
    const QString preVersion = getPreUpdateVersion();
    if (preVersion == newVersion)
        return doPreUpdate(preVersion);
    checkUpdateStatus("zdrovnotice");
    writeLogInfo(QString("manual update, newVersion=%1").arg(newVersion), context);
    return UpgradeWay::ManualUpdate;
}

UpgradeWay ZDrovArdoUpdateProxy::doPreUpdate(const QString &prever)
{
    return startPreUpdate(prever, "zdrovnotice_preupd");
}

// Each check ends the attempt with PreUpdateFailed before anything has been started, so the caller
// can still turn to the updater. The name is checked before the joined path is used on disk, since
// a separator or ".." in it would lead out of the download folder.
UpgradeWay ZDrovArdoUpdateProxy::startPreUpdate(const QString &prever, const QString &source)
{
    const QString context = "ZDrovArdoUpdateProxy::doPreUpdate";
    writeLogInfo(QString("preupdate, prever=%1").arg(prever), context);
    const QString installPath = getPreUpdateInstallPath();
    const QString packageName = getPreUpdateSetupPackage();
    const QString packagePath = zrt::dirs::officeHome() + "/update/down/" + packageName;

    auto refuse = [&](const QString &warning) {
        writeLogWarning(warning, context);
        return UpgradeWay::PreUpdateFailed;
    };
    if (!isPlainFileName(packageName))
        return refuse(QString("preUpdate setupPackage name is refused, setupPackage:%1").arg(packageName));
    if (!zrt::zsafe::ZProcess::checkLocalFileSafe(packagePath))
        return refuse(
            QString("preUpdate setupPackagePath checkLocalFileSafe fail, setupPackagePath:%1").arg(packagePath));
    if (!QFileInfo(packagePath).isFile())
        return refuse(QString("preUpdate setupPackage file is not exists, setupPackagePath:%1").arg(packagePath));
    if (!verifyFileCertSign(packagePath))
        return refuse(QString("preUpdate setupPackage verifyFileCertSign fail, setupPackagePath:%1").arg(packagePath));
    // The install path only decides whether the package may start; it is not among the arguments
    // passed on.
    if (installPath.isEmpty() || !QFileInfo(installPath).isDir())
        return refuse(QString("preUpdate InstallPath is not exists, preUpdateInstallPath:%1").arg(installPath));
    if (!zrt::zsafe::ZProcess::StartDetach(packagePath, SetupPackageArguments))
        return refuse("Run Process fail");

    // Reached only after the process has started, so a refused package is never recorded as a
    // started pre-update.
    checkPreUpdateStatus(source);
    return UpgradeWay::PreUpdate;
}

void ZDrovArdoUpdateProxy::doUpdateWithReportEventFlag(bool)
{
    writeLogInfo("do update with report", "ZDrovArdoUpdateProxy::doUpdateWithReportEventFlag");
    // Once a package has been started, a further request counts as NoNewVersion. This keeps a
    // second click from launching a second installer, yet still closes the windows where the text
    // button is in use.
    const UpgradeWay way = m_preUpdateStarted ? UpgradeWay::NoNewVersion : doUpdate();
    switch (way) {
    case UpgradeWay::PreUpdate:
        m_preUpdateStarted = true;
        onChangeUpgradeIcon(UpdateStatusStarted);
        closeEveryMainWindow();
        return;
    case UpgradeWay::PreUpdateFailed:
        // doUpdate has not asked the updater on this path, so the request is made here; for
        // ManualUpdate it has already been made and only the page changes.
        checkUpdateStatus("zdrovnotice");
        writeLogInfo("pre update failed, switch manual update", "ZDrovArdoUpdateProxy::doUpdateWithReportEventFlag");
        return;
    case UpgradeWay::ManualUpdate:
        if (isUpgradeOptimize()) {
            if (ZDrovUpgradeBtnPopPanel *panel = getUpgradePopPanel())
                panel->setCurrentUpgradePage(UpgradePageDownloading);
        }
        return;
    case UpgradeWay::NoNewVersion:
        if (isUpgradeOptimize())
            closeEveryMainWindow();
        return;
    }
}

void ZDrovArdoUpdateProxy::doBackgroundUpdate()
{
    doUpdateWithReportEventFlag(false);
    // Set whatever way the update took. While the flag is set, checkVerion makes no offer if it
    // finds an updater running that this shell does not follow yet; it removes the flag when no
    // updater runs.
    saveCacheStatusInfoValue(NextOpen, true);
    ZDrovArdoUpdateBase::doBackgroundUpdate();
}

void ZDrovArdoUpdateProxy::executeMajorUpdateImmediately()
{
    doUpdateWithReportEventFlag(true);
    ZDrovArdoUpdateBase::executeMajorUpdateImmediately();
}

void ZDrovArdoUpdateProxy::restartForMajorUpdate()
{
    ZDrovArdoUpdateBase::restartForMajorUpdate();
    // With a downloaded package the installer takes over and this process is not restarted here;
    // without one, the other shells are told and this one restarts.
    if (checkHasPreUpdate()) {
        doUpdateWithReportEventFlag(false);
        return;
    }
    broadcastUpgradeSuccessToRestartArdoNotice();
    closeAndRestartCurrentArdoProcess(true);
}

void ZDrovArdoUpdateProxy::feedBackUpdate()
{
    ZxLoggerLite::writeInfo("zdrovane", "ZDrovArdoUpdateProxy::feedBackUpdate");
    QUrl address(domainUrlForKey("get") + "/feedback/pc");
    QUrlQuery query;
    query.addQueryItem("product_id", "1000112");
    query.addQueryItem("product_name", tr("Ardo version update"));
    query.addQueryItem("app_type", "client");
    query.addQueryItem("app_name", tr("Intelligent assistant"));
    query.addQueryItem("app_version", ZDcInfoCDetail::getVersion());
    query.addQueryItem("app_dist", ZDcInfoCDetail::getMC());
    query.addQueryItem("app_guid", ZDcInfoCDetail::getGuid());
    query.addQueryItem("app_hdid", ZDcInfoCDetail::getHdid());
    query.addQueryItem("tofeedback", "true");
    address.setQuery(query);

    ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    // Without a current main window and its central area, no page opens. Full encoding keeps the
    // translated names valid in the address.
    if (ZDrovCentralArea *area = window ? window->centralArea() : nullptr)
        area->addBrowserPage(address.toString(QUrl::FullyEncoded), true, ZDrovPluginWidget::pageBrowser, nullptr,
                             QVariantMap(), QString());
}

// Reads today's log only, so a run logged before midnight is not found the next day. A file that
// cannot be opened gives an empty text.
QString ZDrovArdoUpdateProxy::getLogInfo() const
{
    const QString path =
        zrt::dirs::officeHome() + "/update/log/ardoupdate_" + QDate::currentDate().toString("yyyy_MM_dd") + ".log";
    QFile file;
    if (os::openUserFile(file, path) != os::UserFileState::Opened)
        return {};

    QStringList entries;
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() <= LogEntryField)
            continue;
        entries << fields.at(LogEntryField);
        // Drops the oldest entry as the thirty-first comes in, so memory stays bounded however
        // long the log is.
        if (entries.size() > KeptLogEntries)
            entries.removeFirst();
    }
    return logExcerpt(entries);
}

QString ZDrovArdoUpdateProxy::logExcerpt(const QStringList &entries)
{
    // From the newest entry back to the end of the run before the last one, or as far as the length allows.
    int first = 0;
    int length = 0;
    bool runEndSeen = false;
    for (int i = entries.size() - 1; i >= 0; --i) {
        // With the entries A, end, B, end, the walk meets the last end, then B, then the earlier
        // end at index 1; first becomes 2 and the excerpt is B and its end.
        if (entries.at(i) == RunEnd) {
            if (runEndSeen) {
                first = i + 1;
                break;
            }
            runEndSeen = true;
        }
        length += entries.at(i).size();
        // Entries are kept whole: with 600 characters in the newest and 700 in the one before, the
        // sum of 1300 leaves only the newest. A newest entry that is itself over the limit leaves
        // an empty excerpt.
        if (length > LogExcerptLength) {
            first = i + 1;
            break;
        }
    }
    return entries.mid(first).join(QString());
}
