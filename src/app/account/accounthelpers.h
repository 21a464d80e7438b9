#pragma once

#include <QString>

namespace zacctoutsdk {
class ITaskRegistry;
}

/// Where the running account tasks, such as a logout or a switch of accounts, are found; null without the service.
zacctoutsdk::ITaskRegistry *accountActionSource();

/// Posts an event whose fields are known by their position. An empty third text is left out.
void postStringStatistics(const QString &first, const QString &second, const QString &eventName,
                          const QString &third = {});
