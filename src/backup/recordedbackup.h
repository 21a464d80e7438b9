#pragma once

#include "zdrovexport.h"

#include <QtGlobal>

class QString;

/// The backup that the application \a appName has on record for a document with unsaved changes, which is what a
/// reload of that document loads; empty when there is none. \a documentId is what the document's backups are filed
/// under: its path, or for a document without one, the id that its process reported. For the shell \a shellPid, a
/// backup that another running shell owns is none: only that shell's document processes bring it back.
ZDROV_EXPORT QString recordedBackupOf(const QString &appName, const QString &documentId, qint64 shellPid = 0);
