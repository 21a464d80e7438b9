#pragma once

#include <QObject>

/// Plays a script of interface actions that the command line names.
class ZTestRunnerV2 : public QObject
{
    Q_OBJECT

public:
    static ZTestRunnerV2 *instance();

    void init();

private:
    using QObject::QObject;
};
