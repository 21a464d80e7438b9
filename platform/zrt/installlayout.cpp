#include "installlayout.h"

#include "os/paths.h"
#include "os/programs.h"

#include <QDir>
#include <QFileInfo>
#include <QVector>

#include <algorithm>

namespace zrt::install {
namespace {

constexpr int MaxVersionNumbers = 4;

QVector<quint64> numbers(const QString &version)
{
    QVector<quint64> parts;
    for (const QString &part : version.split('.'))
        parts.append(part.toULongLong());
    return parts;
}

} // namespace

Layout layoutOf(const QString &installDir)
{
    const QString folder = os::pathKey(installDir);
    for (QString ancestor = folder; ancestor != QLatin1String("/") && !ancestor.isEmpty();) {
        const QFileInfo info(ancestor);
        const QString parent = info.path();
        if (QFileInfo(parent).fileName() == QLatin1String("versions")) {
            const QString root = QFileInfo(parent).path();
            if (QFileInfo(root + QLatin1String("/current")).isSymLink()) {
                const QString relative = QDir(ancestor).relativeFilePath(folder);
                return {root, ancestor, relative};
            }
        }
        if (parent == ancestor)
            break;
        ancestor = parent;
    }
    return {};
}

const Layout &layout()
{
    static const Layout running = layoutOf(os::installDir());
    return running;
}

QString installationFolder(const QString &installDir)
{
    const Layout updatable = layoutOf(installDir);
    if (updatable.isUpdatable())
        return updatable.root;
    const QString folder = os::pathKey(installDir);
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString launcher = QLatin1String("/bin/") + os::programName(os::Program::Launcher);
    for (QString ancestor = QFileInfo(folder).path(); !canonicalFolder.isEmpty();) {
        const QFileInfo link(ancestor + launcher);
        if (link.isSymLink() && os::isInsideFolder(link.canonicalFilePath(), canonicalFolder))
            return ancestor;
        const QString parent = QFileInfo(ancestor).path();
        if (parent == ancestor)
            break;
        ancestor = parent;
    }
    return folder;
}

bool isInVersionInstallDir(const Layout &layout, const QString &canonicalPath)
{
    if (!layout.isUpdatable() || !os::isInsideFolder(canonicalPath, layout.versionsDir()))
        return false;
    const QString below = os::pathKey(canonicalPath).mid(os::pathKey(layout.versionsDir()).size() + 1);
    const QString version = below.section('/', 0, 0);
    if (version.isEmpty() || version.startsWith('.'))
        return false;
    return os::isInsideFolder(canonicalPath, layout.versionPrefix(version) + '/' + layout.installPath);
}

int compareVersions(const QString &a, const QString &b)
{
    const QVector<quint64> left = numbers(a);
    const QVector<quint64> right = numbers(b);
    for (int i = 0; i < qMax(left.size(), right.size()); ++i) {
        const quint64 x = left.value(i), y = right.value(i);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool isVersionText(const QString &version)
{
    const QStringList parts = version.split('.');
    if (parts.size() > MaxVersionNumbers)
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 9
            || !std::all_of(part.begin(), part.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
            return false;
    }
    return true;
}

} // namespace zrt::install
