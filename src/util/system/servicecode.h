#pragma once

#include <QFunctionPointer>
#include <QString>

#include <atomic>

/// The generated code of one of the suite's services lies in a library of its own, which the shell loads when it first
/// serves or calls a peer of that service, rather than at start. This resolves the entry point through which the
/// shell reaches that code, loading the library unless the process has it loaded already. Null when the library
/// cannot be loaded or lacks the entry point, which is logged; a later call tries again.
QFunctionPointer resolveServiceCode(const QString &library, const char *entryPoint);

/// The object that the entry point of \a library returns, or null, as resolveServiceCode() says. Once found, it is
/// kept.
template <typename Code>
Code *serviceCode(const QString &library, const char *entryPoint)
{
    static std::atomic<Code *> code{nullptr};
    if (Code *found = code.load())
        return found;
    const auto entry = reinterpret_cast<Code *(*)()>(resolveServiceCode(library, entryPoint));
    Code *found = entry ? entry() : nullptr;
    if (found)
        code.store(found);
    return found;
}
