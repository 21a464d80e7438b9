/*
 * Forwards the settings interface to a head item that load creates, so until then writes do
 * nothing and reads come back empty. The base item and the stash are held beside the head and
 * owned here. beginGroup and endGroup move head and base together, so both stay at the same group
 * for a comparison. Flushing the head, through flush or flushData, also gives the data a new
 * version string derived from the base.
 */
#include "zsyncsettingsdata.h"

#include "backup/syncsettings/zsyncdiffinfo.h"
#include "backup/syncstore/zdrovworkareasettings.h"
#include "backup/syncstore/zsyncsettingswrapper.h"

#include <QUuid>

ZSyncSettingsData::ZSyncSettingsData(QObject *parent, const QVariantMap &options)
    : QObject(parent)
    , m_options(options)
{
}

// The head is made without a QObject parent, so nothing else would delete it; base and stash
// became owned when they were set.
ZSyncSettingsData::~ZSyncSettingsData()
{
    delete m_stash;
    delete m_head;
    delete m_base;
}

void ZSyncSettingsData::load(const QString &metaPath, const QString &headPath)
{
    Q_UNUSED(metaPath)
    if (!m_head)
        m_head = new ZDrovWorkAreaSettings(nullptr, m_options);
    // The head object is made once and kept; a later load reuses it with the new path.
    m_headPath = headPath;
    m_head->load(headPath);
}

// Takes ownership of the base and deletes the one before. Setting the current base again is
// harmless, because of the comparison.
void ZSyncSettingsData::setBase(ISyncSettingsData *base)
{
    if (base != m_base)
        delete m_base;
    m_base = base;
}

void ZSyncSettingsData::setStash(ZSyncDiffInfo *stash)
{
    if (stash != m_stash)
        delete m_stash;
    m_stash = stash;
}

QString ZSyncSettingsData::newVersion() const
{
    const QString base = m_base ? m_base->currentVersion() : QStringLiteral("NoBaseVeriosn");
    // With a base at version "7" this gives "7-{uuid}", a different string on each call, even for
    // unchanged data.
    return base + QLatin1Char('-') + QUuid::createUuid().toString();
}

void ZSyncSettingsData::beginGroup(const QString &prefix)
{
    if (m_head)
        m_head->beginGroup(prefix);
    if (m_base)
        m_base->beginGroup(prefix);
    m_group = joinGroupKey(m_group, prefix);
}

void ZSyncSettingsData::endGroup()
{
    if (m_head)
        m_head->endGroup();
    if (m_base)
        m_base->endGroup();
    // Drops the last component: "a|b" becomes "a", and "a" becomes the empty group.
    const int last = m_group.lastIndexOf(QLatin1Char('|'));
    m_group = last < 0 ? QString() : m_group.left(last);
}

void ZSyncSettingsData::setValue(const QString &key, const QString &value)
{
    if (m_head)
        m_head->setValue(key, value);
}

QString ZSyncSettingsData::value(const QString &key, const QString &defaultValue)
{
    return m_head ? m_head->value(key, defaultValue) : QString();
}

void ZSyncSettingsData::remove(const QString &key)
{
    if (m_head)
        m_head->remove(key);
}

bool ZSyncSettingsData::contains(const QString &key)
{
    return m_head && m_head->contains(key);
}

namespace {

// The head lists a group once for each key below it, so "a|x" and "a|y" give "a" twice in
// childGroups.
QStringList distinct(QStringList list)
{
    list.removeDuplicates();
    return list;
}

} // namespace

QStringList ZSyncSettingsData::childKeys()
{
    return m_head ? distinct(m_head->childKeys()) : QStringList();
}

QStringList ZSyncSettingsData::childGroups()
{
    return m_head ? distinct(m_head->childGroups()) : QStringList();
}

QStringList ZSyncSettingsData::allKeys()
{
    return m_head ? distinct(m_head->allKeys()) : QStringList();
}

QStringList ZSyncSettingsData::fullKeys()
{
    return m_head ? distinct(m_head->fullKeys()) : QStringList();
}

void ZSyncSettingsData::clear()
{
    if (m_head)
        m_head->clear();
}

void ZSyncSettingsData::flush()
{
    if (!m_head)
        return;
    m_head->flush();
    m_version = newVersion();
}

IAsyncFlushable *ZSyncSettingsData::asyncFlushable()
{
    // The memory-mapped mode rules out asynchronous flushing, even when both options are set.
    if (m_options.value(QStringLiteral("isUseMMap")).toBool()
        || !m_options.value(QStringLiteral("isAsyncFlush")).toBool())
        return nullptr;
    return this;
}

void ZSyncSettingsData::copyTo(const QString &filePath)
{
    if (m_head)
        m_head->copyTo(filePath);
}

bool ZSyncSettingsData::holdKeyCache(bool hold)
{
    if (m_head)
        m_head->holdKeyCache(hold);
    return true;
}

void ZSyncSettingsData::removeKeys(const QStringList &keys)
{
    if (m_head)
        m_head->removeKeys(keys);
}

bool ZSyncSettingsData::reset()
{
    return m_head && m_head->reset();
}

qint64 ZSyncSettingsData::fileSize()
{
    return m_head ? m_head->fileSize() : 0;
}

ZSyncSettingsChanges ZSyncSettingsData::flushData()
{
    if (!m_head)
        return {};
    const ZSyncSettingsChanges changes = m_head->flushData();
    // The version changes even if there was nothing to take, and restoreFlushData does not bring
    // the old one back.
    m_version = newVersion();
    return changes;
}

void ZSyncSettingsData::restoreFlushData(const ZSyncSettingsChanges &changes)
{
    if (m_head)
        m_head->restoreFlushData(changes);
}

QString ZSyncSettingsData::flushFilePath() const
{
    return m_head ? m_head->flushFilePath() : QString();
}

int ZSyncSettingsData::flushLockTimeoutMs() const
{
    return m_options.value(QStringLiteral("asyncFlushLockTimeoutMs"), ZSyncSettingsWrapper::DefaultLockTimeoutMs)
        .toInt();
}
