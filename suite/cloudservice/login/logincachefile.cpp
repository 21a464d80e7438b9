#include "logincachefile.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/damagedfile.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "util/account/logincache.h"
#include "util/account/zrc4cipher.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

const QLatin1String CacheVersion("V1.3");

// A damaged cache is set aside whole and named rather than replaced without a word; one that cannot be read at all,
// as a folder or a link to nothing in its place, is left as it is, and false. So is a damaged one that cannot be set
// aside, as the file that a link in its place leads to: the new cache would be written over it.
bool keepDamaged(const QString &path)
{
    const os::UserFileContents file = os::readUserFile(path);
    if (file.state == os::UserFileState::Unreadable) {
        os::announceUnreadable(path, QString::fromLatin1(LoginCacheName), file.unreadable);
        return false;
    }
    if (file.state == os::UserFileState::Missing)
        return true;
    const QString damage = loginCacheDamage(file.bytes);
    if (damage.isEmpty())
        return true;
    const os::DamagedFile kept = os::setAsideDamaged(path, QString::fromLatin1(LoginCacheName), damage, file.identity);
    ZxLoggerLite::writeWarning(QStringLiteral("CloudService"), kept.notice);
    // Unless another process has replaced it since it was read.
    return !kept.keptAs.isEmpty() || os::identityOf(path) != file.identity;
}

} // namespace

namespace logincachefile {

QByteArray encode(const QJsonObject &login, const QJsonObject &company)
{
    const QJsonObject document{{"CheckCode", CacheVersion},
                               {"Time", QString::number(QDateTime::currentSecsSinceEpoch())},
                               {"LoginCache", login},
                               {"CompanyCache", company}};
    QByteArray content = QJsonDocument(document).toJson(QJsonDocument::Compact).toHex();
    const QByteArray key = roamingDeviceId().toUtf8();
    ZRc4Cipher cipher;
    if (!cipher.setKey(key.constData(), key.size()))
        return {};
    cipher.process(content.data(), content.size());
    return content.toBase64();
}

bool write(const QString &userId, const QJsonObject &login, const QJsonObject &company)
{
    const QString path = loginCacheFilePath(userId);
    const QByteArray content = encode(login, company);
    if (path.isEmpty() || content.isEmpty())
        return false;
    if (!keepDamaged(path))
        return false;
    // Through a link in its place, which stays.
    const os::WriteTarget target = os::writeTargetOf(path);
    if (!target) {
        ZxLoggerLite::writeWarning(QStringLiteral("CloudService"),
                                   QStringLiteral("the login cache %1 is not written: %2").arg(path, target.refusal));
        return false;
    }
    QSaveFile file(target.path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && os::commitSaveFile(file);
}

} // namespace logincachefile
