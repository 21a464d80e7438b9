#pragma once

#include "os/process.h"
#include "util/system/zrtlitetrust.h"

#include <QStringList>

// Whether the desktop's browser may be handed \a url: only what a browser page would load
// (zrt::links::desktopAddress()), so neither a file, a network share, a mail address nor a script, and no port of this
// machine that the cloud service has left.
bool isSafeWebUrl(const QString &url);
// Hands the address that isSafeWebUrl() allows to the desktop's browser; false, and nothing opened, for any other.
bool openWebUrlSafely(const QString &url);

namespace zrtlite {

struct ShellExecuteInfo
{
    // "open" and "runas" start a program, the latter with no added rights. Any verb opens a document.
    QString verb;
    QString file;
    // These two are for a program only.
    QStringList parameters = {};
    QString directory = {};
};

// Starts a program that isSafeExecutableToRun() allows, or opens a document that isSafeLocalFileToOpen() allows.
bool shellExecuteSafely(const ShellExecuteInfo &info);

// Makes a symbolic link, in the place of an earlier link of that name.
bool createShortcut(const QString &target, const QString &linkPath);

// Only for fixed programs of the suite or the system, never for a name that came from outside.
std::shared_ptr<os::Process> createProcessUnchecked(const QString &program, const QStringList &arguments,
                                                    const os::StartOptions &options = {});
bool shellExecuteUnchecked(const ShellExecuteInfo &info);

} // namespace zrtlite
