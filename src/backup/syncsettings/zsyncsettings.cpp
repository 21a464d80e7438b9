/*
 * Ties one application's settings data to its files, its delayed writes and the remote side. A
 * pull or push first writes waiting changes, then asks the service, whose answer arrives later in
 * onPullFinished or onPushFinished. A pulled copy is merged in a workspace; without conflicts it
 * becomes the new base at once, otherwise the workspace stays until reslove() brings the count to
 * zero. The status flags keep these operations from overlapping.
 */
#include "zsyncsettings.h"

#include "zsyncmergecommithelper.h"
#include "zsyncremotesettingsservice.h"
#include "zsyncreslovespace.h"
#include "zsyncsettingsdata.h"
#include "zsyncsettingshelper.h"
#include "zsyncsettingsmanager.h"

#include "backup/syncstore/zdrovworkareasettings.h"
#include "zrt/dirs.h"

namespace {

const QString DefaultUser = QStringLiteral("default");

// A user id becomes a folder name: one component that stays below the store's folder.
bool isPlainComponent(const QString &id)
{
    return !id.isEmpty() && id != QLatin1String(".") && id != QLatin1String("..") && !id.contains(QLatin1Char('/'))
           && !id.contains(QLatin1Char('\\')) && !id.contains(QChar(0));
}

// The remote side's version as part of a file name: what would lead out of the folder, and the escape character
// itself, are percent-encoded, so that two versions never share a file.
QString versionFileName(const QString &version)
{
    QString name;
    name.reserve(version.size());
    for (const QChar c : version) {
        // For example, version "1/2" gives "1%2F2", while a literal "1%2F2" gives "1%252F2".
        if (c == QLatin1Char('%') || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0))
            name += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            name += c;
    }
    return name;
}

} // namespace

ZSyncSettings::ZSyncSettings(QObject *parent, const QVariantMap &options)
    : QObject(parent)
    , m_settingsData(new ZSyncSettingsData(this, options))
    , m_options(options)
{
}

ZSyncSettings::~ZSyncSettings() = default;

QString ZSyncSettings::rootFolder(const QString &userId)
{
    const QString user = userId.isEmpty() ? DefaultUser : userId;
    // An id such as "../x" gives an empty path, which callers must check before building file
    // names from it.
    if (!isPlainComponent(user))
        return {};
    return zrt::dirs::officeHome() + QStringLiteral("/synccfg/") + user;
}

void ZSyncSettings::loadPaths()
{
    const QString folder = root();
    if (folder.isEmpty())
        return;
    // Both values go through a single arg() call, so a "%2" inside the folder name is not taken
    // for a placeholder.
    m_settingsData->load(QStringLiteral("%1/meta/%2.cfg").arg(folder, m_appId),
                         QStringLiteral("%1/head/%2.cfg").arg(folder, m_appId));
}

void ZSyncSettings::load(const QString &appId, const QString &userId)
{
    m_appId = appId;
    m_userId = userId;
    loadPaths();
}

void ZSyncSettings::onMetaFileChanged()
{
    loadPaths();
}

void ZSyncSettings::reset(const QString &userId, const QString &appId)
{
    // The ids are only checked for being empty; what gets reset is the item this object holds.
    if (userId.isEmpty() || appId.isEmpty() || !m_settingsData)
        return;
    // A write still to come would bring the deleted file back.
    if (m_mergeCommitHelper)
        m_mergeCommitHelper->cancel();
    m_settingsData->reset();
}

void ZSyncSettings::setService(ZSyncRemoteSettingsService *service, const QVariantMap &options)
{
    m_service = service;
    if (m_service)
        m_service->setOptions(options);
}

// Counts as a stash both a recorded difference from the base and a commit whose window is still
// open, since neither has reached the remote side.
void ZSyncSettings::checkStash()
{
    const ZSyncDiffInfo *stash = m_settingsData->stash();
    if (stash && !stash->items.isEmpty())
        m_status.hasStash = true;
    else
        m_status.hasStash = m_mergeCommitHelper && m_mergeCommitHelper->isPending();
}

int ZSyncSettings::pull()
{
    // The waiting changes are written before the checks below, so this happens even when the pull
    // is then refused with -1.
    checkStash();
    if (m_status.hasStash)
        commit(true);
    if (!m_service || m_status.isPulling || m_status.isPushing || m_status.hasConflict)
        return -1;
    // Set before asking the service, so that another pull or push is refused until the answer has
    // come.
    m_status.isPulling = true;
    m_service->pull(this, [this](int status, void *data) { onPullFinished(status, data); });
    return 0;
}

int ZSyncSettings::push()
{
    checkStash();
    if (m_status.hasStash)
        commit(true);
    if (!m_service || m_status.isPulling || m_status.isPushing || m_status.hasConflict)
        return -1;
    m_status.isPushing = true;
    m_service->push(m_settingsData, this, [this](int status) { onPushFinished(status); });
    return 0;
}

