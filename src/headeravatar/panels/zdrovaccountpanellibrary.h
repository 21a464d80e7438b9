#pragma once

#include <QString>

/// Loads the account-panel module after checking that its web pages are installed; an installed copy without them
/// is reported, and the library registry is asked for the module by name instead.
class ZDrovAccountPanelLibrary
{
public:
    virtual ~ZDrovAccountPanelLibrary() = default;

    bool load(const QString &libraryPath);
    static bool resolvePluginPath(const QString &libraryPath, QString *resolved);

private:
    static bool _checkHtmlFile(const QString &file);
};
