/*
 * Finds the description interface on a widget by a run-time cross-cast; null gives null.
 */
#include "izaccessibledescription.h"

#include <QWidget>

IZAccessibleDescription::~IZAccessibleDescription() = default;

const IZAccessibleDescription *IZAccessibleDescription::get(const QWidget *widget)
{
    return dynamic_cast<const IZAccessibleDescription *>(widget);
}
