#include "zdrovheaderbar.h"

#include "util/unimplemented.h"

void ZDrovHeaderBar::onShowTempMenu()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovHeaderBar::onClickMemberRemindWidget(const QJsonObject &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovHeaderBar::onEnterMemberRemindWidget()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovHeaderBar::onShowMemberRemindWidget()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovHeaderBar::onUpdateLayout()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovHeaderBar::onEnterHeaderavatarShowAccountPanel()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovHeaderBar::onShowBadgePanel(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovHeaderBar::onShowOldPanel(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovHeaderBar::onQuorvinConfigUpdated()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovHeaderBar::onCurrentAccountChanged()
{
    DROV_UNIMPLEMENTED();
}
