#pragma once

#include <QUrl>

namespace zdrovbrowser {

/// What a view loads for an address given as text, trimmed as a user's or a link's text is: a web address in either of
/// its forms (webAddressOf()), and anything else as a user would type it, such as "example.com" or a page of the
/// suite's own schemes. Only the form written in full keeps a space at the end of an address.
QUrl loadableAddress(const QString &text);

} // namespace zdrovbrowser
