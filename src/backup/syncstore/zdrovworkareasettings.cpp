/*
 * Holds settings in a backend under flat keys, with groups expressed as prefixes joined by a
 * separator. load opens the storage and, unless the item is read-only, checks the file by size and
 * by content; a file that fails is deleted and the storage opened afresh. The listing methods all
 * go through _childs, which filters the backend's keys by the current group and can keep them
 * cached while a hold is in force. flush makes the backend write, while flushData hands the
 * changes to a caller and restoreFlushData takes them back.
 */
#include "zdrovworkareasettings.h"

#include "zsyncsettingswrapper.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "dozovov/stats/zdcinfoc.h"
#include "os/paths.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "util/settings/log.h"
#include "util/settings/zdrovsettings.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>

namespace {

const QChar GroupSeparator = QLatin1Char('|');

QVariant workAreaSetting(const QString &key, const QVariant &defaultValue)
{
    ZDrovPluginSettings settings;
    settings.beginGroup(QStringLiteral("zdrovworkarea"));
    return settings.value(key, defaultValue);
}

bool deleteChecksEnabled()
{
    // Read once per process, so a change of the setting takes effect only after a restart; the
    // size limit below works the same way.
    static const bool enabled = [] {
        const bool value = workAreaSetting(QStringLiteral("enabledeletesettingscfg"), true).toBool();
        writeLogInfo(QStringLiteral("ZDrovWorkAreaSettings::isIllegalSettingsData, enabledeletesettingscfg bEnable=%1")
                         .arg(int(value)),
                     moduleTagName());
        return value;
    }();
    return enabled;
}

qint64 maxSizeFileDelete()
{
    static const qint64 limit = [] {
        const qint64 value = workAreaSetting(QStringLiteral("maxSizeFileDelete"), 0).toLongLong();
        writeLogInfo(QStringLiteral("ZDrovWorkAreaSettings::isIllegalSettingsData, maxSize=%1").arg(value),
                     moduleTagName());
        return value;
    }();
    return limit;
}

// Whether \a key lies in \a group: the group and a separator begin it.
bool inGroup(const QString &key, const QString &group)
{
    // The character after the prefix must be the separator: group "a" holds "a|x", but neither
    // "ab|x" nor "a" itself. The empty group holds every key.
    return group.isEmpty()
           || (key.size() > group.size() && key.startsWith(group) && key.at(group.size()) == GroupSeparator);
}

// Whether \a key is \a removed or lies below it.
bool isOrBelow(const QString &key, const QString &removed)
{
    return key == removed || inGroup(key, removed);
}

} // namespace

ZDrovWorkAreaSettings::ZDrovWorkAreaSettings(QObject *parent, const QVariantMap &options)
    : QObject(parent)
    , m_options(options)
{
}

ZDrovWorkAreaSettings::~ZDrovWorkAreaSettings() = default;

bool ZDrovWorkAreaSettings::openStorage(const QString &filePath)
{
    // The wrapper is made on the first call and its options are fixed then; later calls only
    // initialise it again, as load does after deleting a file.
    if (!m_backend) {
        QVariantMap options = m_options;
        if (m_readOnly) {
            // The section of the asynchronous mode reads the file once and writes it only when asked, which a
            // read-only item never does; the memory-mapped mode would grow the file.
            options.insert(QStringLiteral("isUseMMap"), false);
            options.insert(QStringLiteral("isAsyncFlush"), true);
        }
        m_backend = new ZSyncSettingsWrapper(this, filePath, options);
    }
    return m_backend->init();
}

