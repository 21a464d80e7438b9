#pragma once

#include <QString>

#include <functional>

class QUrl;

namespace os {

// Every file, folder and address that the suite hands to the desktop goes through here. The opener is the program that
// the environment variable ARDOOFFICE_OPENER names, or xdg-open. Each function returns whether the request was handed
// over, does not wait for it, and may be called from any thread. What the toolkit opens on the desktop, web and mail
// addresses and files, goes here too.
bool openUrl(const QUrl &url);
// A link of a scheme that the suite registers, whose text need not make a valid URL; false for text that does not begin
// with a scheme and "://".
bool openLink(const QString &link);
// False when the file or folder does not exist.
bool openFile(const QString &path);
bool openContainingFolder(const QString &path);

// Whether a web address handed over would open anywhere: an opener is set, or the desktop names a web browser. Asks
// the desktop, which may take a moment; for a call that a user waits for, not for every address.
bool canOpenWebAddresses();

// Gets an absolute path or an encoded address.
using Opener = std::function<bool(const QString &target)>;

// Replaces the opener in this process and returns the one before; an empty function stands for the desktop's.
Opener setOpener(Opener opener);

} // namespace os
