#include "zappobj.h"

#include "zunimplemented_p.h"

struct ZAppObj::Private
{
    QString appId;
    QString folder;
    QVariantMap description;
};

ZAppObj::ZAppObj(const QString &appId, const QVariantMap &description, const QString &folder, QObject *parent)
    : QObject(parent)
    , d(new Private{appId, folder, description})
{
}

ZAppObj::~ZAppObj()
{
    delete d;
}

QString ZAppObj::appId() const
{
    return d->appId;
}

QString ZAppObj::name() const
{
    return d->description.value(QStringLiteral("name")).toString();
}

QVariant ZAppObj::appProperty(const QString &name, const QVariant &defaultValue) const
{
    return d->description.value(QStringLiteral("properties")).toMap().value(name, defaultValue);
}

QVariantMap ZAppObj::entry() const
{
    return d->description.value(QStringLiteral("entry")).toMap();
}

bool ZAppObj::isAvailable() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZAppObj::isLoaded() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZAppObj::isLoading() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZAppObj::isRunnable() const
{
    return isLoaded();
}

void ZAppObj::load(int, int)
{
    DROV_UNIMPLEMENTED();
}

void ZAppObj::cancelLoad()
{
    DROV_UNIMPLEMENTED();
}

bool ZAppObj::run(ZAppContext &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
