/*
 * Restores the user's umask in the child, before its program runs.
 */
#include "childprocess.h"

#include "filemodes.h"

namespace os {

void ChildProcess::setupChildProcess()
{
    restoreUserUmask();
}

} // namespace os
