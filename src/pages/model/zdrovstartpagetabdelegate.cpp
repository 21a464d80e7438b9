#include "zdrovstartpagetabdelegate.h"

#include "util/unimplemented.h"

QIcon ZDrovStartPageTabDelegate::getIcon(const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QSize ZDrovStartPageTabDelegate::sizeHint(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QSize ZDrovStartPageTabDelegate::minimumSizeHint(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovStartPageTabDelegate::updateTabStateIcon()
{
    DROV_UNIMPLEMENTED();
}

QIcon ZDrovStartPageTabDelegate::brandedIcon() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QIcon ZDrovStartPageTabDelegate::plainIcon() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

int ZDrovStartPageTabDelegate::classicWidth(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return 0;
}
