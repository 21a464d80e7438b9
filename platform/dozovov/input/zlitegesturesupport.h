#pragma once

#include "zxgesture.h"

#include <memory>

class IZLiteGestureFilter;

// What a widget calls to take part in touch handling.
namespace ZLiteGestureSupport {

enum InputMode {
    MouseInput = 0,
    TouchInput = 1,
};

// Marks that a widget carries for those who route touches.
enum GestureAttribute {
    SynthesizesMouseEvents = 1,
    ScrollsHorizontally = 6,
    ScrollsVertically = 7,
    // A touch outside this pop-up does not close it; its owner does that.
    KeepPopupOnOutsideTouch = 9,
};

void grabGesture(QWidget *widget, ZxGesture::Types types);
void installGestureFilter(QWidget *widget, std::shared_ptr<IZLiteGestureFilter> filter);
void setGestureAttribute(QWidget *widget, GestureAttribute attribute, bool on = true);
bool testGestureAttribute(const QWidget *widget, GestureAttribute attribute);
InputMode currentInputMode(const QWidget *widget = nullptr);

} // namespace ZLiteGestureSupport
