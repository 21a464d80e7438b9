#pragma once

#include <QString>

// Where the update pictures are kept, and in which language.

/// The product folder of the add-ons: "PluginPlatformProductName"'s "value", else "ardo". Fixed for the process.
QString pluginPlatformProductName();

/// The kinds of add-on folder below the user's data.
enum class AddonDirKind {
    AppList = 0,
    VersionList = 1,
    Pool = 2,
    Data = 3,
    Installed = 4,
    SuiteList = 8,
    VersionListV2 = 9,
    VersionListV3 = 10,
};

/// The folder of the kind, empty for a kind that has none. With `create`, missing folders are made, below the user's
/// data only as folders of the suite's own. `name` names the
/// application's folder of kind AppList, this application's when empty.
QString addonDir(int kind, bool create, const QString &name = {});

/// \a folder, made if need be, when it is a folder of the suite's own; otherwise an empty text. A link in the place of
/// one, which may lead to a folder of the user's, is left as it is and named.
QString ownFolder(const QString &folder);

/// "zh_CN", "zh_HK" (also for Taiwan) or "en_US": the languages that the pictures come in. Fixed for the process.
QString imageLanguageTag();

/// A name that stands for itself inside one folder: not empty, no separator or drive colon, not "." or "..".
bool isPlainFileName(const QString &name);

/// Removes, on a pool thread, every folder in `root` but `keep`; nothing when `keep` is empty. A link in the place of
/// `root` or of one of its folders stays, with what it leads to.
void removeOtherVersionFolders(const QString &root, const QString &keep);
