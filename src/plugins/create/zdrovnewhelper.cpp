#include "zdrovnewhelper.h"

#include "util/unimplemented.h"

void ZDrovNewHelper::handleCreateBlankFile(const QString &, const QString &, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}
