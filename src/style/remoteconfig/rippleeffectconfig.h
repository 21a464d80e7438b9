#pragma once

/// Switches the touch ripples on or off as the configuration says. Run once, when the application has been built.
void initRippleEffectConfig();
