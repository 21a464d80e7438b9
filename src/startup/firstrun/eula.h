#pragma once

#include <functional>

/// Asks for acceptance of the licence agreement if it is still owed; true when the program may go on. \a beforeShow,
/// which may be empty, runs just before the dialog shows.
bool ensureEulaAccepted(const std::function<void()> &beforeShow);
