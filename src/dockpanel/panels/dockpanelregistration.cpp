#include "zdrovdockpanelfactory.h"
#include "zdrovwebdockpanel.h"

namespace {
// The shell's own panel classes, registered while the library is loaded.
const ZDrovDockPanelFactoryItem<ZDrovWebDockPanel> webPanelItem(ZDrovPanel::WebPanel);
} // namespace
