#pragma once

#include "zdrovexport.h"

#include "os/sharedmemory.h"

// While an application opens a document, a UUID lies in a block of shared memory. Other reports about that moment quote
// it, and a crash that finds it there happened during an open.

QString relateIdMemoryName(const QString &appName);

/// Empty unless the block holds a complete UUID.
QString relateIdIn(const os::SharedMemory &memory);

/// The id of the open that is under way, which stays in place; empty when there is none.
ZDROV_EXPORT QString readOpenDocRelateId(const QString &appName);
