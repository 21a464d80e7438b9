/*
 * Asks the location and manifest checks first; hasValidSignature(), which hashes the whole
 * payload, runs only when they all say no.
 */
#include "trust_p.h"

#include "installlayout.h"
#include "os/manifest.h"
#include "os/paths.h"
#include "signature.h"

bool zrt::zsafe::isTrustedCode(const QString &canonicalPath)
{
    return os::isInsideFolder(canonicalPath, os::installDir())
           || install::isInVersionInstallDir(install::layout(), canonicalPath) || os::isSignedByMaker(canonicalPath)
           || hasValidSignature(canonicalPath);
}
