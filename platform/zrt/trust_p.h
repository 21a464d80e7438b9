#pragma once

#include <QString>

namespace zrt::zsafe {

// Whether the file, given with its links resolved, lies in the installation or is signed by the maker.
bool isTrustedCode(const QString &canonicalPath);

} // namespace zrt::zsafe
