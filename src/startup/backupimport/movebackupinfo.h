#pragma once

#include "zdrovexport.h"

#include <QString>

/// The stored state of moving an earlier version's backup files.
struct MoveBackupInfo
{
    enum Flag : int { Undecided = -1, Started = 0, Failed = 1, Done = 2 };

    Flag flag = Undecided;
    /// The id of the process that started the move.
    QString appInfo;
};

MoveBackupInfo readMoveBackupInfo();
ZDROV_EXPORT void writeMoveBackupInfo(const MoveBackupInfo &info);
ZDROV_EXPORT void clearAutoRecoverPathHistory();
