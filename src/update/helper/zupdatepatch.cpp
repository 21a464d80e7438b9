#include "zupdatepatch.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "os/inifile.h"
#include "os/paths.h"
#include "os/userfile.h"
#include "update/helper/processstart.h"
#include "zdownload/zdownloadmgr.h"
#include "zdownload/zdownloadparams.h"
#include "zdownload/zdownloadtask.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

namespace {

constexpr char LogTag[] = "ZUpdatePatch";
constexpr char DescriptionName[] = "updatepatch.ini";
// Programs drop the ".exe" of their names here.
constexpr char PackageName[] = "updatepatch";
constexpr char PackageArguments[] = "/S";
constexpr int DescriptionStage = 1;
constexpr int PackageStage = 2;

// The support servers that a policy asks, in order.
enum ServerPolicy : uint { NoServers = 0, PrimaryOnly = 1, SecondaryOnly = 2, SecondaryThenPrimary = 3 };

// How a package download ended.
enum RepairError { PackageStarted = 0, FolderBlocked = 1, NotWritten = 2, NotTrusted = 3, StartFailed = 4 };
constexpr int NoExitCode = -1;

// Posting works from any thread.
void postRepairResult(const QString &path, const QString &arguments, int errorCode, int exitCode, bool elevated)
{
    dozovov::postEvent("ardoupdate_drovrepairresult",
                       {{"result", errorCode == PackageStarted ? "1" : "0"},
                        {"program", path},
                        {"arguments", arguments},
                        {"errorcode", QString::number(errorCode)},
                        {"exitcode", QString::number(exitCode)},
                        {"highprivilege", elevated ? "1" : "0"},
                        {"source", "drov"}},
                       errorCode == PackageStarted ? ZDcProbability::OneIn100 : ZDcProbability::All);
}

uint serverPolicy()
{
    zrt::ZCommonSettings settings;
    settings.beginGroup("updateinfo");
    QVariant policy = settings.value("UseUpdateSelfSvrVerPolicy/" + zrt::info::version());
    if (!policy.isValid())
        policy = settings.value("UseUpdateSelfSvrPolicy");
    return policy.isValid() ? qMin(policy.toUInt(), uint(SecondaryThenPrimary)) : uint(SecondaryThenPrimary);
}

QStringList serverList(const char *name)
{
    const QString text = zrt::zcmc::value("Servers", name);
    return text.isEmpty() ? QStringList() : text.split(u';');
}

QStringList patchServerUrls()
{
    switch (serverPolicy()) {
    case PrimaryOnly:
        return serverList("supportSvr");
    case SecondaryOnly:
        return serverList("supportSecSvr");
    case SecondaryThenPrimary:
        return serverList("supportSecSvr") + serverList("supportSvr");
    default:
        return {};
    }
}

bool hasExpectedMd5(const QString &path, const QString &expected)
{
    if (expected.isEmpty())
        return true;
    QFile file;
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (os::openUserFile(file, path) != os::UserFileState::Opened || !hash.addData(&file))
        return false;
    return QString::fromLatin1(hash.result().toHex()).compare(expected, Qt::CaseInsensitive) == 0;
}

// Checks and starts the downloaded package, on any thread; its error code.
int runPackage(const QString &path, const QString &expectedMd5, bool elevated)
{
    // The download library has written the package as it arrived, so no step here opens and writes it for the suite's
    // sandbox to be told of: what is left is to check what was written.
    if (!hasExpectedMd5(path, expectedMd5)) {
        QFile::remove(path);
        return NotWritten;
    }
    if (!verifyFileCertSign(path))
        return NotTrusted;
    // A download is no program until it is made one, and only the maker's is.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const bool started = elevated ? runElevatedViaLauncher(path, PackageArguments)
                                  : zrt::zsafe::ZProcess::StartDetach(path, {PackageArguments});
    return started ? PackageStarted : StartFailed;
}

} // namespace

ZUpdatePatch *ZUpdatePatch::instance()
{
    static ZUpdatePatch downloader;
    return &downloader;
}

ZUpdatePatch::ZUpdatePatch()
{
    resetUrls();
    m_delayTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &ZUpdatePatch::onDelayDownloadFinished);
}

ZUpdatePatch::~ZUpdatePatch()
{
    stop();
}

void ZUpdatePatch::resetUrls()
{
    m_urls.clear();
    for (const QString &server : patchServerUrls())
        m_urls << server + u'/' + DescriptionName;
}

void ZUpdatePatch::patch()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        if (thread() != app->thread())
            moveToThread(app->thread());
        if (m_delayTimer.thread() != app->thread())
            m_delayTimer.moveToThread(app->thread());
        QMetaObject::invokeMethod(this, &ZUpdatePatch::patchImpl, Qt::QueuedConnection);
        return;
    }
    patchImpl();
}

void ZUpdatePatch::cancel()
{
    stop();
    disconnect(&m_delayTimer, &QTimer::timeout, this, &ZUpdatePatch::onDelayDownloadFinished);
}

void ZUpdatePatch::patchImpl()
{
    if (!m_manager)
        m_manager = ZDownloadMgr::defaultInstance();
    if (m_reply || *m_packageInHand) {
        ZxLoggerLite::writeWarning(LogTag, "downloading, ignore patch");
        return;
    }
    if (m_urls.isEmpty())
        return;
    ZxLoggerLite::writeInfo(LogTag, "begin download UpdatePath_Ini");
    m_stage = DescriptionStage;
    // An address that is refused, such as an empty part of the lists, gives way to the next.
    while (!m_reply && !m_urls.isEmpty())
        download(m_urls.takeFirst(), QString());
}

