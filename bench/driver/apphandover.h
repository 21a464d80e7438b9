#pragma once

#include <QString>

/// Hands the running shell a command to run an app, as the launcher does, through the channel of later launches: the
/// app's id, where it was asked from and its arguments as "key=value&…".
bool handOverAppAction(const QString &appId, const QString &source, const QString &arguments);
