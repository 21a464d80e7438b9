#pragma once

/// On a machine that is short of memory, sets some aside, to be given up when an allocation of the shell fails.
void installOomMitigation();

/// Turns data-execution prevention on when the settings or a switch ask for it.
void applyDepPolicy();