// Must run at the empty group, because the content check looks at the groups below the current
// one.
void ZDrovWorkAreaSettings::load(const QString &filePath)
{
    const QFileInfo info(filePath);
    // A missing file counts as size 0, which both checks accept, so a first start deletes nothing.
    const qint64 size = info.exists() ? info.size() : 0;
    m_path = filePath;
    m_fileSize = size;
    if (m_backend)
        m_backend->uninit();
    openStorage(m_path);
    if (!m_readOnly && deleteChecksEnabled()) {
        QMap<QString, QString> report;
        // The size is checked before attach, so an oversized file is deleted without its groups
        // being looked at.
        bool failed = isOverSizeSettingsFile(m_path, size, report);
        if (!failed) {
            // The content check lists groups through the backend, which therefore has to be
            // attached first. If the check passes, the storage is ready and load ends here.
            m_backend->attach();
            failed = isIllegalSettingsData(m_path, size, report);
            if (!failed)
                return;
        }
        deleteSettingsFilename(m_path, report);
        // The deletion has shut the backend down, so it is opened again before the final attach.
        // That attach also serves read-only items and the case of disabled checks.
        openStorage(m_path);
    }
    if (m_backend)
        m_backend->attach();
}

void ZDrovWorkAreaSettings::loadReadOnly(const QString &filePath)
{
    // Set before load, because openStorage picks the backend options by it and load skips the
    // deleting checks for it.
    m_readOnly = true;
    load(filePath);
}

ZDrovWorkAreaSettings *ZDrovWorkAreaSettings::cloneToFile(const QString &filePath)
{
    // What is copied is the file on disk, and copyTo leaves an existing target alone, so the clone
    // loads whatever is at filePath afterwards. The caller owns the clone, which has no parent.
    copyTo(filePath);
    auto *clone = new ZDrovWorkAreaSettings(nullptr, m_options);
    clone->load(filePath);
    clone->setVersion(m_version);
    return clone;
}

void ZDrovWorkAreaSettings::beginGroup(const QString &prefix)
{
    m_group = joinGroupKey(m_group, prefix);
}

void ZDrovWorkAreaSettings::endGroup()
{
    const int last = m_group.lastIndexOf(GroupSeparator);
    m_group = last < 0 ? QString() : m_group.left(last);
}

void ZDrovWorkAreaSettings::setValue(const QString &key, const QString &value)
{
    if (m_backend)
        m_backend->setValue(joinGroupKey(m_group, key), value);
    // A held key list would otherwise miss a key that was just added.
    m_keyCache.clear();
}

QString ZDrovWorkAreaSettings::value(const QString &key, const QString &defaultValue)
{
    return m_backend ? m_backend->value(joinGroupKey(m_group, key), defaultValue) : defaultValue;
}

void ZDrovWorkAreaSettings::removeJoined(const QString &key)
{
    if (m_backend)
        m_backend->remove(joinGroupKey(m_group, key));
}

void ZDrovWorkAreaSettings::remove(const QString &key)
{
    removeJoined(key);
    // The store is flat, so removing a group means removing each key below it: "a" takes "a|x"
    // along and leaves "ab". allKeys returns names relative to the current group, which
    // removeJoined completes again. An empty key matches everything in the group.
    for (const QString &other : allKeys()) {
        if (inGroup(other, key))
            removeJoined(other);
    }
    m_keyCache.clear();
}

bool ZDrovWorkAreaSettings::contains(const QString &key)
{
    return m_backend && m_backend->contains(joinGroupKey(m_group, key));
}

QStringList ZDrovWorkAreaSettings::childKeys()
{
    return _childs(ChildKind::Keys);
}

QStringList ZDrovWorkAreaSettings::childGroups()
{
    return _childs(ChildKind::Groups);
}

QStringList ZDrovWorkAreaSettings::allKeys()
{
    return _childs(ChildKind::All);
}

QStringList ZDrovWorkAreaSettings::fullKeys()
{
    return _childs(ChildKind::Full);
}

