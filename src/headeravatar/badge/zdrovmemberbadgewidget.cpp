#include "zdrovmemberbadgewidget.h"

#include "util/unimplemented.h"

ZDrovMemberBadgeWidget::ZDrovMemberBadgeWidget(QWidget *parent)
    : ZLiteButton(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMemberBadgeWidget::isBadgeVisible() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovMemberBadgeWidget::setAtStartPage(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMemberBadgeWidget::updateBadgeConfig(const QJsonValue &, const QJsonValue &, const BadgeSwitchConfig &)
{
    DROV_UNIMPLEMENTED();
}
