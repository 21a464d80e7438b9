#pragma once

#include <QUrl>

namespace zdrovbrowser {

/// What a view loads for an address given as text: a web address in either of its forms as it stands, down to a
/// space at its end (webAddressOf()), and anything else as a user would type it, trimmed, such as "example.com" or a
/// page of the suite's own schemes.
QUrl loadableAddress(const QString &text);

} // namespace zdrovbrowser
