#pragma once

#include <QString>

/// Hands archives to the suite's archive tool.
class ZArchiveFileOpenUtil
{
public:
    static ZArchiveFileOpenUtil *instance();

    /// True when the tool takes the file.
    bool openArchiveFiles(const QString &path, const QString &entrance, bool force);
};
