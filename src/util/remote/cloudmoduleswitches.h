#pragma once

#include "zdrovexport.h"

#include <QVariant>

// Values of the cloud module. Remote ones count only when the switch "CloudSwitch" names an edition.

QVariant cloudModuleValue(const QString &key, const QVariant &defaultValue);
QVariant cloudModuleGroupValue(int group, const QString &key, const QVariant &defaultValue);

// These keep their first answer: what is published later takes effect in the next run.
bool isDocOpenFailedReportAllowed();
int docOpenCrashTraceFlags();
int detectDumpInterval();
int docOpenInfoThreshold();
ZDROV_EXPORT int openFileCrashReinstallThreshold();

bool isVodaVeviPrintSupported();
bool isScanFormatSupported();
