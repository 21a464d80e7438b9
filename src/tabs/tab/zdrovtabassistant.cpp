#include "zdrovtabassistant.h"

#include "util/unimplemented.h"

ZDrovTabAssistant::ZDrovTabAssistant(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

ZDrovTab *ZDrovTabAssistant::getTab() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTabAssistant::setTab(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovSubPage *ZDrovTabAssistant::subPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTabAssistant::setSubPage(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabAssistant::bindTo(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabAssistant::unbind(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTabAssistant::isBind() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTabAssistant::isSubPageHidden(ZDrovSubPage *) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTabAssistant::activate(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTabAssistant::close(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabAssistant::openFile(ZDrovMainWindow *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabAssistant::onSubPageAdded(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabAssistant::fallBackFrom(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}
