#pragma once

class QString;

/// Whether the address is that of a shared cloud document.
bool isCloudDocsShareLink(const QString &url);
/// Whether the address is shown in the cloud-documents container instead of a plain web page.
bool shouldUseCloudDocsContainer(const QString &url);
