#include "docpages/page/zdrovardopage_p.h"

#include "util/unimplemented.h"

void ZDrovArdoPagePrivate::on_processHost_sendCommand(qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}
