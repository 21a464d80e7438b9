#pragma once

#include "dozovov/plugin/zlibraries.h"
#include "os/programs.h"

#include <QStringList>

namespace test {

/// Loads the stand-in of tests/plugins/panels/module_panelstandin.cpp under the name of the module that it replaces,
/// so that a proxy finds it there.
inline bool loadPanelStandIn(const QString &name)
{
    return ZLibraries::getInstance()->loadPluginByDllName(name, "panelstandin", os::modulesDir());
}

/// What the stand-in loaded under this name has been asked, oldest first.
inline QStringList &panelStandInCalls(const QString &name)
{
    static QStringList none;
    auto *calls = ZLibraries::getInstance()->resolve<QStringList *()>(name, "calls");
    return calls ? *calls() : none;
}

} // namespace test
