#pragma once

// The list of running shells. An entry that stays behind tells of a process that was killed.
void addSelfToForceKillList();
void removeSelfFromForceKillList();
