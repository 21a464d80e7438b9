#pragma once

#include "zdrovexport.h"

class QPainter;
class QRect;

// Makes the two triangles in the bottom corners of `rect`, whose legs are `size` long, transparent.
ZDROV_EXPORT void clearBottomCorners(QPainter *painter, const QRect &rect, int size);
