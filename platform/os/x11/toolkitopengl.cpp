/*
 * Turns the toolkit's OpenGL integration off by an environment default.
 */
#include "toolkitopengl.h"

#include "os/process.h"

namespace os {

void declineToolkitOpenGl()
{
    setOwnEnvironmentDefault("QT_XCB_GL_INTEGRATION", "none");
}

} // namespace os
