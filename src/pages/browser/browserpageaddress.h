#pragma once

#include "zdrovexport.h"

class QString;
class QUrl;

/// Whether a browser page loads the address: one of the web with a host.
ZDROV_EXPORT bool isWebAddress(const QUrl &url);

/// What the desktop's browser may be handed for \a url in a browser page's place: what that page would load, a web
/// address, and one of this machine where the cloud service's pages are or were only as the running service holds
/// it; nothing for anything else. Whoever listens at a port that the service has left is not the service.
ZDROV_EXPORT QUrl desktopAddress(const QUrl &url);

/// The address that a browser page's file stands for: the Base64 form of an address, or of the JSON object
/// {"url": address, "toolbar": bool}. Only web addresses open; anything else gives an empty text. Wherever a browser
/// page's address goes to the desktop instead, this decides what goes.
ZDROV_EXPORT QString browserPageAddress(const QString &file);
