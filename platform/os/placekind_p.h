#pragma once

#include <QString>

#include <sys/stat.h>

namespace os {

/// What stands in a file's place, by the \a mode that lstat or fstat gave, when it is not a regular file; empty for a
/// regular file.
inline QString notARegularFile(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISLNK(mode))
        return QStringLiteral("a link is in its place");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder is in its place");
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe is in its place");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket is in its place");
    return QStringLiteral("a device is in its place");
}

} // namespace os
