#include "zdrovsecuritydocstatemgr.h"

#include "util/unimplemented.h"

ZDrovSecurityDocStateMgr::ZDrovSecurityDocStateMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

QVariantMap ZDrovSecurityDocStateMgr::get() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovSecurityDocStateMgr::set(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}
