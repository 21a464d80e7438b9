#pragma once

#include "diagnostics/stats/zdrovcollectinfohelper.h"
#include "dozovov/stats/zdcinfoc.h"

/// The further events about a start that the overseas statistics platform wants; nothing on any other.
void postOverseasStartEvents();

/// Adds where the link came from, when the launch was through an office protocol.
void appendMsProtocolFields(ZDcFields &fields, const ZDrovCollectInfoHelper::ProcessInfo &launch);
/// The list of A/B-test groups, cut at its commas into pieces that fit a field.
ZDcFields abTestFields(const QString &groups);
