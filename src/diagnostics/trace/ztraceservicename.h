#pragma once

#include <QByteArray>

// The name under which a program's spans are filed. Several programs of the suite host the same component.
QByteArray traceMapServiceName(const QByteArray &applicationName);
QByteArray traceServiceNameForProcess();
