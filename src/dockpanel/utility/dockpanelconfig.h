#pragma once

#include <QString>

// The configuration of the dock panels. Each value but the last is read once per process, on any thread.

bool isDockContainerEnabled();
/// Whether the pages lie in an inner window, beside which a dock container can stand.
bool isMainCentralAreaEnabled();
/// Whether the dock lies below the header bar and within the window's minimum width.
bool isDockContainerEmbedMode();
bool isDragDockContainerEnabled();
bool isDockUsingCefViewWidget();
bool isWebIMDockPanelEnabled();
// Scaled for the display.
int defaultDockPanelMaxWidth();
int defaultDockPanelMinWidth();
QString dockWebPanelUrl();

bool isDockContainerWidthPolicyDisabled();

// The assistant's panel; both are read at every call.
bool supportsOmbrelDockEntryVisible();
bool isOmbrelDockEntranceEnabled();
