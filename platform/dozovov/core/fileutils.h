#pragma once

#include <QString>

namespace dozovov {

// The folder in which the cloud service keeps its local copies of cloud documents.
QString cloudCacheRoot();
bool checkIsCloudFile(const QString &path);
// Whether the suite handles documents with this suffix in a scene: "lumo" is what the cloud service stores and
// uploads, the documents of the suite's editors. Suffixes are matched without case; an unknown scene has none.
bool checkIsArdoOfficeSupport(const QString &scene, const QString &suffix);

// Whether the path names a share or lies on a network file system. Never touches the path itself, which may hang.
bool isNetWorkPath(const QString &path);

// "512 B", "1.5 KB", "20 MB". Compact leaves out the blank and the unit's "B": "1.5K".
QString convertSpaceSizeToString(qint64 bytes, bool wholeNumber = false, bool compact = false);

// Shows a folder in the file manager; for a file, or with select, the folder that holds the path.
bool openFilePath(const QString &path, bool select);

} // namespace dozovov
