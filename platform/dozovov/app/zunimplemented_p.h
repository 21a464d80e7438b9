#pragma once

// The library's own form of the mark for a body that its callers need but that is not written yet. Include it only in
// the library's sources: the shell has a macro of the same name.

namespace dozovov {
/// Logs, at debug level in the category "drov.unimplemented", that \a function was called.
bool reportUnimplemented(const char *function);
} // namespace dozovov

#define DROV_UNIMPLEMENTED()                                                                                           \
    [[maybe_unused]] static const bool drovReported = ::dozovov::reportUnimplemented(Q_FUNC_INFO)
