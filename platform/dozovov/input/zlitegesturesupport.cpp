/*
 * Forwards a widget's gesture settings to its ZxGestureSink. The setters skip a null widget and
 * otherwise obtain the sink through ensure(), whereas the query uses find() and takes a missing
 * sink to mean that the attribute is off.
 */
#include "zlitegesturesupport.h"

#include "zxgesturesink.h"

namespace ZLiteGestureSupport {

void grabGesture(QWidget *widget, ZxGesture::Types types)
{
    if (widget)
        ZxGestureSink::ensure(widget)->enableGesture(types);
}

void installGestureFilter(QWidget *widget, std::shared_ptr<IZLiteGestureFilter> filter)
{
    if (widget)
        ZxGestureSink::ensure(widget)->installFilter(std::move(filter));
}

void setGestureAttribute(QWidget *widget, GestureAttribute attribute, bool on)
{
    if (widget)
        ZxGestureSink::ensure(widget)->setAttribute(attribute, on);
}

bool testGestureAttribute(const QWidget *widget, GestureAttribute attribute)
{
    const ZxGestureSink *sink = ZxGestureSink::find(widget);
    return sink && sink->testAttribute(attribute);
}

InputMode currentInputMode(const QWidget *)
{
    // The widget argument has no influence: the answer is the same for all widgets.
    return ZxGestureSink::isLastInputTouch() ? TouchInput : MouseInput;
}

} // namespace ZLiteGestureSupport
