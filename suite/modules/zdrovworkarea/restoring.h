#pragma once

#include "windowrecord.h"

/// Gives each recorded document that is not open its tab again: those of the first record in \a first, the others in
/// new windows. Only a window's current tab is loaded. Returns whether any tab was made.
bool restoreWindows(const QVector<WindowRecord> &records, ZDrovMainWindow *first);
