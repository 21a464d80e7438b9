#pragma once

#include "zdrovexport.h"
#include "zrt/settings.h"

// The shell's per-user settings stores. Make one on the stack for each use.

// Opened at Software/Tolvane/Rizoze.
class ZDrovBaseSettings : public zrt::ZBaseSettings
{
public:
    ZDROV_EXPORT ZDrovBaseSettings();
};

// Opened at "<product version>/<application name>".
class ZDrovSettings : public ZDrovBaseSettings
{
public:
    ZDrovSettings();
};

// Opened at "<product version>/common".
class ZDrovCommonSettings : public ZDrovBaseSettings
{
public:
    ZDrovCommonSettings();
};

// Opened at "<product version>/plugins".
class ZDROV_EXPORT ZDrovPluginSettings : public ZDrovBaseSettings
{
public:
    ZDrovPluginSettings();
};

// Opened at "6.0/ardooffice/Application Settings", whatever the application is called.
class ZArdoOfficeAppSettings : public zrt::ZBaseSettings
{
public:
    ZArdoOfficeAppSettings();
};

// Opened at "6.0/Common", where the plug-in manager's force-kill list is kept.
class ZPluginmgrForceKillSettings : public zrt::ZBaseSettings
{
public:
    ZPluginmgrForceKillSettings();
};
