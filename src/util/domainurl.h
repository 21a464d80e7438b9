#pragma once

#include <QString>

// The address that the application's domain manager holds for a key; empty without an application or a manager.
QString domainUrl(const QString &key);
