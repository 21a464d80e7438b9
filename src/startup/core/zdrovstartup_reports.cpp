#include "zdrovstartup_p.h"

#include "util/unimplemented.h"

void ZDrovStartup::sendStartInfo(const QHash<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartup::sendOpenFileSourceInfoReport()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartup::startupSourceInfoReport(bool, const QString &)
{
    DROV_UNIMPLEMENTED();
}
