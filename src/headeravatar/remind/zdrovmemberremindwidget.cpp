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

QString ZDrovMemberRemindWidget::bussType() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovMemberRemindWidget::category() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovMemberRemindWidget::pcCs() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovMemberRemindWidget::payConfigOrUnknown() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovMemberRemindWidget::tipsPosition() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovMemberRemindWidget::payWindowSource() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovMemberRemindWidget::componentOfPage() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovMemberRemindWidget::setBussType(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMemberRemindWidget::openHttpUrlInNewTab(const QString &)
{
    DROV_UNIMPLEMENTED();
}

QString memberRemindUnusedValue()
{
    return QStringLiteral("unused");
}
