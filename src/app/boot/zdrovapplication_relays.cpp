#include "app/zdrovapplication_p.h"

#include "util/unimplemented.h"

void ZDrovApplication::notifyThreadTimingMainWndShown()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplication::on_sslConfigUpdate()
{
    DROV_UNIMPLEMENTED();
}
