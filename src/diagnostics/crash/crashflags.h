#pragma once

#include <QString>

// The user's flags that steer crash handling. The first call of each decides its answer for the process.
bool crashDumperClientEnabled(const QString &module);
bool vehLastErrorEnabled(const QString &module);