void ZUpdatePatch::download(const QString &url, const QString &md5)
{
    if (!m_manager || m_reply || url.isEmpty() || !zrt::zsafe::ZProcess::checkUrl(url))
        return;
    m_expectedMd5 = md5;
    m_replyUrl = url;
    m_replyPath.clear();
    m_replyError = 0;
    m_replyFinished = false;

    ZDownloadParams params;
    params.setUrl(url).setSavePath(localPatchPath(m_stage)).setCaller(LogTag);
    m_reply = new ZDownloadTask;
    connect(m_reply, &ZDownloadTask::onSuccess, this, [this](TASKID, const QString &path) {
        m_replyPath = path;
        m_replyFinished = true;
        onDownloadFinished();
    });
    connect(m_reply, &ZDownloadTask::onError, this, [this](TASKID, const ZDownloadErrorInfo &error) {
        m_replyError = error.code();
        m_replyFinished = true;
        onError();
    });
    m_reply->attach(m_manager->createTask(params), m_manager);
    m_reply->run();
}

void ZUpdatePatch::onDownloadFinished()
{
    if (!m_reply)
        return;
    if (QFileInfo(m_replyPath).size() != 0) {
        // Handled from the event loop, once the task has finished reporting.
        m_delayTimer.start(0);
        return;
    }
    // An empty answer helps no more than a failed one.
    if (m_stage == PackageStage) {
        postFixPatchDownloadResult();
        const QString path = m_replyPath;
        stop();
        QFile::remove(path);
        postRepairResult(path, PackageArguments, NotWritten, NoExitCode);
        return;
    }
    onError();
}

void ZUpdatePatch::onDelayDownloadFinished()
{
    if (!m_reply || QFileInfo(m_replyPath).size() == 0)
        return;
    postFixPatchDownloadResult();
    if (m_stage == DescriptionStage)
        handlePatchDescription();
    else
        handlePatchPackage();
}

void ZUpdatePatch::onError()
{
    postFixPatchDownloadResult();
    const bool describing = m_stage == DescriptionStage;
    stop();
    if (describing)
        patch();
}

void ZUpdatePatch::stop()
{
    m_delayTimer.stop();
    if (!m_reply)
        return;
    m_reply->disconnect(this);
    m_reply->cancel();
    m_reply->deleteLater();
    m_reply = nullptr;
}

void ZUpdatePatch::handlePatchDescription()
{
    const QString path = m_replyPath;
    if (zrt::dirs::inBlackDownloadDir(path)) {
        ZxLoggerLite::writeInfo(LogTag, QString("%1 inBlackDownloadDir, download fail").arg(path));
        stop();
        return;
    }
    stop();

    const QVariantMap description = os::readIniFile(path).values;
    const QString url = description.value("default/url").toString();
    const QString md5 = description.value("default/md5").toString();
    m_expectedMd5 = md5;
    m_stage = PackageStage;
    download(url, md5);
}

void ZUpdatePatch::handlePatchPackage()
{
    const QString path = m_replyPath;
    if (zrt::dirs::inBlackDownloadDir(path)) {
        ZxLoggerLite::writeInfo(LogTag, QString("%1 inBlackDownloadDir, download fail").arg(path));
        stop();
        QFile::remove(path);
        postRepairResult(path, PackageArguments, FolderBlocked, NoExitCode);
        return;
    }
    stop();
    // The package is read whole for its digest, for its signature and again as it starts: on a thread of its own this
    // holds no window up. An attempt asked for meanwhile is ignored, as one while the package downloads.
    *m_packageInHand = true;
    QThreadPool::globalInstance()->start([path, md5 = m_expectedMd5, elevated = m_needsElevation,
                                          inHand = m_packageInHand] {
        const int errorCode = runPackage(path, md5, elevated);
        // Whoever learns of the end may try again at once.
        *inHand = false;
        ::postRepairResult(path, PackageArguments, errorCode, errorCode == PackageStarted ? 0 : NoExitCode, elevated);
    });
}

void ZUpdatePatch::postFixPatchDownloadResult() const
{
    ZDcFields fields{{"source", "ZUpdatePatch"}};
    if (m_reply) {
        fields.insert("url", m_replyUrl);
        fields.insert("errorcode", QString::number(m_replyError));
        fields.insert("finished", m_replyFinished ? "1" : "0");
    }
    dozovov::postEvent("ardoupdate_fixpatchdownloadresult", fields, ZDcProbability::All);
}

void ZUpdatePatch::postRepairResult(const QString &path, const QString &arguments, int errorCode, int exitCode) const
{
    ::postRepairResult(path, arguments, errorCode, exitCode, m_needsElevation);
}

QString ZUpdatePatch::localPatchPath(int stage) const
{
    const QString home = zrt::dirs::tolvaneHome();
    if (home.isEmpty())
        return {};
    const QString folder = QDir::toNativeSeparators(home + "/razizo6/update/down/drov");
    // Only in a folder of the suite's own, closed to other users: a link in the place of one, which may lead to a
    // folder of the user's, is left as it is and named, and nothing is downloaded where it leads.
    if (!os::isPrivateDir(folder) && !os::makePrivateDir(folder))
        return {};
    const QString path = folder + u'/' + (stage == DescriptionStage ? DescriptionName : PackageName);
    // What a link in the file's place leads to keeps its mode: only the link goes.
    const QFileInfo old(path);
    if (old.isSymLink())
        QFile::remove(path);
    else if (old.exists()) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path);
    }
    return path;
}
