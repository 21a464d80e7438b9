#include "zdrovplexatabbuttonctrl.h"

#include "util/unimplemented.h"

void ZDrovPlexaTabButtonCtrl::onSubPageAdded(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}
