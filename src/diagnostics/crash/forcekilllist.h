#pragma once

// The list of running shells. An entry that stays behind tells of a process that was killed.
void addSelfToForceKillList();
void removeSelfFromForceKillList();

/// The list's group in ZArdoOfficeAppSettings: the date of each shell's start, under its process id.
constexpr char ForceKillListGroup[] = "drovlist";

/// Posts an event when the plug-in manager has ended an earlier run by force.
void reportPluginMgrForceKill();
