#include "dragpicture.h"

#include "os/x11/windows.h"
#include "tabbarutil.h"
#include "tabs/tab/zdrovtab.h"

#include <QBitmap>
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
        const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        setMask(QBitmap::fromImage(image.scaled(tab->size()).createAlphaMask(Qt::ThresholdAlphaDither)));
        picture = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
    }
    setPixmap(picture);
}