// With group "a" and key "a|b|c" the rest is "b|c": All yields "b|c", Groups yields "b" and Keys
// yields nothing, as the key lies deeper. Groups yields a name once per key below it, so callers
// must expect duplicates.
void ZDrovWorkAreaSettings::filterChildKey(const QString &key, ChildKind kind, QStringList &out) const
{
    // Full keys ignore the current group and keep their whole prefix.
    if (kind == ChildKind::Full) {
        out << key;
        return;
    }
    if (!inGroup(key, m_group))
        return;
    const QString rest = m_group.isEmpty() ? key : key.mid(m_group.size() + 1);
    const int separator = rest.indexOf(GroupSeparator);
    if (kind == ChildKind::All)
        out << rest;
    else if (kind == ChildKind::Keys && separator < 0)
        out << rest;
    else if (kind == ChildKind::Groups && separator >= 0)
        out << rest.left(separator);
}

QStringList ZDrovWorkAreaSettings::_childs(ChildKind kind)
{
    QStringList result;
    try {
        // Without a hold the list is fetched anew on each call, so keys changed behind this object
        // are seen.
        if (m_holdCount == 0)
            m_keyCache.clear();
        // An empty cache means not yet filled, so an empty store is asked again even during a
        // hold.
        if (m_keyCache.isEmpty() && m_backend)
            m_keyCache = m_backend->allKeys();
        for (const QString &key : qAsConst(m_keyCache))
            filterChildKey(key, kind, result);
    } catch (const std::exception &e) {
        // An exception does not reach the caller, who gets the names gathered so far, possibly
        // none.
        writeLogInfo(QStringLiteral("%1, exception=%2")
                         .arg(QStringLiteral("ZDrovWorkAreaSettings::_childs"), QString::fromUtf8(e.what())),
                     moduleTagName());
    }
    return result;
}

// The current group plays no part here: the call goes to the backend as a whole.
void ZDrovWorkAreaSettings::clear()
{
    m_keyCache.clear();
    if (m_backend)
        m_backend->clear();
}

void ZDrovWorkAreaSettings::flush()
{
    m_keyCache.clear();
    if (m_backend && !m_readOnly)
        m_backend->sync();
    // Emitted for a read-only item as well, so the signal alone does not prove that anything was
    // written.
    emit flushFinished();
}

IAsyncFlushable *ZDrovWorkAreaSettings::asyncFlushable()
{
    // m_options is tested as passed in; the asynchronous option that openStorage sets for
    // read-only items exists only in its local copy, and read-only items are turned away here.
    if (m_readOnly || m_options.value(QStringLiteral("isUseMMap")).toBool()
        || !m_options.value(QStringLiteral("isAsyncFlush")).toBool())
        return nullptr;
    return this;
}

void ZDrovWorkAreaSettings::copyTo(const QString &filePath)
{
    // Only into a folder of the suite's own: a link in the place of one, which may lead to a folder of the user's, is
    // left as it is and named, and no copy is put where it leads.
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!os::isPrivateDir(folder) && !os::makePrivateDir(folder)) {
        writeLogWarning(QStringLiteral("copy settings: its folder %1 cannot be used").arg(folder),
                        QStringLiteral("ZDrovWorkAreaSettings::copyTo"));
        return;
    }
    // As a copy is made: never over what is there, a link that leads nowhere too. Only a file is copied, and without
    // waiting: a pipe in its place would hold the shell at the opening.
    if (QFileInfo::exists(filePath) || QFileInfo(filePath).isSymLink())
        return;
    const os::UserFileContents source = os::readUserFile(m_path);
    // Only an unreadable source is logged; in the other states, there is simply nothing to copy.
    if (source.state != os::UserFileState::Opened) {
        if (source.state == os::UserFileState::Unreadable)
            writeLogWarning(QStringLiteral("copy settings: %1 cannot be read (%2)").arg(m_path, source.unreadable),
                            QStringLiteral("ZDrovWorkAreaSettings::copyTo"));
        return;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves no half copy under the target name.
    QSaveFile copy(filePath);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(source.bytes) != source.bytes.size()
        || !os::commitSaveFile(copy))
        writeLogWarning(QStringLiteral("copy settings: %1 cannot be written (%2)").arg(filePath, copy.errorString()),
                        QStringLiteral("ZDrovWorkAreaSettings::copyTo"));
}

