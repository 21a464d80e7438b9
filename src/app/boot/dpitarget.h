#pragma once

#include "os/process.h"
#include "os/registry.h"

// The display scale that the user has chosen for the suite reaches the shell and its document processes through their
// environment. The launcher sets it before it starts a document process together with the shell, so everything here
// has its body in this header.
namespace DpiTarget {

constexpr char Variable[] = "QT_DPI_TARGET";
constexpr int MaxLength = 63;

/// Takes the registry's target, unless the environment names one already.
inline void apply()
{
    if (qEnvironmentVariableIsSet(Variable))
        return;
    const os::Registry settings(os::Hive::User, os::Registry::productKey("6.0/Common/Application Settings"));
    // Only a text counts: a number stored there is not a target.
    const QVariant stored = settings.value("dpiTarget");
    if (stored.userType() != QMetaType::QString)
        return;
    const QString target = stored.toString();
    if (!target.isEmpty() && target.size() <= MaxLength)
        os::setEnvironmentValue(Variable, target);
}

} // namespace DpiTarget
