#include "logincache.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/damagedfile.h"
#include "os/inifile.h"
#include "os/lockfile.h"
#include "os/paths.h"
#include "os/registry.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "util/account/zrc4cipher.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>
#include <QUuid>

#include <mutex>
#include <optional>

namespace {

// Part of the key of every cache file that was ever written: it must never change.
const QLatin1String DeviceIdPrefix("ARDO-");
const QLatin1String CacheVersion("V1.3");
const QLatin1String GuideShownKey("newGuideShow");
// How long a change of the guide's file waits for a writer that holds the file's turn, once per holder.
constexpr int GuideLockTimeoutMs = 2000;

struct TextField
{
    const char *key;
    QString ZLumoIpcLoginCache::*member;
    bool isPath = false;
};

const TextField TextFields[] = {
    {"userID", &ZLumoIpcLoginCache::userID},
    {"userName", &ZLumoIpcLoginCache::userName},
    {"ardoKey", &ZLumoIpcLoginCache::ardoKey},
    {"encryptArdoSid", &ZLumoIpcLoginCache::encryptArdoSid},
    {"cookie", &ZLumoIpcLoginCache::cookie},
    {"userInfo", &ZLumoIpcLoginCache::userInfo},
    {"cacheRootPath", &ZLumoIpcLoginCache::cacheRootPath, true},
    {"syncFileRootPath", &ZLumoIpcLoginCache::syncFileRootPath, true},
    {"roamingMode", &ZLumoIpcLoginCache::roamingMode},
    {"thumbnailUrl", &ZLumoIpcLoginCache::thumbnailUrl},
    {"thumbnailLocalPath", &ZLumoIpcLoginCache::thumbnailLocalPath, true},
    {"email", &ZLumoIpcLoginCache::email},
    {"phoneNumber", &ZLumoIpcLoginCache::phoneNumber},
    {"firstName", &ZLumoIpcLoginCache::firstName},
    {"lastName", &ZLumoIpcLoginCache::lastName},
    {"country", &ZLumoIpcLoginCache::country},
    {"province", &ZLumoIpcLoginCache::province},
    {"city", &ZLumoIpcLoginCache::city},
    {"address", &ZLumoIpcLoginCache::address},
    {"postal", &ZLumoIpcLoginCache::postal},
    {"companyID", &ZLumoIpcLoginCache::companyID},
    {"regtime", &ZLumoIpcLoginCache::regtime},
};

QString currentUserId()
{
    return cloudSettingValue("userinfo", "userid");
}

// Only a folder of the user's own that no one else can write in holds the cache, which names the user and keeps their
// session: a link in its place, which may lead to a folder of theirs, is left as it is and named.
bool ensureFolder(const QString &path)
{
    return os::isPrivateDir(path) || os::makePrivateDir(path);
}

QString fileInCacheRoot(const QString &userId, const QString &fileName)
{
    const QString root = loginCacheRoot(userId);
    return root.isEmpty() ? QString() : QDir(root).absoluteFilePath(fileName);
}

QString readOrMakeDeviceId()
{
    zrt::ZHKSoftwareSettings settings(QSettings::UserScope, "roamingdevice");
    QString id = settings.value("deviceid").toString();
    if (id.isEmpty()) {
        // Settings that cannot be read may hold an id: one made now would stay with this process's changes and be
        // stored over it once they can be read again.
        if (os::openUserFile(os::Registry::hiveFile(os::Hive::User)).state == os::UserFileState::Unreadable)
            return {};
        id = DeviceIdPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        // An id that the settings cannot keep, as in a folder that cannot be written, would be lost with this process:
        // a cache written with it would be unreadable at the next start. Without an id no cache is read or written.
        if (!settings.setValue("deviceid", id))
            return {};
    }
    return id;
}

// Nothing when there is no file to take yet; an empty record for a file that cannot be understood. A damaged one is
// set aside whole, so that it is neither taken up again nor lost: the service writes a new one at its next sign-in.
// One that cannot be read at all stays where it is and is named.
std::optional<ZLumoIpcLoginCache> readLoginCache()
{
    const QString path = loginCacheFilePath(currentUserId());
    if (path.isEmpty())
        return std::nullopt;
    os::UserFileContents file = os::readUserFile(path);
    if (file.state == os::UserFileState::Unreadable)
        os::announceUnreadable(path, QString::fromLatin1(LoginCacheName), file.unreadable);
    if (file.state != os::UserFileState::Opened || roamingDeviceId().isEmpty())
        return std::nullopt;
    QByteArray &content = file.bytes;
    const QString damage = loginCacheDamage(content);
    if (!damage.isEmpty()) {
        ZxLoggerLite::writeWarning(
            QStringLiteral("zdrovane"),
            os::setAsideDamaged(path, QString::fromLatin1(LoginCacheName), damage, file.identity).notice);
        return ZLumoIpcLoginCache();
    }
    decryptLoginCache(content);
    ZLumoIpcLoginCache record;
    parseLoginCache(content, record);
    return record;
}

QString guideFilePath()
{
    return cloudUserDataPath() + "/config.ini";
}

// The account client's file that records whether its guide was shown, read where it is: only a regular file, and
// without waiting at a pipe in its place.
os::IniValues readGuideFile()
{
    return os::readIniFile(guideFilePath(), "UTF-8");
}

// Puts \a values in place of the file, through a link in its place; one that leads nowhere, or anything but a file
// there, is left as it is. The toolkit's settings write them into a draft beside the file that they replace, in its own
// folder, since they write a file by its path alone; the draft's bytes then take the file's place whole.
void storeGuideFile(const QVariantMap &values)
{
    const QString path = guideFilePath();
    const os::WriteTarget target = os::writeTargetOf(path);
    QString why = target.refusal;
    if (why.isEmpty()) {
        QTemporaryFile draft(QFileInfo(target.path).dir().filePath(QStringLiteral(".config.ini.draft-XXXXXX")));
        QByteArray bytes;
        if (!draft.open()) {
            why = QStringLiteral("its draft cannot be made: %1").arg(draft.errorString());
        } else {
            draft.close();
            {
                QSettings settings(draft.fileName(), QSettings::IniFormat);
                settings.setIniCodec("UTF-8");
                for (auto value = values.cbegin(); value != values.cend(); ++value)
                    settings.setValue(value.key(), value.value());
                settings.sync();
                if (settings.status() != QSettings::NoError)
                    why = QStringLiteral("its draft cannot be written");
            }
            QFile written;
            if (why.isEmpty() && os::openUserFile(written, draft.fileName()) == os::UserFileState::Opened)
                bytes = written.readAll();
            else if (why.isEmpty())
                why = QStringLiteral("its draft cannot be read");
        }
        if (why.isEmpty()) {
            QSaveFile file(target.path);
            if (!file.open(QFile::WriteOnly) || file.write(bytes) != bytes.size() || !os::commitSaveFile(file))
                why = file.errorString();
        }
    }
    if (!why.isEmpty())
        ZxLoggerLite::writeWarning(QStringLiteral("zdrovane"),
                                   QStringLiteral("the account guide's file %1 is not written: %2").arg(path, why));
}

} // namespace

