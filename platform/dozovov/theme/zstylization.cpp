#include "zstylization.h"

#include "zglasseffectview.h"
#include "zlitestyle.h"

namespace ZStylization {

QObject *createGlassEffectView(QWidget *widget, int radius, GlassMaterial material, GlassViewType type)
{
    // Without a compositor, what a translucent window leaves unpainted shows black: the pop-up keeps the square,
    // opaque panel that its style paints, and gets no glass.
    if (!widget || type != PopupGlassView || !ZLiteStyle::supportsTranslucentWindows())
        return nullptr;
    if (auto *view = widget->findChild<ZGlassEffectView *>(QString(), Qt::FindDirectChildrenOnly))
        return view;
    // The visual of a window is chosen when it is created.
    if (widget->testAttribute(Qt::WA_WState_Created) && !widget->testAttribute(Qt::WA_TranslucentBackground))
        return nullptr;
    widget->setAttribute(Qt::WA_TranslucentBackground);
    return new ZGlassEffectView(widget, radius, material);
}

} // namespace ZStylization
