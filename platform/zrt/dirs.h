#pragma once

#include <QString>

// The suite's folders and programs. No result ends in a separator, and no folder is created.
namespace zrt::dirs {

QString separator();

// The install folder holds programs, libraries and resources alike.
QString app();
QString launchPath();
QString frameworks(const QString &subPath = {});
// With a module's name, the folder of that module's own resources.
QString resources(const QString &module = {});
QString ztoolex();
// The folder that holds the install folder.
QString officeInstallRoot();

// Where a sub-folder of the nested layout lies in this flat installation: "/addons" and everything
// below it is "/modules". To be appended to frameworks().
QString getPathFlattening(const QString &subPath);
// A module's library, relative to the install folder; without a library name, that of the module.
QString getLibRelativePath(const QString &module, const QString &library = {});

QString launchName();
QString launchExePath();
QString compactLaunchExePath();
QString backgroundHostExePath();

// Per-user data: appData() holds tolvaneHome(), which holds officeHome().
QString appData();
QString tolvaneHome();
QString officeHome();
QString officeData();
QString backup();
QString downloadTemplates();
QString onlineLanguageMui();
// Per-user data that can be fetched or computed again.
QString localTolvaneHome();

// Whether a download to this path could replace a part of the installation or the user's settings.
bool inBlackDownloadDir(const QString &path);

} // namespace zrt::dirs

namespace zrt::path {

// The form in which paths are stored, so that they survive a move of the home folder: "~/x".
QString toNSHomePath(const QString &path);
QString fromNSHomePath(const QString &storedPath);

} // namespace zrt::path

namespace zrt::pluginconfig {

// The folder that holds an installed module's library, or a path below it; empty for any other name.
QString getPluginPath(const QString &module, const QString &subPath = {});

} // namespace zrt::pluginconfig

namespace zrt {

// "x" gives "libx.so".
QString getLibFileName(const QString &baseName);
// Whether the library is installed, as one of the suite's own or as a module.
bool hasLibrary(const QString &baseName);

} // namespace zrt
