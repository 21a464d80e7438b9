#pragma once

#include "os/userfile.h"

#include <QString>
#include <QVariantMap>

namespace os {

/// What an INI file of the suite's own holds, as the toolkit's settings read it.
struct IniValues
{
    UserFileState state = UserFileState::Missing;
    /// Each key as the toolkit names it, "group/key", with its value.
    QVariantMap values;
    /// Why what is in the file's place cannot be read, when it cannot.
    QString unreadable;
    /// The file holds a line that is no group, key or value, as a letter or a picture does.
    bool formatError = false;
    /// The file that was read; empty when none was.
    FileIdentity identity;
};

/// Reads the INI file at \a path as the toolkit's settings read one, in \a codec when one is named. Only what
/// openUserFile() opens is read, where it is, and nothing is copied elsewhere to read it: the toolkit would open a pipe
/// in the file's place and wait there for a writer that never comes. A path that names one of the program's resources,
/// ":/...", is read as the toolkit reads it, and is missing when it is not among them.
IniValues readIniFile(const QString &path, const char *codec = nullptr);

} // namespace os