QString cloudFilesBasePath()
{
    static const QString path = zrt::dirs::tolvaneHome() + "/Ardo Cloud Files";
    return path;
}

QString cloudUserDataPath()
{
    return cloudFilesBasePath() + "/userdata/lumo";
}

QString cloudSettingValue(const QString &group, const QString &key, const QVariant &defaultValue)
{
    return zrt::ZArdoCloudSettings().value(group + '/' + key, defaultValue).toString();
}

QString loginCacheRoot(const QString &userId)
{
    if (userId.isEmpty())
        return {};

    const QString group = QStringLiteral("usercenter/%1").arg(userId);
    const QString key = QStringLiteral("cacheFileRoot");
    QString root = zrt::path::fromNSHomePath(cloudSettingValue(group, key));
    if (root.isEmpty() || !ensureFolder(root)) {
        root = cloudUserDataPath() + "/filecache/." + userId;
        // Without a folder there is no cache, and the settings go on naming the one that they named.
        if (!ensureFolder(root))
            return {};
    }
    zrt::ZArdoCloudSettings().setValue(group + '/' + key, zrt::path::toNSHomePath(root));
    return root;
}

QString loginCacheFilePath(const QString &userId)
{
    return fileInCacheRoot(userId, "cache.dat");
}

QString avatarThumbnailPath()
{
    const QString userId = currentUserId();
    return fileInCacheRoot(userId, "thumbnail_" + userId);
}

