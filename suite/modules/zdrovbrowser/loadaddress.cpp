/*
 * Turns address text into a URL, with the suite's own web address forms tried first.
 */
#include "loadaddress.h"

#include "pages/browser/browserpageaddress.h"

namespace zdrovbrowser {

QUrl loadableAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    // An empty result means the text is in neither form, so "example.com" falls to Qt's guess.
    const QUrl address = webAddressOf(trimmed);
    return address.isEmpty() ? QUrl::fromUserInput(trimmed) : address;
}

} // namespace zdrovbrowser
