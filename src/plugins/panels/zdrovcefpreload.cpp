#include "zdrovcefpreload.h"

#include "util/unimplemented.h"

ZDrovCefPreload::ZDrovCefPreload(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}
