#pragma once

#include <QtGlobal>

#include <optional>

namespace os {

// How many more bytes the system is prepared to promise to programs.
std::optional<quint64> availableCommit();

// Has the system promise a block that is never used. From then on, an operator new that fails gives a slice of the
// block back and tries again, until only the last slice is left. False when the block cannot be had. Call it once.
bool reserveStandbyMemory(quint64 size);
quint64 remainingStandbyMemory();

// Leaves the legacy mode, which a process can inherit, in which all readable memory is executable.
void enableDataExecutionPrevention();

} // namespace os
