#pragma once

#include <QString>

// The updatable installation: ROOT/versions/<version> is a whole prefix, the folder that holds bin/ardo, and
// ROOT/current is a symbolic link to the version that starts. An update installs a new version beside the running one
// and moves the link; the running programs keep their own folder until they end.
namespace zrt::install {

struct Layout
{
    QString root;
    QString prefix;
    // The install folder relative to the prefix: "lib/ardooffice".
    QString installPath;

    bool isUpdatable() const { return !root.isEmpty(); }
    QString versionsDir() const { return root + QLatin1String("/versions"); }
    QString currentLink() const { return root + QLatin1String("/current"); }
    QString versionPrefix(const QString &version) const { return versionsDir() + '/' + version; }
    // The install folder of the version that `current` names, through the link.
    QString currentInstallDir() const { return currentLink() + '/' + installPath; }
};

// The layout that this install folder lies in; not updatable unless an ancestor of it lies in a "versions" folder
// beside a "current" link.
Layout layoutOf(const QString &installDir);
// The running program's, found once.
const Layout &layout();

// The folder of the whole installation that this install folder belongs to: the root of an updatable layout; else the
// prefix, the nearest folder above it whose bin/ardo is a link into it, as an install makes it; else, as in a build
// tree, the install folder itself.
QString installationFolder(const QString &installDir);

// Whether the resolved path lies in the install folder of one of the layout's versions. A folder whose name begins
// with a dot is no version: an update unpacks there.
bool isInVersionInstallDir(const Layout &layout, const QString &canonicalPath);

// Versions compared number by number, "12.10" above "12.9"; a missing number counts as 0. Negative, 0 or positive.
int compareVersions(const QString &a, const QString &b);
// Four numbers or fewer, each of digits only: "12.1.0.1".
bool isVersionText(const QString &version);

} // namespace zrt::install
