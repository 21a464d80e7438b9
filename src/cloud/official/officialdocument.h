#pragma once

#include <QString>

/// Whether a local file is an official document. \a useUof says which family of formats counts.
bool isOfficialDocumentFile(const QString &path, bool useUof);
