#pragma once

#include <QString>

// The page server's origin, as the address "root" of the user's switches (Servers/root in switches.json), where the
// shell's domain configuration reads its servers, and the addresses of its service pages beside it. The rest of the
// file stays as it was.
namespace domainrecord {

// False when the file cannot be read as the switches' JSON or cannot be written. The addresses that the service
// published before, at another origin, go: that service has gone. Its port stays among those that the shell keeps
// away from whoever listens there next (zrt::origins::recordServiceOrigin).
bool publish(const QString &origin);
// Whether the switches still record every address that publish() recorded for the origin; true too for a file that
// cannot be read, which is not written either.
bool holds(const QString &origin);
// Removes the addresses that are still at this origin.
bool withdraw(const QString &origin);
// Removes the addresses that the service published last, for a start that publishes none.
bool withdrawLeftOver();

} // namespace domainrecord
