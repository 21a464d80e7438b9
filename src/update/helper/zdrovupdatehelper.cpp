#include "zdrovupdatehelper.h"

#include "util/unimplemented.h"

ZDrovUpdateHelper::ZDrovUpdateHelper(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovUpdateHelper::checkInstallerMutexes(void (*)())
{
    DROV_UNIMPLEMENTED();
    return true;
}

void ZDrovUpdateHelper::setStartupAppMode(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpdateHelper::runArdoUpdate(const QString &, void (*)())
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpdateHelper::term()
{
    DROV_UNIMPLEMENTED();
}
