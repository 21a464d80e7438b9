#pragma once

#include <QMap>
#include <QString>

/// What a crashed process says about itself while it waits for the dumper.
struct Crash
{
    qint64 pid = 0;
    qint64 threadId = 0;
    /// Of its zcrashdumper::ExceptionPointers.
    quint64 exceptionAddress = 0;
    QString module;
    bool restart = false;
    int recoverDigit = 0;
    /// Go into the report as they are.
    QMap<QString, QString> details;
};
