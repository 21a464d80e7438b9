#include "loadaddress.h"

#include "pages/browser/browserpageaddress.h"

namespace zdrovbrowser {

QUrl loadableAddress(const QString &text)
{
    const QUrl address = webAddressOf(text);
    return address.isEmpty() ? QUrl::fromUserInput(text) : address;
}

} // namespace zdrovbrowser
