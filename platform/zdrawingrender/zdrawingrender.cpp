// The entry of libzdrawingrender.so, which libdozovov.so loads when a process first draws or measures a drawing.

#include "dozovov/theme/zdrawingrendercode.h"

#include <QSvgRenderer>

namespace {

QSize naturalSize(const QString &path)
{
    return QSvgRenderer(path).defaultSize();
}

void render(const QByteArray &drawing, QPainter *painter)
{
    QSvgRenderer(drawing).render(painter);
}

} // namespace

extern "C" const ZDrawingRenderCode *zdrawingRenderCode()
{
    static const ZDrawingRenderCode code{&naturalSize, &render};
    return &code;
}
