#pragma once

#include <QStringList>

// The caches of the cloud files that the sandbox opened: `$XDG_CACHE_HOME/ardooffice/cloud`, one entry below it for
// each file, named by the file's id. The entries of the files that are still open stay.
namespace sandboxcache {

QString folder();
// The bytes that the entries hold, the kept ones aside.
qint64 size(const QStringList &keptFileIds);
// Removes the other entries; the bytes that they held.
qint64 clear(const QStringList &keptFileIds);

} // namespace sandboxcache
