#pragma once

#include <QString>

namespace zrt::zsafe {

// Whether the file, given with its links resolved, lies in the installation, is in the maker's manifest or carries a
// valid signature of a trusted key.
bool isTrustedCode(const QString &canonicalPath);

} // namespace zrt::zsafe
