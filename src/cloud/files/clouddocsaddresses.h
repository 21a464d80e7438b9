#pragma once

class QString;

/// Whether the remote configuration shows cloud documents in their own container; asked anew on each call.
bool isCloudDocsPageEnable();
/// Whether the home page and new files are shown in that container too; read once.
bool isCloudDocsContainerUnified();
/// Whether the address is a cloud document, a share link or the new-file page on the cloud-docs domains.
bool isCloudDocsDocumentUrl(const QString &url);
/// The cloud-docs domain test, then the new-file page or the home page.
bool isCloudDocsHomeOrNewFileUrl(const QString &url);
/// Whether the address is shown in the cloud-documents container instead of a plain web page.
bool shouldUseCloudDocsContainer(const QString &url);
/// Whether the address is that of a shared cloud document on the cloud's own host.
bool isCloudDocsShareLink(const QString &url);
/// Adds "from" and "startTime" where the address lacks them.
QString appendCloudDocsUrlQuery(const QString &url, const QString &from);
/// Has the create-file panel's module make and open an online document; false when it does not.
bool createOnlineDocByAppName(const QString &appName, const QString &source, const QString &position,
                              const QString &url);
