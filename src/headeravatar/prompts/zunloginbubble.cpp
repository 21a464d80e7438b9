#include "zunloginbubble.h"

#include "util/unimplemented.h"

ZUnLoginBubble::ZUnLoginBubble(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZUnLoginBubble::bindMainWindowHandle(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}
