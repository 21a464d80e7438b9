/*
 * Logs the name of a function that is not written yet.
 */
#include "unimplemented.h"

#include <QLoggingCategory>

namespace {
// QtInfoMsg keeps these debug lines off until a logging rule enables them.
Q_LOGGING_CATEGORY(lcUnimplemented, "drov.unimplemented", QtInfoMsg)
}

bool drov::reportUnimplemented(const char *function)
{
    qCDebug(lcUnimplemented) << "not implemented:" << function;
    return true;
}
