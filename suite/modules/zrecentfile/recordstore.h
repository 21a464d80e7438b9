#pragma once

#include "dozovov/recent/recordinfo.h"

#include <functional>

/// The records on disk, newest first. Several instances of the shell share the file.
namespace recordstore {

/// Begins reading the file on a thread of its own, which touches nothing but the file and the records that it makes,
/// so that the next read() need not read it; false when no thread could be made, and read() then reads as ever.
bool readAhead();
/// None while the file cannot be read; why is logged. It takes the reading that readAhead() began, waiting for it,
/// when the file is still the one that it read.
RecordInfoList read();
/// Lets \a change work on the present records, under a lock, and stores them when it returns true. True only when they
/// were stored; a file that cannot be read is left as it is, and why the change was not stored is logged. One that
/// cannot be written, as in a read-only folder or on a full disk, is named to the listener of damaged files as well,
/// once for each reason and again after a change has been stored in between. A lock that another writer keeps for over
/// 2 s is gone on without, and not waited for again while that writer keeps it so; a file that is replaced or removed
/// while the change is made stays, and \a change is made again to what is there then, so it may be called more than
/// once.
bool modify(const std::function<bool(RecordInfoList &)> &change);

} // namespace recordstore
