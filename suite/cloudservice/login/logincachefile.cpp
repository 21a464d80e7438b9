#include "logincachefile.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/damagedfile.h"
#include "os/savefile.h"
#include "util/account/logincache.h"
#include "util/account/zrc4cipher.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

const QLatin1String CacheVersion("V1.3");

// A damaged cache is set aside whole and named rather than replaced without a word.
void keepDamaged(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const os::FileIdentity identity = os::identityOf(file.handle());
    const QString damage = loginCacheDamage(file.readAll());
    if (!damage.isEmpty())
        ZxLoggerLite::writeWarning(
            QStringLiteral("CloudService"),
            os::setAsideDamaged(path, QString::fromLatin1(LoginCacheName), damage, identity).notice);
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
    keepDamaged(path);
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && os::commitSaveFile(file);
}

} // namespace logincachefile
