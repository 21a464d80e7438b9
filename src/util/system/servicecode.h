#pragma once

#include <QFunctionPointer>
#include <QString>

#include <atomic>

/// The generated code of one of the suite's services lies in a library of its own, which the shell loads when it first
/// serves or calls a peer of that service, rather than at start. This resolves the entry point through which the
/// shell reaches that code, loading the library unless the process has it loaded already. Null when the library
/// cannot be loaded or lacks the entry point, which is logged; a later call tries again.
QFunctionPointer resolveServiceCode(const QString &library, const char *entryPoint);

/// The same for any code of the shell's that lies in a library of its own, loaded on first need: the failure pages
/// among others. \a what names that code in the log.
QFunctionPointer resolveOnDemandCode(const QString &library, const char *entryPoint, const QString &what);

/// The object that the entry point of \a library returns, or null, as resolveOnDemandCode() says. Once found, it is
/// kept.
template <typename Code>
Code *onDemandCode(const QString &library, const char *entryPoint, const QString &what)
{
    static std::atomic<Code *> code{nullptr};
    if (Code *found = code.load())
        return found;
    const auto entry = reinterpret_cast<Code *(*)()>(resolveOnDemandCode(library, entryPoint, what));
    Code *found = entry ? entry() : nullptr;
    if (found)
        code.store(found);
    return found;
}

/// The same for a service's generated code.
template <typename Code>
Code *serviceCode(const QString &library, const char *entryPoint)
{
    return onDemandCode<Code>(library, entryPoint, QStringLiteral("the code of the service"));
}
