#pragma once

#include "dozovov/theme/zlitestyle.h"

namespace zd {

// Design units are pixels at 100 %, so they scale as every other length does.
using ZDesignStyle = ZLiteStyle;

} // namespace zd
