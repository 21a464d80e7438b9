#pragma once

#include <QString>

/// The application that this process stands in for.
struct Component
{
    QString appName;
    /// What a new document is called; "%1" is its number.
    QString untitledName;
    /// Proposed when a new document is saved.
    QString suffix;
    /// The heartbeat that the shell's close monitor expects while a document closes.
    const char *queryCloseStep;

    static Component named(const QString &appName);
};
