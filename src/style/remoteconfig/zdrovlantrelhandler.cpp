#include "zdrovlantrelhandler.h"

#include "util/unimplemented.h"

ZDrovLantrelHandler::ZDrovLantrelHandler(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

QVariantMap ZDrovLantrelHandler::cachedConfig(qint64) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

int ZDrovLantrelHandler::lantrelProjectIdByName(const QString &)
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QVariant ZDrovLantrelHandler::localConfigValue(const QString &, const QString &, const QVariant &defaultValue)
{
    DROV_UNIMPLEMENTED();
    return defaultValue;
}
