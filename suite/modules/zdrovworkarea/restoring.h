#pragma once

#include "windowrecord.h"

/// Gives each recorded document that is not open its tab again: those of the first record in \a first, the others in
/// new windows. Only a window's current tab is loaded. A cloud document whose link a launch has opened already, and
/// whose tab has no copy yet, comes back in place of that tab. Returns whether any tab was made.
bool restoreWindows(const QVector<WindowRecord> &records, ZDrovMainWindow *first);

/// After a crash, gives a tab in \a window to each new document whose unsaved changes wait in a backup that this shell
/// recovers while no tab shows it, as the changes of another window of a document that a later backup of it took the
/// place of on the list. Returns whether any tab was made.
bool restoreUnshownBackups(ZDrovMainWindow *window);
