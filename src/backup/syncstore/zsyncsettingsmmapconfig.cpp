/*
 * Moves settings between the shared view and this process's section. attach parses the view into
 * the section, callers then change the section alone, and sync writes the whole section back when
 * it is dirty. At quit the text is written once more, flushed and unmapped. The view belongs to
 * the mapping object, held through a QPointer that becomes null if its parent deletes it first.
 */
#include "zsyncsettingsmmapconfig.h"

#include "zsyncsettingsmmap.h"

#include "util/settings/log.h"

#include <QCoreApplication>

ZSyncSettingsMMapConfig::ZSyncSettingsMMapConfig(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &ZSyncSettingsMMapConfig::onAppAboutToQuit);
}

bool ZSyncSettingsMMapConfig::isMapped() const
{
    return m_mmap && m_mmap->isMapped();
}

void ZSyncSettingsMMapConfig::attach()
{
    if (!m_mmap || m_mmap->isMapped())
        return;
    const QString tag = QStringLiteral("ZSyncSettingsMMapConfig::attach");
    const QString path = m_mmap->filePath();
    // The check has to pass before parsing, which reads up to a zero byte and relies on one being
    // inside the view.
    if (m_mmap->open() && !m_mmap->checkMMapFileDataValid()) {
        writeLogWarning(QStringLiteral("checkMMapFileDataValid false dettach, filePath: %1").arg(path), tag);
        return;
    }
    // Reached after a failed open too, since the condition above then stops at its first half.
    if (!m_mmap->isMapped()) {
        writeLogWarning(QStringLiteral("mmap attach failed, filePath: %1").arg(path), tag);
        return;
    }
    // Parsing does not mark keys as changed, so a clean section stays clean and the next sync has
    // nothing to write.
    const int count = m_section.parseString(m_mmap->data());
    writeLogInfo(QStringLiteral("setting-config cnt: %1").arg(count),
                 QStringLiteral("ZSyncSettingsMMapConfig::parseConfigData"));
    writeLogWarning(QStringLiteral("mmap attach succeed, read filePath: %1").arg(path), tag);
}

bool ZSyncSettingsMMapConfig::sync()
{
    if (!isMapped())
        return false;
    const QString tag = QStringLiteral("ZSyncSettingsMMapConfig::sync");
    if (!m_section.isDirty()) {
        writeLogInfo(QStringLiteral("mmap sync, not need updated, filePath: %1...").arg(m_mmap->filePath()), tag);
        return true;
    }
    m_section.markClean();
    // A section emptied since the last write empties the mapping, or the removed keys would come back.
    const bool written = updateMMap(true);
    writeLogInfo(QStringLiteral("mmap sync, filePath: %1...").arg(m_mmap->filePath()), tag);
    return written;
}

bool ZSyncSettingsMMapConfig::updateMMap(bool writeEmpty)
{
    if (!isMapped())
        return false;
    const QByteArray text = m_section.toCacheString().toUtf8();
    if (text.isEmpty() && !writeEmpty)
        return true;
    // The extra byte is the zero that QByteArray keeps behind its data. "[General]" with the
    // single line "a=1" is 14 bytes, so 15 are passed; an empty text passes 1 and thereby blanks
    // the view.
    return m_mmap->updateMemoryCache(text.constData(), text.size() + 1);
}

void ZSyncSettingsMMapConfig::deleteSettingMMap()
{
    if (!m_mmap)
        return;
    m_section.clear();
    // clear marks the section dirty, which is undone here because dropping the keys is not a
    // change to be written.
    m_section.markClean();
    m_mmap->uninitMMap();
    delete m_mmap.data();
    m_mmap = nullptr;
    writeLogInfo(QStringLiteral("mmap dettach, ready delete ZSyncSettingsMMap"),
                 QStringLiteral("ZSyncSettingsMMapConfig::deleteSettingMMap"));
}

void ZSyncSettingsMMapConfig::onAppAboutToQuit()
{
    if (!m_mmap)
        return;
    // Called without writeEmpty, so a section that holds no keys leaves the text in the view
    // alone.
    updateMMap();
    m_mmap->flush();
    m_mmap->uninitMMap();
}
