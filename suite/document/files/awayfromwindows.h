#pragma once

#include <functional>

/// Runs \a work on a thread of its own while the event loop goes on, so that a wait or a large file holds up no window,
/// and returns once it is done. False where the application was told to end meanwhile: it still returns only once the
/// work is done, and the caller then asks the user nothing more.
bool awayFromWindows(const std::function<void()> &work);
