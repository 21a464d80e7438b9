#pragma once

#include "os/descriptor.h"

namespace os {

// Closes a descriptor on a thread of its own, soon. Closing the last descriptor of a file that has been replaced or
// removed frees the file, and the file system may wait for the disk before it returns (on a disk mounted with
// `discard`, for the discarding of the file's blocks): tens of milliseconds while another process writes to the same
// disk. Only for a descriptor whose closing nobody waits for: no lock that another process waits for, no end of a pipe
// or socket. Without the thread, or while it is far behind, closes at once.
void closeLater(Descriptor descriptor);

} // namespace os
