#pragma once

class QObject;

/// For as long as \a owner lives, copies the remote switches of the header row into the settings, where the next
/// start finds them.
void watchRemoteHeaderSwitches(QObject *owner);
