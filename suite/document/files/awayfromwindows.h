#pragma once

#include <functional>

class QEventLoop;
class QObject;

/// Runs \a work on a thread of its own while the event loop goes on, so that a wait or a large file holds up no window,
/// and returns once it is done. False where the application was told to end meanwhile: it still returns only once the
/// work is done, and the caller then asks the user nothing more.
bool awayFromWindows(const std::function<void()> &work);

/// The same for work on \a object, which has no parent: it goes to the work's thread meanwhile, and comes back to this
/// one as the work ends. Nothing on this thread may touch it meanwhile.
bool awayFromWindows(QObject *object, const std::function<void()> &work);

/// Runs \a wait, a loop that a wait of the window's thread runs until what it waits for is there, so that the events
/// posted meanwhile are served as they come: also those behind the one that runs the wait, as a call of the channel.
void serveWhileWaiting(QEventLoop &wait);