QString roamingDeviceId()
{
    static const QString id = readOrMakeDeviceId();
    return id;
}

bool decryptLoginCache(QByteArray &content)
{
    content = QByteArray::fromBase64(content);
    const QByteArray key = roamingDeviceId().toUtf8();
    if (key.isEmpty())
        return false;

    ZRc4Cipher cipher;
    if (!cipher.setKey(key.constData(), key.size()))
        return false;
    cipher.process(content.data(), content.size());
    content = QByteArray::fromHex(content.split('|').first());
    return true;
}

QString loginCacheDamage(QByteArray content)
{
    if (content.isEmpty())
        return QStringLiteral("empty");
    if (!decryptLoginCache(content))
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("%1 at byte %2 of its text").arg(error.errorString()).arg(error.offset);
    if (!document.isObject() || !document.object().value(QLatin1String("CheckCode")).isString()
        || !document.object().value(QLatin1String("LoginCache")).isObject())
        return QStringLiteral("not a login record");
    return {};
}

bool parseLoginCache(const QByteArray &json, ZLumoIpcLoginCache &record)
{
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    if (root.value("CheckCode").toString() != CacheVersion)
        return false;

    const QJsonObject login = root.value("LoginCache").toObject();
    for (const TextField &field : TextFields) {
        const QString text = login.value(field.key).toString();
        record.*field.member = field.isPath ? zrt::path::fromNSHomePath(text) : text;
    }
    record.isLogined = login.value("isLogined").toBool();
    record.role = login.value("role").toString().split('|');
    return true;
}

ZLumoIpcLoginCache loadCachedLoginInfo()
{
    static std::mutex mutex;
    static std::optional<ZLumoIpcLoginCache> taken;

    const std::lock_guard lock(mutex);
    if (!taken)
        taken = readLoginCache();
    return taken.value_or(ZLumoIpcLoginCache());
}

bool isNewGuideShown()
{
    return readGuideFile().values.value(GuideShownKey, false).toBool();
}

void setNewGuideShown(bool shown)
{
    // The account client and other shells write the file too: the change is made in the file's turn, to what it holds
    // then, so that a key that another writer set meanwhile stays. A file that is not there gets no lock either.
    const QString path = guideFilePath();
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return;
    const QString lockPath = path + QStringLiteral(".lock");
    QString why = os::notALockFile(lockPath);
    os::LockFile lock(lockPath);
    if (why.isEmpty() && !lock.tryLock(GuideLockTimeoutMs, os::LockFile::Patience::OncePerHolder))
        why = lock.error() == os::LockFile::Error::Held
                  ? QStringLiteral("its lock %1 is held by process %2").arg(lockPath).arg(lock.holder().pid)
                  : QStringLiteral("its lock %1 cannot be made: %2").arg(lockPath, lock.reason());
    if (!why.isEmpty()) {
        ZxLoggerLite::writeWarning(QStringLiteral("zdrovane"),
                                   QStringLiteral("the account guide's file %1 is not written: %2").arg(path, why));
        return;
    }
    // What is read under the lock; what cannot be read, or holds no settings, as a file of the user's that a link in
    // its place leads to, stays as it is.
    os::IniValues guide = readGuideFile();
    if (guide.state != os::UserFileState::Opened || guide.formatError) {
        if (guide.state != os::UserFileState::Missing)
            ZxLoggerLite::writeWarning(
                QStringLiteral("zdrovane"),
                QStringLiteral("the account guide's file %1 is not written: %2")
                    .arg(path, guide.formatError ? QStringLiteral("it holds no settings") : guide.unreadable));
        return;
    }
    guide.values.insert(GuideShownKey, shown);
    storeGuideFile(guide.values);
}
