#pragma once

#include <QObject>

/// The shell's side of the message centre.
class ZMessagecenterProxy : public QObject
{
    Q_OBJECT

public:
    static ZMessagecenterProxy *instance();
    bool hasUnshownMsg() const;
    bool isMsgIconPointEnable() const;
};
