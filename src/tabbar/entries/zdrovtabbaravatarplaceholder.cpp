/*
 * Provides an empty widget that lets mouse events through and takes its size from the header bar's
 * avatar.
 */
#include "zdrovtabbaravatarplaceholder.h"

#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "mainwindow/header/zdrovheaderbar.h"
#include "tabbar/common/zdrovtabbar.h"

ZDrovTabBarAvatarPlaceHolder::ZDrovTabBarAvatarPlaceHolder(QWidget *tabBar)
    : QWidget(tabBar, Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize ZDrovTabBarAvatarPlaceHolder::sizeHint() const
{
    const auto *bar = qobject_cast<ZDrovTabBar *>(parentWidget());
    // Any missing link in this chain, or a parent of another type, leads to QWidget's own hint.
    const ZDrovHeaderBar *header = bar ? bar->headerBar() : nullptr;
    const ZDrovHeaderAvatar *avatar = header ? header->headerAvatar() : nullptr;
    return avatar ? avatar->sizeHint(false) : QWidget::sizeHint();
}
