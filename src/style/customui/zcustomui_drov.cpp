#include "zcustomui_drov.h"

#include "util/unimplemented.h"

ZCustomUi_Drov::ZCustomUi_Drov(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZCustomUi_Drov::bindShortCut(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZCustomUi_Drov::setCustomUiHandler()
{
    DROV_UNIMPLEMENTED();
}
