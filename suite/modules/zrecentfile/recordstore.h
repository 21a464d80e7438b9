#pragma once

#include "dozovov/recent/recordinfo.h"

#include <functional>

/// The records on disk, newest first. Several instances of the shell share the file.
namespace recordstore {

/// None while the file cannot be read; why is logged.
RecordInfoList read();
/// Lets \a change work on the present records, under a lock, and stores them when it returns true. True only when they
/// were stored; a file that cannot be read, or that is replaced while the change is made, is left as it is, and why the
/// change was not stored is logged.
bool modify(const std::function<bool(RecordInfoList &)> &change);

} // namespace recordstore
