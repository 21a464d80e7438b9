#include "zsyncsettingswrapper.h"

#include "zsyncsettingsmmap.h"
#include "zsyncsettingsmmapconfig.h"
#include "zsyncsettingssection.h"

#include "os/inifile.h"
#include "os/lockfile.h"
#include "os/paths.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "util/settings/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTextStream>
#include <QThread>

#include <cctype>

namespace {

// Each time, another writer that went on without the lock has put another file in place meanwhile.
constexpr int MostWriteAttempts = 5;

std::function<void()> &beforeWrite()
{
    static std::function<void()> step;
    return step;
}

// The values as the wrapper hands them out: as text.
QMap<QString, QString> textValues(const os::IniValues &ini)
{
    QMap<QString, QString> values;
    for (auto it = ini.values.cbegin(); it != ini.values.cend(); ++it)
        values.insert(it.key(), it.value().toString());
    return values;
}

// Why the file may not be written: something that cannot be read in its place, which may hold all the keys, or a link
// to what holds no settings, as a letter of the user's, which the file would replace. Empty when it may.
QString refusalToWrite(const QString &filePath, const os::IniValues &onDisk)
{
    if (!onDisk.unreadable.isEmpty())
        return QStringLiteral("%1 cannot be read (%2), and it is left as it is").arg(filePath, onDisk.unreadable);
    // The toolkit's object takes the lock to read the file as well as to write it.
    if (const QString lock = os::notALockFile(filePath + QStringLiteral(".lock")); !lock.isEmpty())
        return QStringLiteral("%1: %2, and it is left as it is").arg(filePath, lock);
    if (onDisk.formatError && QFileInfo(filePath).isSymLink())
        return QStringLiteral("%1 is a link to %2, which holds no settings and is left as it is")
            .arg(filePath, QFileInfo(filePath).symLinkTarget());
    return {};
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

ZSyncSettingsWrapper::ZSyncSettingsWrapper(QObject *owner, const QString &filePath, const QVariantMap &options)
    : QObject(owner)
    , m_options(options)
    , m_filePath(filePath)
{
}

ZSyncSettingsWrapper::~ZSyncSettingsWrapper()
{
    delete m_section;
}

bool ZSyncSettingsWrapper::isUseMMap() const
{
    return m_options.value(QStringLiteral("isUseMMap")).toBool();
}

bool ZSyncSettingsWrapper::isAsyncFlush() const
{
    return !isUseMMap() && m_options.value(QStringLiteral("isAsyncFlush")).toBool();
}

bool ZSyncSettingsWrapper::init()
{
    if (!owner())
        return false;
    if (isUseMMap()) {
        // Only in a folder of the suite's own: a link in the place of one, which may lead to a folder of the user's, is
        // left as it is and named. A new file is made only where nothing is, not through a link that leads nowhere.
        const QString folder = QFileInfo(m_filePath).absolutePath();
        if (!os::isPrivateDir(folder) && !os::makePrivateDir(folder))
            return false;
        if (!QFileInfo(m_filePath).isSymLink() && !QFileInfo::exists(m_filePath))
            QFile(m_filePath).open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (m_mmapConfig)
            return true;
        const int size = m_options.value(QStringLiteral("defaultMMapFileSize")).toInt();
        m_mmapConfig = new ZSyncSettingsMMapConfig(owner());
        m_mmapConfig->setMMap(new ZSyncSettingsMMap(owner(), m_filePath, size));
    } else if (isAsyncFlush()) {
        QMutexLocker lock(&m_mutex);
        if (!m_section) {
            m_section = new ZSyncSettingsSection;
            const QMap<QString, QString> values = textValues(os::readIniFile(m_filePath));
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                m_section->setValue(it.key(), it.value());
            m_section->markClean();
        }
    } else if (!m_settings) {
        // The toolkit's object reads and writes the file itself: only where a file of settings, or nothing, is.
        if (const QString refusal = refusalToWrite(m_filePath, os::readIniFile(m_filePath)); !refusal.isEmpty()) {
            writeLogWarning(QStringLiteral("init: %1").arg(refusal), QStringLiteral("ZSyncSettingsWrapper::init"));
            return false;
        }
        m_settings = new QSettings(m_filePath, QSettings::IniFormat, owner());
        m_settings->installEventFilter(owner());
    }
    return m_mmapConfig || m_section || m_settings;
}

void ZSyncSettingsWrapper::attach()
{
    if (m_mmapConfig)
        m_mmapConfig->attach();
}

void ZSyncSettingsWrapper::uninit()
{
    if (m_mmapConfig) {
        m_mmapConfig->deleteSettingMMap();
        delete m_mmapConfig.data();
    }
    {
        QMutexLocker lock(&m_mutex);
        delete m_section;
        m_section = nullptr;
    }
    if (m_settings) {
        m_settings->removeEventFilter(owner());
        delete m_settings.data();
    }
}

QString ZSyncSettingsWrapper::value(const QString &key, const QString &defaultValue)
{
    if (m_mmapConfig)
        return m_mmapConfig->section().stringValue(key, defaultValue);
    QMutexLocker lock(&m_mutex);
    if (m_section)
        return m_section->stringValue(key, defaultValue);
    lock.unlock();
    return m_settings ? m_settings->value(key, defaultValue).toString() : defaultValue;
}

void ZSyncSettingsWrapper::setValue(const QString &key, const QString &value)
{
    if (key.isEmpty())
        return;
    if (m_mmapConfig) {
        m_mmapConfig->section().setValue(key, value);
        return;
    }
    QMutexLocker lock(&m_mutex);
    if (m_section) {
        m_section->setValue(key, value);
        return;
    }
    lock.unlock();
    if (m_settings)
        m_settings->setValue(key, value);
}

void ZSyncSettingsWrapper::remove(const QString &key)
{
    if (m_mmapConfig) {
        m_mmapConfig->section().remove(key);
        return;
    }
    QMutexLocker lock(&m_mutex);
    if (m_section) {
        m_section->remove(key);
        return;
    }
    lock.unlock();
    if (m_settings)
        m_settings->remove(key);
}

bool ZSyncSettingsWrapper::contains(const QString &key)
{
    if (m_mmapConfig)
        return m_mmapConfig->section().contains(key);
    QMutexLocker lock(&m_mutex);
    if (m_section)
        return m_section->contains(key);
    lock.unlock();
    return m_settings && m_settings->contains(key);
}

void ZSyncSettingsWrapper::clear()
{
    if (m_mmapConfig)
        return;
    QMutexLocker lock(&m_mutex);
    if (m_section) {
        m_section->clear();
        return;
    }
    lock.unlock();
    if (m_settings)
        m_settings->clear();
}

QStringList ZSyncSettingsWrapper::allKeys()
{
    if (m_mmapConfig)
        return m_mmapConfig->section().keys();
    QMutexLocker lock(&m_mutex);
    if (m_section)
        return m_section->keys();
    lock.unlock();
    return m_settings ? m_settings->allKeys() : QStringList();
}

bool ZSyncSettingsWrapper::sync()
{
    if (m_mmapConfig)
        return m_mmapConfig->sync();
    if (isAsyncFlush()) {
        const ZSyncSettingsChanges changes = takeChanges();
        if (changes.isEmpty())
            return true;
        const bool written = writeToFile(changes, m_filePath, DefaultLockTimeoutMs);
        if (!written)
            restoreChanges(changes);
        return written;
    }
    if (!m_settings)
        return false;
    // It reads the file again before it writes it.
    if (const QString refusal = refusalToWrite(m_filePath, os::readIniFile(m_filePath)); !refusal.isEmpty()) {
        writeLogWarning(QStringLiteral("sync: %1").arg(refusal), QStringLiteral("ZSyncSettingsWrapper::sync"));
        return false;
    }
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QObject *ZSyncSettingsWrapper::settingsObject() const
{
    if (m_mmapConfig)
        return m_mmapConfig;
    return m_settings;
}

ZSyncSettingsChanges ZSyncSettingsWrapper::takeChanges()
{
    if (m_mmapConfig) {
        m_mmapConfig->sync();
        return {};
    }
    if (!onMainThread())
        return {};
    QMutexLocker lock(&m_mutex);
    return m_section ? m_section->takeChanges() : ZSyncSettingsChanges();
}

void ZSyncSettingsWrapper::restoreChanges(const ZSyncSettingsChanges &changes)
{
    QMutexLocker lock(&m_mutex);
    if (m_section)
        m_section->restoreChanges(changes);
}

bool ZSyncSettingsWrapper::writeToFile(const ZSyncSettingsChanges &changes, const QString &filePath, int timeoutMs)
{
    const QString tag = QStringLiteral("ZSyncSettingsWrapper::writeToFile");
    if (changes.isEmpty() || filePath.isEmpty())
        return false;
    if (timeoutMs <= 0)
        timeoutMs = DefaultLockTimeoutMs;
    // Only in a folder of the suite's own: a link in the place of one, which may lead to a folder of the user's, is
    // left as it is and named, and nothing is written where it leads.
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!os::isPrivateDir(folder) && !os::makePrivateDir(folder)) {
        writeLogWarning(QStringLiteral("writeToFile: its folder %1 cannot be used").arg(folder), tag);
        return false;
    }

    // The toolkit reads a lock that it finds to learn who holds it: a pipe in its place would hold it at the opening.
    const QString lockPath = filePath + QStringLiteral(".lock");
    if (const QString refusal = os::notALockFile(lockPath); !refusal.isEmpty()) {
        writeLogWarning(QStringLiteral("writeToFile: %1, and it is left as it is").arg(refusal), tag);
        return false;
    }
    // A writer that keeps the lock, as one that is stopped while it writes, holds the others up once only: they go on
    // without it, and each writer that finds another file put in place since its reading makes its changes again to
    // that one. Its lock stays its own, so that no third writer comes in as if it held the turn. A lock whose writer
    // has ended is taken at once.
    os::LockFile lock(lockPath);
    if (!lock.tryLock(timeoutMs, os::LockFile::Patience::OncePerHolder)) {
        const os::LockFile::Holder holder = lock.holder();
        writeLogWarning(
            QStringLiteral("writeToFile tryLock failed after %1ms, error=%2, locker pid=%3, host=%4, app=%5")
                .arg(timeoutMs)
                .arg(int(lock.error()))
                .arg(holder.pid)
                .arg(holder.host, holder.program),
            tag);
        if (lock.error() != os::LockFile::Error::Held) {
            writeLogWarning(QStringLiteral("writeToFile: its lock %1 cannot be made: %2").arg(lockPath, lock.reason()),
                            tag);
            return false;
        }
        writeLogWarning(
            QStringLiteral("writeToFile: %1 is written without its lock, which another writer keeps").arg(filePath),
            tag);
    }

    for (int attempt = 0; attempt < MostWriteAttempts; ++attempt) {
        // Read under the lock, so that a key that another process wrote since this one loaded the file is kept.
        const os::IniValues onDisk = os::readIniFile(filePath);
        if (const QString refusal = refusalToWrite(filePath, onDisk); !refusal.isEmpty()) {
            writeLogWarning(QStringLiteral("writeToFile: %1").arg(refusal), tag);
            return false;
        }
        QMap<QString, QString> values;
        if (!changes.cleared)
            values = textValues(onDisk);
        for (auto it = changes.changed.cbegin(); it != changes.changed.cend(); ++it)
            values.insert(it.key(), it.value());
        for (const QString &key : changes.removed)
            values.remove(key);
        if (beforeWrite())
            beforeWrite()();

        // Through a link in its place, which stays.
        const os::WriteTarget target = os::writeTargetOf(filePath);
        if (!target) {
            writeLogWarning(QStringLiteral("writeToFile: %1, and it is left as it is").arg(target.refusal), tag);
            return false;
        }
        QSaveFile file(target.path);
        if (!file.open(QIODevice::WriteOnly)) {
            writeLogWarning(QStringLiteral("writeToFile QSaveFile open failed: %1").arg(file.errorString()), tag);
            return false;
        }
        const QByteArray content = fileContent(values);
        if (file.write(content) != content.size()) {
            writeLogWarning(QStringLiteral("writeToFile QSaveFile write failed: %1").arg(file.errorString()), tag);
            return false;
        }
        // Looked at last, so that little time is left for another writer before the file takes its place: the values
        // that another one put there since the reading are not written over with older ones.
        if (os::identityOf(filePath) != onDisk.identity) {
            file.cancelWriting();
            file.commit();
            writeLogWarning(
                QStringLiteral("writeToFile: another writer replaced %1 meanwhile, and the changes are made "
                               "to its file")
                    .arg(filePath),
                tag);
            continue;
        }
        if (!os::commitSaveFile(file)) {
            writeLogWarning(QStringLiteral("writeToFile QSaveFile commit failed: %1").arg(file.errorString()), tag);
            return false;
        }
        return true;
    }
    return false;
}

void ZSyncSettingsWrapper::setBeforeWrite(std::function<void()> step)
{
    beforeWrite() = std::move(step);
}

QByteArray ZSyncSettingsWrapper::fileContent(const QMap<QString, QString> &values)
{
    QByteArray content;
    if (values.isEmpty())
        return content;
    QTextStream stream(&content, QIODevice::WriteOnly);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    stream << "[General]\r\n";
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        stream << QString::fromLatin1(encodeKey(it.key())) << '=' << escapeValue(it.value()) << "\r\n";
    stream.flush();
    return content;
}

QByteArray ZSyncSettingsWrapper::encodeKey(const QString &key)
{
    // The toolkit's INI reader takes "%XX" as one character of that code and "%UXXXX" as a wider one; UTF-8 bytes
    // written one by one would come back as other characters.
    QByteArray encoded;
    encoded.reserve(key.size());
    for (const QChar c : key) {
        const ushort code = c.unicode();
        if (code < 0x80 && (std::isalnum(code) || code == '-' || code == '_' || code == '.'))
            encoded += char(code);
        else if (code <= 0xff)
            encoded += '%' + QByteArray::number(code, 16).rightJustified(2, '0').toUpper();
        else
            encoded += "%U" + QByteArray::number(code, 16).rightJustified(4, '0').toUpper();
    }
    return encoded;
}

QString ZSyncSettingsWrapper::escapeValue(const QString &text)
{
    bool quote = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('='));
    bool afterHexEscape = false;
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        bool hexEscape = false;
        switch (c.unicode()) {
        case '"':
            escaped += QStringLiteral("\\\"");
            quote = true;
            break;
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case 0:
            break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() <= 0x7e && !(afterHexEscape && isHexDigit(c))) {
                escaped += c;
            } else {
                escaped += QStringLiteral("\\x%1").arg(c.unicode(), 0, 16);
                hexEscape = true;
            }
        }
        afterHexEscape = hexEscape;
    }
    return quote ? QLatin1Char('"') + escaped + QLatin1Char('"') : escaped;
}
