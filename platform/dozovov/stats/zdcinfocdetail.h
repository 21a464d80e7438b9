#pragma once

#include "zdcinfoc.h"

// Values and field sets that many statistics events share.
namespace ZDcInfoCDetail {

// True with the probability n in d.
bool randomHit(long n, long d);
// Whether the edition wants the extra login events: the switch "FirebasePlatform".
bool isFirebasePlatform();

QString getVersion();
QString getSubVersionName();
QString getLanguage();
// The distribution code.
QString getMC();
// A random id of this user's installation, made at its first use.
QString getGuid();
// An id of the machine from which the system's own cannot be worked out.
QString getHdid();

// Fills the fields of an application's start or end event; returns whether to post it.
bool getInfoCollectAppSEDW(ZDcFields &fields, bool isStart, const QString &appName);
// Fills a generic event with those of the texts that are not empty, as "p0" to "p4".
void getInfoCollectVarArgsDW(ZDcFields &fields, const QString &p0, const QString &p1, const QString &p2,
                             const QString &p3, const QString &p4);

} // namespace ZDcInfoCDetail
