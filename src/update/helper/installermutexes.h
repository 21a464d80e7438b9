#pragma once

/// The named mutexes by which the suite's installers, its updater and its shells know of each other. Each counts for
/// as long as a process has it open.
namespace InstallerMutex {

inline constexpr char Setup[] = "Global\\ardosetup_C42D7A0A-2868-45FF-92EE-9B7AE7124588";
inline constexpr char Uninstall[] = "Global\\ardouninst_C42D7A0A-2868-45FF-92EE-9B7AE7124588";
inline constexpr char Patch[] = "Global\\ardopatch_C42D7A0A-2868-45FF-92EE-9B7AE7124588";
inline constexpr char DiffPatch[] = "Global\\ardo_diff_patch_C42D7A0A-2868-45FF-92EE-9B7AE7124588";
inline constexpr char OnlineStore[] = "ZOnlinesetupOnlineStoreMutexNew_EF472A88-E1D0-44DF-B44E-FF5186E43ADC";
inline constexpr char Shell[] = "Global\\zal{BD4FB5CE-0229-4E6A-84B4-4FD331B648EF}";
inline constexpr char Updater[] = "Global\\update{E2D4DC74-B0A9-41D7-8899-2AD5A0FA32B4}";
inline constexpr char ClearOldVersions[] = "Global\\ardo{E8A1F2C3-4B5D-4E6F-9A0B-1C2D3E4F5A6B}";

} // namespace InstallerMutex
