#include "zdrovcloseinfocol.h"

#include "util/unimplemented.h"

void ZDrovCloseInfoCol::setInfo(const QString &, const QString &, const QString &, const QString &, int)
{
    DROV_UNIMPLEMENTED();
}
