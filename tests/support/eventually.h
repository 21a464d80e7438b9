#pragma once

#include "support/peer.h"

#include <QTest>

/// QTRY_VERIFY and QTRY_COMPARE with enough patience for a machine under load.
#define EVENTUALLY(condition) QTRY_VERIFY_WITH_TIMEOUT(condition, test::Patience)
#define BECOMES(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, test::Patience)
