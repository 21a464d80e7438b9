#pragma once

#include <QString>

/// Works out how this process was launched.
class ZDrovCollectInfoHelper
{
public:
    struct ProcessInfo
    {
        int openType = -1;
        QString parentProcessName = QStringLiteral("ardo");
        /// The entry point, and a finer one.
        QString from = QStringLiteral("other");
        QString source;
        QString method = QStringLiteral("icon");
        QString trigger = QStringLiteral("straight_click");
        // Of a launch through an office-protocol link
        QString protocolActionType;
        QString protocolFileUrl;
        QString protocolFileHost;
    };

    static ProcessInfo getProcessInfo();
};
