#include "zdrovimageschemehandler.h"

#include "util/unimplemented.h"

ZDrovImageSchemeHandler *ZDrovImageSchemeHandler::instance()
{
    static ZDrovImageSchemeHandler handler;
    return &handler;
}

bool ZDrovImageSchemeHandler::serve(const QUrl &, QByteArray *, QByteArray *)
{
    DROV_UNIMPLEMENTED();
    return false;
}
