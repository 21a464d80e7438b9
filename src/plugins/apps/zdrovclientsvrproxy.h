#pragma once

#include <QObject>

/// What the suite's modules may ask of the shell's windows and pages.
class ZDrovClientSvrProxy : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovClientSvrProxy(QObject *parent = nullptr);
};
