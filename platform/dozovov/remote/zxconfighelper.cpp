#include "zxconfighelper.h"

#include "zrt/zcc.h"

#include <QJsonDocument>

ZxGroundInfo::ZxGroundInfo(const QJsonObject &fields)
    : m_fields(fields)
{
}

bool ZxGroundInfo::isValid() const
{
    return !linkText().isEmpty();
}

QString ZxGroundInfo::linkText() const
{
    return text(QStringLiteral("link"));
}

QString ZxGroundInfo::text(const QString &field) const
{
    return m_fields.value(field).toString();
}

ZxConfigHelper *ZxConfigHelper::instance()
{
    static ZxConfigHelper helper;
    return &helper;
}

QString ZxConfigHelper::configKey(const QString &name)
{
    return QStringLiteral("uiconfig/") + name;
}

QSharedPointer<ZxGroundInfo> ZxConfigHelper::queryConfigInfo(const QString &name) const
{
    const QByteArray text = zrt::zcc::value(configKey(name)).toString().toUtf8();
    return QSharedPointer<ZxGroundInfo>::create(QJsonDocument::fromJson(text).object());
}
