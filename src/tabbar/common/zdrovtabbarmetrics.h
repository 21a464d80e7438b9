#pragma once

#include <QObject>

/// Whether each entry of the tab bars is enabled, and how it looks.
class ZDrovTabBarMetrics : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};
