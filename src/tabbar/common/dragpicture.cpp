#include "dragpicture.h"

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
    setPixmap(picture);
    setGeometry(globalRect(tab));

    // Without a compositor, what is transparent would show black.
    if (!os::isCompositorPresent())
        setMask(picture.scaled(tab->size()).mask());
}
