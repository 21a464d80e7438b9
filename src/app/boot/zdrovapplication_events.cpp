#include "app/zdrovapplication_p.h"

#include "util/unimplemented.h"

int ZDrovApplication::exec()
{
    DROV_UNIMPLEMENTED();
    return QApplication::exec();
}

void ZDrovApplication::coreInitComplete()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovApplication::notify(QObject *receiver, QEvent *event)
{
    DROV_UNIMPLEMENTED();
    return ZCoreApplication::notify(receiver, event);
}

bool ZDrovApplication::event(QEvent *event)
{
    DROV_UNIMPLEMENTED();
    return ZCoreApplication::event(event);
}
