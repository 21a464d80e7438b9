#include "dragpicture.h"

#include "dozovov/widgets/windowshape.h"
#include "os/x11/windows.h"
#include "tabbarutil.h"
#include "tabs/tab/zdrovtab.h"

#include <QPainter>

DragPicture::DragPicture()
    : QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                          | Qt::BypassWindowManagerHint | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void DragPicture::copy(ZDrovTab *tab)
{
    const qreal ratio = tab->devicePixelRatioF();
    QPixmap picture(tab->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        tab->paintOn(&painter, false);
    }
    setGeometry(globalRect(tab));

    // Without a compositor whatever is translucent shows black, so the shadow is cut off and the rest made opaque.
    if (os::isCompositorPresent()) {
        clearMask();
    } else {
        // Cut where the tab is at least half opaque, at the screen's own pixels.
        constexpr int HalfOpaque = 128;
        zlite::cutToShape(
            this, [shape = picture](QPainter *painter) { painter->drawPixmap(QPoint(), shape); }, HalfOpaque);
        picture = QPixmap::fromImage(picture.toImage().convertToFormat(QImage::Format_RGB32));
    }
    setPixmap(picture);
}
