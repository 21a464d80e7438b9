#include "zdrovapprunner.h"

#include "util/unimplemented.h"

ZDrovAppRunner::ZDrovAppRunner(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovAppRunner::on_processHost_drovRunApp(const QString &, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}
