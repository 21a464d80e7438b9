#pragma once

#include "zdrovbackupmanager.h"

/// The state of ZDrovBackupManager.
class ZDrovBackupManagerPrivate
{
public:
    QString recoverPid;
    QString startFile;
    int recoverCount = 0;
    bool hasCrash = false;
};
