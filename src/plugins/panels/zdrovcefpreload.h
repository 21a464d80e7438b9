#pragma once

#include <QObject>

/// Loads the web engine ahead of need, once the first main window has been shown.
class ZDrovCefPreload : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCefPreload(QObject *parent);
};
