#pragma once

#include "dozovov/widgets/zliteclickablelabel.h"

namespace zd {

// The clickable label has the design's look already.
using ZDLink = ZLiteClickableLabel;

} // namespace zd
