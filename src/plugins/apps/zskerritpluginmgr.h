#pragma once

#include <QObject>

/// Loads the suite's cloud plug-in kit, which the information centre's page relies on, at most once per process.
class ZSkerritPluginMgr : public QObject
{
    Q_OBJECT

public:
    static ZSkerritPluginMgr *instance();

    /// Starts loading the kit unless that was started before; before the plug-in manager knows its plug-ins, or while
    /// the kit is not installed, it does nothing and a later call tries again.
    void load();
    bool isLoadStarted() const { return m_loadStarted; }

private:
    ZSkerritPluginMgr() = default;

    bool m_loadStarted = false;
};
