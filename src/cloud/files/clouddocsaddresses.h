#pragma once

class QString;

/// Whether the address is that of a shared cloud document.
bool isCloudDocsShareLink(const QString &url);
/// Whether the address is shown in the cloud-documents container instead of a plain web page.
bool shouldUseCloudDocsContainer(const QString &url);
/// Whether the home page and new files are shown in that container too.
bool isCloudDocsContainerUnified();
bool isCloudDocsHomeOrNewFileUrl(const QString &url);
/// Adds "from" and "startTime" where the address lacks them.
QString appendCloudDocsUrlQuery(const QString &url, const QString &from);
/// Has the create-file panel's module make and open an online document; false when it does not.
bool createOnlineDocByAppName(const QString &appName, const QString &source, const QString &position,
                              const QString &url);
