#pragma once

#include "windowrecord.h"

/// Gives each recorded document that is not open its tab again: those of the first record in \a first, the others in
/// new windows. Only a window's current tab is loaded. A cloud document whose link a launch has opened already, and
/// whose tab has no copy yet, comes back in place of that tab. Returns whether any tab was made.
bool restoreWindows(const QVector<WindowRecord> &records, ZDrovMainWindow *first);

/// After a crash, gives a tab in \a window to each document whose unsaved changes wait in a backup that this shell
/// recovers while no tab shows it: a new document's whose later backup took the place of another window's on the list,
/// or any document's that the record of the open documents lacks, as when it could not be written. Returns whether any
/// tab was made.
bool restoreUnshownBackups(ZDrovMainWindow *window);
