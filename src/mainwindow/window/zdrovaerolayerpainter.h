#pragma once

#include "dozovov/window/zliteaerolayerpainter.h"

/// The painter for the backgrounds of the shell's windows and bars.
class ZDrovAeroLayerPainter : public ZLiteAeroLayerPainter
{
public:
    using ZLiteAeroLayerPainter::ZLiteAeroLayerPainter;
};
