/*
 * Logs a call to an unwritten body; the category starts at info level, so nothing appears until
 * its debug output is enabled. The result is always true and only serves to initialise the macro's
 * static, which limits the log to one entry per place.
 */
#include "zunimplemented_p.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcUnimplemented, "drov.unimplemented", QtInfoMsg)
}

bool dozovov::reportUnimplemented(const char *function)
{
    qCDebug(lcUnimplemented) << "not implemented:" << function;
    return true;
}
