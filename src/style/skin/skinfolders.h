#pragma once

#include <QString>

/// The folder that holds the users' skins. Where only an earlier version's folder exists, that is copied first.
QString prepareCustomThemesRoot();

/// Copies a tree of skins over the target, without the folders named "default". Stops at the first failure.
bool copyDirRecursively(const QString &source, const QString &target);