void ZSyncSettings::onPullFinished(int status, void *data)
{
    // The answer hands over ownership. The item is cloned into a file under remote_base, named by
    // application and version, and the original is deleted; remote stays null when there is
    // nothing to clone or no folder.
    auto *pulled = static_cast<ZDrovWorkAreaSettings *>(data);
    ZDrovWorkAreaSettings *remote = nullptr;
    // Without a folder of its own (a user id that names none) the pulled data has nowhere to stay.
    if (pulled && !root().isEmpty()) {
        const QString path =
            QStringLiteral("%1/remote_base/%2_%3.cfg").arg(root(), m_appId, versionFileName(pulled->currentVersion()));
        remote = pulled->cloneToFile(path);
    }
    delete pulled;
    // Cleared before the merge, because the push() further down would be refused while it is set.
    m_status.isPulling = false;
    if (!m_resolveSpace) {
        m_resolveSpace = new ZSyncResloveSpace(this);
        m_resolveSpace->setSettingsData(remote);
    } else {
        // A workspace left from a merge with conflicts cannot be here, since a pull is refused while they are open.
        delete remote;
    }
    const int conflicts = ZSyncSettingsHelper::mergeThreeWay(m_settingsData, m_resolveSpace->settingsData(),
                                                             m_settingsData->baseData(), m_resolveSpace);
    // The request is taken and cleared whatever the merge gives, so after a merge with conflicts
    // reslove() does not push by itself.
    const bool pushAgain = m_pushAfterPull;
    m_pushAfterPull = false;
    if (conflicts == 0) {
        // The order matters: rebase() takes the remote copy out of the workspace, which would
        // otherwise delete it along with itself.
        rebase();
        delete m_resolveSpace;
        m_resolveSpace = nullptr;
        if (pushAgain)
            push();
    } else {
        // Pulls and pushes are refused from here until reslove() leaves no conflict.
        m_status.hasConflict = true;
    }
    emit pullFinished(status);
}

void ZSyncSettings::onPushFinished(int status)
{
    // Cleared first, or the pull() below would be refused. On RemoteNewer the sequence is pull,
    // merge, then a second push if nothing conflicts; NoBase only emits the signal.
    m_status.isPushing = false;
    emit pushFinished(status);
    if (status == ZSyncRemoteSettingsService::Accepted) {
        m_settingsData->flush();
    } else if (status == ZSyncRemoteSettingsService::RemoteNewer) {
        m_pushAfterPull = true;
        pull();
    }
}

// Makes the pulled copy the new base and records how the local data differs from it as the new
// stash.
void ZSyncSettings::rebase()
{
    ISyncSettingsData *remote = m_resolveSpace->settingsData();
    ZSyncDiffInfo *stash = nullptr;
    ZSyncSettingsHelper::diff(m_settingsData, remote, &stash, nullptr);
    m_settingsData->setStash(stash);
    m_settingsData->setBase(remote);
    // The base now uses this object, so the workspace must let go of it before it is deleted.
    m_resolveSpace->setSettingsData(nullptr);
}

int ZSyncSettings::reslove(IZSyncConflictHandle *handler)
{
    if (!m_status.hasConflict || !m_resolveSpace)
        return 0;
    const int left = m_resolveSpace->resolve(handler);
    if (left == 0) {
        m_status.hasConflict = false;
        rebase();
        delete m_resolveSpace;
        m_resolveSpace = nullptr;
    }
    return left;
}

void ZSyncSettings::commit()
{
    commit(false);
}

void ZSyncSettings::commit(bool immediate)
{
    // The helper is created by the first commit, and "isAsyncFlush" is read only then; without
    // that option, writes stay on the calling thread.
    if (!m_mergeCommitHelper) {
        m_mergeCommitHelper = new ZSyncMergeCommitHelper(this);
        m_mergeCommitHelper->setController(this);
        m_mergeCommitHelper->setAsyncFlush(m_options.value(QStringLiteral("isAsyncFlush"), false).toBool());
        connect(m_mergeCommitHelper, &ZSyncMergeCommitHelper::aboutSettingsFlush, this,
                &ZSyncSettings::onAboutSettingsFlush);
        connect(m_mergeCommitHelper, &ZSyncMergeCommitHelper::afterSettingsFlush, this,
                &ZSyncSettings::onAfterSettingsFlush);
    }
    m_mergeCommitHelper->commit(immediate);
    // Only a commit that still waits for its window is registered with the manager; an immediate
    // one has already been written.
    if (!immediate && m_mergeCommitHelper->isPending()) {
        if (auto *manager = qobject_cast<ZSyncSettingsManager *>(parent()))
            manager->addPendingSettings(this);
    }
}

QString ZSyncSettings::getBaseVersion()
{
    ISyncSettingsData *base = m_settingsData->baseData();
    return base ? base->currentVersion() : QString();
}

QString ZSyncSettings::getCurrentVersion()
{
    return m_settingsData->currentVersion();
}

ISyncSettingsData *ZSyncSettings::getSettingsData()
{
    return m_settingsData;
}

bool ZSyncSettings::notify(int first, int second)
{
    // A callback's return value is ignored, so none can keep the later ones from being called.
    for (const Callback &callback : qAsConst(m_notifies))
        callback(first, second);
    return true;
}

void ZSyncSettings::onAboutSettingsFlush() {}

void ZSyncSettings::onAfterSettingsFlush()
{
    // Undoes the registration made in commit(). An object whose parent is not a manager was never
    // registered.
    if (auto *manager = qobject_cast<ZSyncSettingsManager *>(parent()))
        manager->removePendingSettings(this);
}
