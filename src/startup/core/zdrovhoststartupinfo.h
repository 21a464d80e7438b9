#pragma once

#include "zdrovlaunchrequest.h"

#include <QTime>

class IZHostSharedMemory;

/// The start-up record of a launcher that has parsed the command line itself. The launcher owns it.
struct ZDrovHostStartupInfo : ZDrovLaunchRequest
{
    /// Without canNewInstance, either flag ends the start before there is an application object.
    bool firstEndOfStart = false;
    bool secondEndOfStart = false;

    /// A decimal number; any but 0 marks an instance that is started ahead of need.
    QString prestartType;
    /// The launcher's command channel, which the shell takes over.
    IZHostSharedMemory *commandChannel = nullptr;

    QString recoverPid;
    int recoverCount = 0;

    /// On the steady clock.
    qint64 beginTimeNs = 0;
    qint64 preReadTimeCost = 0;
    qint64 newInstanceWaitTimeCost = 0;
    QTime preReadBegin{0, 0};
    QTime loadMainBegin{0, 0};
    QTime loadMainEnd{0, 0};
};

/// What a launcher knows of the launch without having parsed the command line.
struct ZDrovHostLaunchInfo
{
    bool printMode = false;
    bool quickStart = false;
    bool officialStart = false;
};
