#pragma once

#include <QString>

class QObject;

// The account-panel module, which both panel proxies load, and its entry points.

/// The three entry points of one panel: create, name and delete.
struct PanelEntries
{
    const char *create;
    const char *name;
    const char *destroy;
};

/// Where the module lies, relative to the install folder.
QString accountPanelLibraryPath();
/// Loads the module once per process; true when it is loaded.
bool loadPanelModule();
/// "load dll error : <path>" under the proxy's tag.
void writePanelLoadError(const char *tag);
/// Asks the module for the panel and finds it as the application's property that the module names; null when any step
/// fails.
QObject *createPanel(const PanelEntries &entries);
/// Asks the module to destroy the panel, when the module is loaded.
void deletePanel(const PanelEntries &entries);
