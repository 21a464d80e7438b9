#pragma once

#include "zdrovcentralarea.h"

/// The state of ZDrovCentralArea.
class ZDrovCentralAreaPrivate
{
};
