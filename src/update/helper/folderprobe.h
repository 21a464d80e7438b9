#pragma once

class QString;

/// Whether this process may make a file in \a folder, or in the folder that a link in its place leads to, and write
/// to it. The probe leaves nothing behind, also when the process is killed as it looks: its file has no name.
bool canWriteInFolder(const QString &folder);
