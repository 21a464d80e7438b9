#pragma once

#include <QString>

// The tag of the shell's log lines, "zdrovane".
QString moduleTagName();

// Each writes "<context>: <message>" under the module's tag; the context is usually the calling
// function's name. May be called from any thread.
void writeLogInfo(const QString &message, const QString &context);
void writeLogWarning(const QString &message, const QString &context);
void writeLogError(const QString &message, const QString &context);
