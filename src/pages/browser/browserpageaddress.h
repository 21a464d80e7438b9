#pragma once

#include "zdrovexport.h"

class QString;
class QUrl;

/// Whether a browser page loads the address: one of the web with a host.
ZDROV_EXPORT bool isWebAddress(const QUrl &url);

/// The web address that a text names, written in full or as a page shows it: with a space where the address has
/// "%20" and letters where it has their UTF-8 bytes, as records of earlier runs and the pages' own scripts may give
/// it. Nothing is trimmed: a space at the end of a query is part of the address. Empty for a text that names no web
/// address.
ZDROV_EXPORT QUrl webAddressOf(const QString &text);

/// The form of an address that is stored or handed on: written in full, so that whoever reads it opens the same page,
/// and one page has one such text whichever form it came in. What a user reads is its display form instead.
ZDROV_EXPORT QString storedAddress(const QUrl &url);

/// What the desktop's browser may be handed for \a url in a browser page's place: what that page would load, a web
/// address, and one of this machine where the cloud service's pages are or were only as the running service holds
/// it; nothing for anything else. Whoever listens at a port that the service has left is not the service.
ZDROV_EXPORT QUrl desktopAddress(const QUrl &url);

/// The address that a browser page's file stands for: the Base64 form of an address, or of the JSON object
/// {"url": address, "toolbar": bool}, the address in either form. Only web addresses open, and they come written in
/// full; anything else gives an empty text. Wherever a browser page's address goes to the desktop instead, this
/// decides what goes.
ZDROV_EXPORT QString browserPageAddress(const QString &file);
