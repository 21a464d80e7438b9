#pragma once

class QString;
class QUrl;

// What the suite hands to the desktop for an address that it does not show itself: whatever the desktop's opener is
// given runs the program that the desktop names for its scheme, so every way there applies the one rule below.
namespace zrt::links {

/// Whether a browser page loads the address: one of the web with a host.
bool isWebAddress(const QUrl &url);

/// What the desktop's browser may be handed for \a url in a browser page's place: what that page would load, a web
/// address, and one of this machine where the cloud service's pages are or were only as the running service holds
/// it (zrt::origins::loadAddress()); nothing for anything else. Whoever listens at a port that the service has left is
/// not the service.
QUrl desktopAddress(const QUrl &url);

/// What the desktop may be handed for a link that the user follows in the text of a window, as a label's: what
/// desktopAddress() gives, or a mail address, which goes to the mail program as a web page's does; nothing for anything
/// else, a file or a network share among them. When it is nothing, \a refusal, if given, says why.
QUrl followedLink(const QUrl &url, QString *refusal = nullptr);

} // namespace zrt::links
