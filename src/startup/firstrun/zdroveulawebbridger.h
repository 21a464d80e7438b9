#pragma once

#include <QObject>

/// What the licence dialog's local pages can call, as the script object "eula".
class ZDrovEulaWebBridger : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void open_from_browser();
};
