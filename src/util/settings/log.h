#pragma once

#include "zdrovexport.h"

#include <QString>

// The tag of the shell's log lines, "zdrovane".
QString moduleTagName();

// Each writes "<context>: <message>" under the module's tag; the context is usually the calling
// function's name. May be called from any thread.
ZDROV_EXPORT void writeLogInfo(const QString &message, const QString &context);
ZDROV_EXPORT void writeLogWarning(const QString &message, const QString &context);
ZDROV_EXPORT void writeLogError(const QString &message, const QString &context);
