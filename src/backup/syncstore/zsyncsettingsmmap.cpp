/*
 * Holds one settings file's text in a shared memory view. Opening takes two steps: openFileMap
 * creates the os::MappedFile, then mapViewFileMap records its size and sets m_mapped, the flag
 * that decides whether the view may be used. After that updateMemoryCache replaces the whole text
 * and flush asks for it to be written out. uninitMMap brings the object back to its unmapped
 * state, from which open can start again.
 */
#include "zsyncsettingsmmap.h"

#include "os/mappedfile.h"
#include "util/settings/log.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

ZSyncSettingsMMap::ZSyncSettingsMMap(QObject *parent, const QString &filePath, int mmapSize)
    : QObject(parent)
    , m_mmapSize(mmapSize)
    , m_cfgFileKey(mappingName(filePath))
    , m_filePath(filePath)
{
}

// Defined here because the header only declares os::MappedFile, and the unique_ptr needs the
// complete type to delete it.
ZSyncSettingsMMap::~ZSyncSettingsMMap()
{
    uninitMMap();
}

QString ZSyncSettingsMMap::mappingName(const QString &filePath)
{
    if (filePath.isEmpty())
        return {};
    return QString(QStringLiteral("ZDCFG_CACHE:") + filePath).replace(QLatin1Char('\\'), QLatin1Char('_'));
}

qint64 ZSyncSettingsMMap::viewSize() const
{
    if (m_mmapSize > 0)
        return m_mmapSize;
    // A 300-byte or absent file gets 1048576 bytes, one of 1572864 bytes keeps its own size, and
    // one of 5 MiB gets 2097152.
    return qBound(MinimumSize, QFileInfo(m_filePath).size(), MaximumSize);
}

bool ZSyncSettingsMMap::open()
{
    if (!m_mapped && !openFileMap())
        return false;
    return mapViewFileMap();
}

bool ZSyncSettingsMMap::openFileMap()
{
    if (m_cfgFileKey.isEmpty())
        return false;
    if (m_mapped)
        return true;
    // Kept in a local until it has opened, so that a failure leaves m_file as it was.
    auto file = std::make_unique<os::MappedFile>();
    if (!file->open(m_filePath, viewSize())) {
        writeLogWarning(
            QStringLiteral("mmap failed, cfgFile: %1, nError: %2").arg(m_cfgFileKey, QString::number(file->error())),
            QStringLiteral("ZSyncSettingsMMap::openFileMap"));
        return false;
    }
    m_file = std::move(file);
    return true;
}

bool ZSyncSettingsMMap::mapViewFileMap()
{
    // Requires a successful openFileMap; a second call once mapped changes nothing.
    if (!m_file)
        return false;
    if (m_mapped)
        return true;
    m_sizeBytes = quint32(m_file->size());
    m_mapped = true;
    writeLogInfo(QStringLiteral("MapViewOfFile succeeded, cfgFileKey: %1, m_sizeBytes: %2")
                     .arg(m_cfgFileKey, QString::number(m_sizeBytes)),
                 QStringLiteral("ZSyncSettingsMMap::mapViewFileMap"));
    return true;
}

bool ZSyncSettingsMMap::checkMMapFileDataValid() const
{
    bool valid = false;
    // The size test must come before the last byte is read, since a size of 0 would give an index
    // below the view. Only the last suffix counts: "a.CFG" passes, "a.cfg.bak" does not.
    if (m_mapped && m_file && m_sizeBytes != 0 && !m_filePath.isEmpty()
        && QFileInfo(m_filePath).suffix().compare(QLatin1String("cfg"), Qt::CaseInsensitive) == 0) {
        // Readers take the text up to its first zero, so a zero in the last byte guarantees that
        // they stop inside the view.
        valid = m_file->data()[m_sizeBytes - 1] == 0;
        if (!valid) {
            writeLogInfo(QStringLiteral("MapViewOfFile invalid, need reattch, cfgFileKey: %1, init::m_mmapSize: %2, "
                                        "filemap::m_sizeBytes: %3")
                             .arg(m_cfgFileKey, QString::number(m_mmapSize), QString::number(m_sizeBytes)),
                         QStringLiteral("ZSyncSettingsMMap::checkMMapFileDataValid"));
        }
    }
    writeLogInfo(QStringLiteral("MapViewOfFile check isValid: %1, cfgFileKey: %2").arg(int(valid)).arg(m_cfgFileKey),
                 QStringLiteral("ZSyncSettingsMMap::checkMMapFileDataValid"));
    return valid;
}

bool ZSyncSettingsMMap::updateMemoryCache(const char *text, qint64 length)
{
    if (!text || length <= 0 || !m_mapped)
        return false;
    // Checked before anything is touched, so that the text that other processes read stays whole.
    if (length > qint64(m_sizeBytes)) {
        writeLogWarning(QStringLiteral("updateMemoryCache too long, cfgFileKey: %1, nErr: %2, length: %3")
                            .arg(m_cfgFileKey, QString::number(ERANGE), QString::number(length)),
                        QStringLiteral("ZSyncSettingsMMap::updateMemoryCache"));
        return false;
    }
    char *view = m_file->data();
    // Zeroing the whole view removes the tail of a longer earlier text and keeps the last byte
    // zero. A length equal to m_sizeBytes still fits, because the last byte copied is then the
    // text's own terminating zero.
    std::memset(view, 0, m_sizeBytes);
    std::memcpy(view, text, size_t(length));
    return true;
}

void ZSyncSettingsMMap::flush()
{
    if (!m_mapped)
        return;
    if (m_file->flush()) {
        writeLogInfo(QStringLiteral("FlushViewOfFile succeeded, cfgFileKey: %1, sizeBytes: %2")
                         .arg(m_cfgFileKey, QString::number(m_sizeBytes)),
                     QStringLiteral("ZSyncSettingsMMap::flush"));
    } else {
        writeLogWarning(QStringLiteral("FlushViewOfFile failed, cfgFileKey: %1, nErr: %2")
                            .arg(m_cfgFileKey, QString::number(m_file->error())),
                        QStringLiteral("ZSyncSettingsMMap::flush"));
    }
}

void ZSyncSettingsMMap::uninitMMap()
{
    // Only a mapped view is closed, so this may be called repeatedly, as when the destructor
    // follows an explicit call.
    if (m_mapped) {
        const bool ok = m_file->close();
        writeLogInfo(QStringLiteral("UnmapViewOfFile, bRet: %1, error: %2").arg(int(ok)).arg(ok ? 0 : m_file->error()),
                     QStringLiteral("ZSyncSettingsMMap::uninitMMap"));
    }
    // Outside the condition, because openFileMap may have set m_file without mapViewFileMap having
    // run. It also comes after the log line, which still asks the file for its error.
    m_file.reset();
    m_mapped = false;
    m_sizeBytes = 0;
}

char *ZSyncSettingsMMap::data() const
{
    // The pointer must not be kept beyond uninitMMap, which drops the file behind it.
    return m_mapped ? m_file->data() : nullptr;
}
