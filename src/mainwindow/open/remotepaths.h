#pragma once

#include <QStringList>

/// Whether every entry is local, or lies at an address that the deployment trusts.
bool isSafeRemotePathList(const QStringList &files);
