#pragma once

#include <QtGlobal>

namespace drov {
/// Logs, at debug level in the category "drov.unimplemented", that \a function was called.
bool reportUnimplemented(const char *function);
} // namespace drov

/// The body of a function that its callers need but that is not written yet. It is logged once.
#define DROV_UNIMPLEMENTED() [[maybe_unused]] static const bool drovReported = ::drov::reportUnimplemented(Q_FUNC_INFO)
