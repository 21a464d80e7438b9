#pragma once

#include "os/localsocket.h"

namespace os {

// What a failed accept4() means to a listener, by its errno.
LocalListener::AcceptError acceptErrorOf(int error);

} // namespace os
