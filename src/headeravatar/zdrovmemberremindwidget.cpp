/*
 * Answers isShowable() with a fixed false, whatever page type or remind data was set before, so a
 * caller that asks first keeps the tip hidden.
 */
#include "zdrovmemberremindwidget.h"

#include "util/unimplemented.h"

ZDrovMemberRemindWidget::ZDrovMemberRemindWidget(QWidget *parent)
    : ZLiteButton(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMemberRemindWidget::isShowable() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovMemberRemindWidget::setPageType(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMemberRemindWidget::updateRemindInfo(const QString &, const QJsonObject &)
{
    DROV_UNIMPLEMENTED();
}
