#pragma once

#include "zdrovexport.h"

// Tidy mode: a start page without navigation texts and with a compact list, a blurred window background, a plainer
// ribbon in the editors and the default skin. Main thread only.

// The numbers are those that the skin centre uses.
enum class TidyModeSetting {
    HideText = 0,
    CompactLayout = 1,
    GaussianBlur = 2,
    RibbonLayout = 3,
    FollowSystem = 4,
    HideMemberColor = 5,
};

// Applies the mode to the shell, its settings and every open document.
void applyTidyMode(bool on);

// Records one setting. An open start page keeps its own two, so they are not written then.
void applyStartPageStyleMode(TidyModeSetting setting, bool value);
void setRibbonCategoryLayout(bool tidy);
ZDROV_EXPORT void setSkinFollowSystemSetting(bool follow);
