#pragma once

#include <QtGlobal>

// What this edition and this machine offer.
namespace dozovov {

// The shipped edition has none of these. A deployment lists its own as one number, decimal or hexadecimal, in the
// attribute "flags" of the switch "EditionFeatures".
enum Feature : quint64 {
    FeatureEnterprise = 0x8,
    FeaturePrivateDeployment = 0x80,
    FeatureRestrictedSharing = 0x100,
    FeatureTabStateMarks = 0x2000,
    // Accounts and cloud files are served by the document centre ("V7") instead of the cloud-service process.
    FeatureV7Cloud = 0x40000,
    FeatureNoGuestNotice = 0x80000,
};

// Whether the edition has any of the features.
bool isSupported(quint64 features);

// Callers compare the system's generation with these to learn whether a facility can be relied on. Every system
// that the suite runs on here is of the latest.
enum OSVersion {
    OSVersionBasic = 32,
    OSVersionPerMonitorScaling = 128,
    OSVersionLatest = 256,
};

OSVersion getOSVersion();

// Too few cores or too little memory for decorative animations.
bool isLowPerformanceMachine();
// The desktop cannot tell these two, so a deployment states them with the switches "FoldablePC" and "TabletDevice".
bool isFoldablePC();
bool isTabletDeviceOrPcModeOnPhone();

} // namespace dozovov
