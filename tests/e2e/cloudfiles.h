#pragma once

#include "servedcloud.h"
#include "support/files.h"
#include "support/shell/suiterun.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace test {

/// A file big enough that its download takes many turns of the service's event loop.
constexpr int LargeFileBytes = 256 * 1024 * 1024;

/// Stores a file of the home folder in the cloud; the link that opens it.
inline QString putFile(SuiteRun &run, const QString &name, const QByteArray &content)
{
    writeFile(run.path(name), content);
    const QString id = cloudServiceOutput({"put", run.path(name)});
    return id.isEmpty() ? QString() : cloudServiceOutput({"link", id});
}

inline QString fileIdOf(const QString &link)
{
    return link.section("fileid=", 1).section('&', 0, 0);
}

/// The files that the cache holds for \a fileId, partial ones included, in order.
inline QStringList cacheFiles(SuiteRun &run, const QString &fileId)
{
    const QString root = run.environment().value("XDG_DATA_HOME") + "/ardooffice/cloud/files";
    QStringList found;
    for (QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        if (QFileInfo(path).dir().dirName() == fileId)
            found << path;
    }
    found.sort();
    return found;
}

} // namespace test
