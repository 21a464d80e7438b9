#pragma once

#include "util/settings/zdrovsettings.h"

/// Where a document process leaves what it knows about its crash.
class CrashSettings : public ZDrovBaseSettings
{
public:
    explicit CrashSettings(const QString &appName);

    QVariant take(const QString &name);
};

/// For a writer that crashed while it opened a document: whether that has happened so often that reinstalling is
/// advised.
bool countOpenFileCrash(bool countThisCrash);
void resetOpenFileCrashCount();
