#pragma once

class QWidget;

namespace ZDesignHelper {

// Gives a dialog that is not shown yet the design's frame, and a title bar that shows its window title.
void stylizationDialog(QWidget *dialog);

// The width that a container of `baseWidth` needs for the interface language, both in design units.
double getContainerMutiLanguageWidth(double baseWidth);

constexpr bool isPrimaryButtonOnRight()
{
    return true;
}

} // namespace ZDesignHelper
