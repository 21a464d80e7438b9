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

signals:
    void configEnabledChanged(bool enabled);
};
