#pragma once

#include "dozovov/recent/recordinfo.h"

#include <functional>

/// The records on disk, newest first. Several instances of the shell share the file.
namespace recordstore {

/// Begins reading the file on a thread of its own, which touches nothing but the file and the records that it makes,
/// so that the next read() need not read it; false when no thread could be made, and read() then reads as ever.
bool readAhead();
/// A change to the records: true when it changed them. It may run more than once, and later, on another thread: it must
/// own what it uses.
using Change = std::function<bool(RecordInfoList &)>;

/// None while the file cannot be read; why is logged. It takes the reading that readAhead() began, waiting for it,
/// when the file is still the one that it read. Later questions are answered from what was read or stored before,
/// with the changes not stored yet, as long as a watch on the file's folder has seen nothing happen to the file; a link
/// in its place and a folder that other machines write are looked at each time.
RecordInfoList read();
/// Lets \a change work on the present records, under a lock, and stores them when it returns true. True only when they
/// were stored; a file that cannot be read is left as it is, and why the change was not stored is logged. One that
/// cannot be written, as in a read-only folder or on a full disk, is named to the listener of damaged files as well,
/// once for each reason and again after a change has been stored in between. A lock that another writer keeps for over
/// 2 s is gone on without, and not waited for again while that writer keeps it so; a file that is replaced or removed
/// while the change is made stays, and \a change is made again to what is there then.
///
/// Where writes are stored in the background (os::handover::inBackground()) and the last store took its change, the
/// change is made to what this process sees at once and handed to a thread that stores the changes in the order made:
/// true then when it changed the records. The program's end waits for what that thread is storing and stores the rest
/// itself; an end at once and a crash wait a while for that thread.
bool modify(const Change &change);
} // namespace recordstore
