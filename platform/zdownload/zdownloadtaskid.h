#pragma once

#include <QtGlobal>

/// The number of a download task.
using TASKID = quint64;

/// What `ZDownloadMgr::createTask` answers when it makes no task.
inline constexpr TASKID InvalidTaskId = ~TASKID(0);
