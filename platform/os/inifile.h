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
};

/// Reads the INI file at \a path as the toolkit's settings read one, in \a codec when one is named. Only what
/// readUserFile() reads is read, from a private copy: the toolkit would open a pipe in the file's place and wait there
/// for a writer that never comes.
IniValues readIniFile(const QString &path, const char *codec = nullptr);

} // namespace os
