#pragma once

#include <QCheckBox>

namespace zd {

// The style draws a check box from the theme already; the design adds nothing to it.
using ZDCheckBox = QCheckBox;

} // namespace zd
