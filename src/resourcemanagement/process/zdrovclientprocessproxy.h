#pragma once

#include <QObject>

/// Stands for one document process in the shell.
class ZDrovClientProcessProxy : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovClientProcessProxy(QObject *parent = nullptr);

    /// The ZDrovPluginWidget::WidgetType of the pages that the process serves.
    int pageType() const;
    /// Whether the process is alive and connected.
    bool isValid() const;
    /// -1 while there is no process.
    int clientPid() const;
    /// The id of its connection; 0 without one.
    int desc() const;
};
