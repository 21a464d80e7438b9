#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

ZDrovNewTabButton *ZDrovTabBar2024::createNewTabButton(QWidget *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTabBar2024Private::ensureNewTabButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onShortCutNewTabTriggered()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::registerPopupWidget(QWidget *, QWidget *)
{
    DROV_UNIMPLEMENTED();
}
