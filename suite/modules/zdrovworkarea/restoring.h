#pragma once

#include "windowrecord.h"

#include <QPointer>

#include <functional>

/// Which of the documents a pass brings back; those that it passes over are left for a later one.
using RestoreWanted = std::function<bool(const ZDrovWorkAreaRecoverItem &)>;

/// The window that a record's tabs came back in, and whether a document that the launch asked for was in it then.
struct RestoredWindow
{
    QPointer<ZDrovMainWindow> window;
    bool launched = false;
    /// The tab that each of the record's documents came back in, by its place in the record.
    QVector<QPointer<ZDrovSubPage>> tabs;
};

/// Gives each recorded document that is not open and that \a wanted takes its tab again: those of the first record
/// that has one in \a first, which is then cleared, the others in new windows. \a windows holds for each record the
/// window that its tabs came back in, where a later pass puts those of the record that it takes. Only a window's
/// current tab is loaded. A cloud document whose link a launch has opened already, and whose tab has no copy yet, comes
/// back in place of that tab. Returns whether any tab was made; \a passedOver tells whether \a wanted left any.
bool restoreWindows(const QVector<WindowRecord> &records, QPointer<ZDrovMainWindow> &first, const RestoreWanted &wanted,
                    QVector<RestoredWindow> &windows, bool *passedOver);

/// After a crash, gives a tab in \a window to each document that \a wanted takes whose unsaved changes wait in a
/// backup that this shell recovers while no tab shows it: a new document's whose later backup took the place of another
/// window's on the list, or any document's that the record of the open documents lacks, as when it could not be
/// written. Returns whether any tab was made; \a passedOver tells whether \a wanted left any.
bool restoreUnshownBackups(ZDrovMainWindow *window, const RestoreWanted &wanted, bool *passedOver);

/// Whether a launch has opened the link of the recorded cloud document \a item, whose tab has no copy yet.
bool isAskedForByLink(const ZDrovWorkAreaRecoverItem &item);

/// The id of the account in whose folder of cloud copies \a path lies; empty for a file outside that folder.
QString cloudCopyOwner(const QString &path);