// Holds are counted and must be paired with releases: after two holds and one release the count is
// 1 and the cache stays. Only a count of exactly 0 drops it.
bool ZDrovWorkAreaSettings::holdKeyCache(bool hold)
{
    m_holdCount += hold ? 1 : -1;
    if (m_holdCount == 0)
        m_keyCache.clear();
    return true;
}

void ZDrovWorkAreaSettings::removeKeys(const QStringList &keys)
{
    // The key list is fetched once for the whole batch. Exact matches are removed and struck off
    // first, so the second loop only has to look for keys below the given ones: for "a" it removes
    // "a|x" and leaves "b".
    QStringList left = allKeys();
    for (const QString &key : keys) {
        removeJoined(key);
        left.removeAll(key);
    }
    for (const QString &other : qAsConst(left)) {
        for (const QString &key : keys) {
            if (isOrBelow(other, key)) {
                removeJoined(other);
                // One matching key is enough; going on would remove the same entry again.
                break;
            }
        }
    }
    m_keyCache.clear();
}

// Gives false for a read-only item and also when the file could not be removed, for instance
// because it does not exist.
bool ZDrovWorkAreaSettings::reset()
{
    if (!m_backend || m_path.isEmpty() || m_readOnly)
        return false;
    // The backend is shut down before its file goes, and nothing here opens it again; that takes
    // another load.
    m_backend->uninit();
    const bool removed = QFile::remove(m_path);
    writeLogInfo(QStringLiteral("reset settings, delete cfgFile: %1, file: %2").arg(int(removed)).arg(m_path),
                 QStringLiteral("ZDrovWorkAreaSettings::reset"));
    return removed;
}

// The caller becomes responsible for the changes taken and can return them through
// restoreFlushData when its write fails. A read-only item yields an empty set.
ZSyncSettingsChanges ZDrovWorkAreaSettings::flushData()
{
    m_keyCache.clear();
    return m_backend && !m_readOnly ? m_backend->takeChanges() : ZSyncSettingsChanges();
}

void ZDrovWorkAreaSettings::restoreFlushData(const ZSyncSettingsChanges &changes)
{
    if (m_backend)
        m_backend->restoreChanges(changes);
}

int ZDrovWorkAreaSettings::flushLockTimeoutMs() const
{
    return m_options.value(QStringLiteral("asyncFlushLockTimeoutMs"), ZSyncSettingsWrapper::DefaultLockTimeoutMs)
        .toInt();
}

bool ZDrovWorkAreaSettings::eventFilter(QObject *watched, QEvent *event)
{
    // The toolkit's settings object would write its file on its own; only flush writes it.
    if (event->type() == QEvent::UpdateRequest && m_backend && watched == m_backend->settingsObject())
        return true;
    return QObject::eventFilter(watched, event);
}

bool ZDrovWorkAreaSettings::isOverSizeSettingsFile(const QString &fileName, qint64 size, QMap<QString, QString> &report)
{
    if (size <= 0)
        return false;
    // Recorded even when the size passes, so that a later failure of the content check is reported
    // with the file size.
    report.insert(QStringLiteral("filesize"), QString::number(size));
    const qint64 limit = maxSizeFileDelete();
    // The limit counts only when it lies above MaxWorkAreaSettingsSize; the default of 0 leaves
    // this check switched off.
    if (limit > MaxWorkAreaSettingsSize && size > limit) {
        report.insert(QStringLiteral("reason"), QStringLiteral("oversize"));
        report.insert(QStringLiteral("regmaxsize"), QString::number(limit));
        writeLogInfo(QStringLiteral("%1, unloadFileSize=%2, maxSizeDelete=%3, filename: %4")
                         .arg(QStringLiteral("ZDrovWorkAreaSettings::isOverSizeSettingsFile"))
                         .arg(size)
                         .arg(limit)
                         .arg(fileName),
                     moduleTagName());
        return true;
    }
    return false;
}

