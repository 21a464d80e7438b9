#pragma once

#include <QStringList>

/// Acts on the current main window; false when it could not.
using TestActionFunction = bool (*)(const QStringList &arguments);

/// Null for a name that is no action. Case matters.
TestActionFunction findTestAction(const QString &name);
