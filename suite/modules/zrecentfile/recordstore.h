#pragma once

#include "dozovov/recent/recordinfo.h"

#include <functional>

/// The records on disk, newest first. Several instances of the shell share the file.
namespace recordstore {

RecordInfoList read();
/// Lets \a change work on the present records, under a lock, and stores them when it returns true.
bool modify(const std::function<bool(RecordInfoList &)> &change);

} // namespace recordstore
