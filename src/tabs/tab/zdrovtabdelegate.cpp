#include "zdrovtabdelegate.h"

#include "util/unimplemented.h"

ZDrovTabDelegate::ZDrovTabDelegate(QWidget *, QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabDelegate::setMovie(QMovie *)
{
    DROV_UNIMPLEMENTED();
}

QAbstractButton *ZDrovTabDelegate::createCloseButton(QWidget *) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QIcon ZDrovTabDelegate::getIcon(const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QSize ZDrovTabDelegate::sizeHint(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QSize ZDrovTabDelegate::minimumSizeHint(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovTabDelegate::paint(QPainter *, ZDrovStyleTab *, QWidget *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTabDelegate::isMovieRunning() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTabDelegate::startMovie()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabDelegate::stopMovie()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabDelegate::onMovieUpdated(const QRect &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabDelegate::onTabCheckChanged(bool)
{
    DROV_UNIMPLEMENTED();
}
