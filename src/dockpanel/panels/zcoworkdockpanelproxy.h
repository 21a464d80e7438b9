#pragma once

#include <QObject>

/// The shell's side of the collaboration panel's plug-in.
class ZCoworkDockPanelProxy : public QObject
{
    Q_OBJECT

public:
    /// May be null.
    static ZCoworkDockPanelProxy *instance();

    bool isConfigEnabled() const;
    static bool isCoworkInComponentMode();

signals:
    void configEnabledChanged(bool enabled);
};

inline bool isCoworkOutOfComponentMode()
{
    return !ZCoworkDockPanelProxy::isCoworkInComponentMode();
}
