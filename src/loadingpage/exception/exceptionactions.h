#pragma once

#include <QString>

// What the items of the exception pages do. None of these reports a failure.

/// Shows the address in a browser tab, or else hands it to the desktop as openExceptionUrl() does.
void openExceptionLink(const QString &link);
/// Hands the address to the desktop as any link that the user follows (dozovov::openFollowedLink()).
void openExceptionUrl(const QString &url);
/// \a entry names the page that the user came from.
void openBackupCenterAtEntry(const QString &entry);
/// Opens the folder that holds, or held, the file.
void exploreToFileFolder(const QString &filePath);
/// Asks the cloud service for a diagnosis, or else starts the repair tool.
void startDiagnosisTool(const QString &scene);
