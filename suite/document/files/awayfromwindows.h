#pragma once

#include <functional>

class QEventLoop;

/// Runs \a work on a thread of its own while the event loop goes on, so that a wait or a large file holds up no window,
/// and returns once it is done. False where the application was told to end meanwhile: it still returns only once the
/// work is done, and the caller then asks the user nothing more.
bool awayFromWindows(const std::function<void()> &work);

/// Runs \a wait, a loop that a wait of the window's thread runs until what it waits for is there, so that the events
/// posted meanwhile are served as they come: also those behind the one that runs the wait, as a call of the channel.
void serveWhileWaiting(QEventLoop &wait);
