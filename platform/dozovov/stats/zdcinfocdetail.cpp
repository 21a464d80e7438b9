#include "zdcinfocdetail.h"

#include "zrt/i18n.h"
#include "zrt/info.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUuid>

namespace ZDcInfoCDetail {

bool randomHit(long n, long d)
{
    return n > 0 && d > 0 && QRandomGenerator::global()->generate64() % quint64(d) < quint64(n);
}

bool isFirebasePlatform()
{
    return zrt::zcmc::support("FirebasePlatform");
}

QString getVersion()
{
    return zrt::info::version();
}

QString getSubVersionName()
{
    return zrt::info::buildId();
}

QString getLanguage()
{
    return zrt::i18n::uiLanguage();
}

QString getMC()
{
    return zrt::product::distribNumber();
}

QString getGuid()
{
    static const QString guid = [] {
        const QString key = "InfoGUID";
        zrt::ZCommonSettings settings;
        QString stored = settings.value(key).toString();
        if (stored.isEmpty()) {
            stored = QUuid::createUuid().toString(QUuid::Id128);
            settings.setValue(key, stored);
        }
        return stored;
    }();
    return guid;
}

QString getHdid()
{
    constexpr int IdBytes = 16;
    const QByteArray code =
        QMessageAuthenticationCode::hash("ardooffice", QSysInfo::machineUniqueId(), QCryptographicHash::Sha256);
    return code.left(IdBytes).toHex();
}

bool getInfoCollectAppSEDW(ZDcFields &fields, bool isStart, const QString &appName)
{
    fields.insert({{"app", appName}, {"action", isStart ? "start" : "end"}, {"version", getVersion()}});
    return !zrt::product::isDisableGlobalInfocollect();
}

void getInfoCollectVarArgsDW(ZDcFields &fields, const QString &p0, const QString &p1, const QString &p2,
                             const QString &p3, const QString &p4)
{
    const QStringList texts = {p0, p1, p2, p3, p4};
    for (int i = 0; i < texts.size(); ++i) {
        if (!texts[i].isEmpty())
            fields.insert('p' + QString::number(i), texts[i]);
    }
}

} // namespace ZDcInfoCDetail