// True means that load deletes the file. An empty file is accepted, since a new store has no
// groups yet.
bool ZDrovWorkAreaSettings::isIllegalSettingsData(const QString &fileName, qint64 size, QMap<QString, QString> &report)
{
    const QString tag = QStringLiteral("ZDrovWorkAreaSettings::isIllegalSettingsData");
    if (size <= 0 || !m_backend)
        return false;
    QStringList groups = childGroups();
    // A file that has content but only keys outside any group fails here.
    if (groups.isEmpty()) {
        report.insert(QStringLiteral("reason"), QStringLiteral("stashgrupsempty"));
        writeLogInfo(QStringLiteral("%1, stashGroups empty, filename: %2").arg(tag, fileName), moduleTagName());
        return true;
    }
    // childGroups repeats a group for each of its keys; without this the two counts would be of
    // keys and not of groups.
    groups.removeDuplicates();
    int valid = 0;
    int failed = 0;
    ZDrovWorkAreaManagerProxy *proxy = ZDrovWorkAreaManagerProxy::instance();
    if (proxy) {
        for (const QString &group : qAsConst(groups))
            ++(proxy->checkSettingDataGroupId(group) ? valid : failed);
    }
    report.insert(QStringLiteral("vailedsize"), QString::number(valid));
    report.insert(QStringLiteral("failedsize"), QString::number(failed));
    // One valid group is enough to keep the file: with 1 valid and 9 failed it stays.
    if (valid == 0) {
        writeLogInfo(QStringLiteral("%1, not valid stashGroups, filename: %2").arg(tag, fileName), moduleTagName());
        report.insert(QStringLiteral("reason"), QStringLiteral("vaildgroupempty"));
        return true;
    }
    // Exceeding this size alone does not condemn the file; the proxy is told the file's base name,
    // "app" for "app.cfg", and the size.
    if (size > MaxWorkAreaSettingsSize && proxy) {
        // One substitution, so that a "%1" in the file name is logged as it stands.
        writeLogInfo(QStringLiteral("fileName: %1, invalidFileSize: %2, kMaxWorkAreaSettingsSize: %3 overSize")
                         .arg(fileName, QString::number(size), QString::number(MaxWorkAreaSettingsSize)),
                     tag);
        proxy->notifySettingsFileOverSize(QFileInfo(fileName).completeBaseName(), size);
    }
    return false;
}

void ZDrovWorkAreaSettings::deleteSettingsFilename(const QString &fileName, const QMap<QString, QString> &report)
{
    if (!m_backend)
        return;
    writeLogInfo(QStringLiteral("%1, filename=%2")
                     .arg(QStringLiteral("ZDrovWorkAreaSettings::deleteSettingsFilename"), fileName),
                 moduleTagName());
    // Shut down before the removal, as in reset; load opens the storage again afterwards.
    m_backend->uninit();
    m_fileSize = 0;
    if (!QFileInfo::exists(fileName))
        return;
    // The result goes into the statistics only. load carries on in the same way whether or not the
    // file could be removed.
    const bool removed = QFile::remove(fileName);
    ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr;
    if (!statistics)
        return;
    ZDcFields fields;
    for (auto it = report.cbegin(); it != report.cend(); ++it)
        fields.insert(it.key(), it.value());
    // Added to the fields collected by the checks, so one event carries both the reason and the
    // outcome.
    fields.insert(QStringLiteral("delete"), removed ? QStringLiteral("ok") : QStringLiteral("failed"));
    statistics->postGeneralEvent(QStringLiteral("workspace_deletesettingscfg"), fields);
}
