#include "zdrovheaderbar.h"

#include "app/zdrovapplication.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "headeravatar/panels/zdrovaccountpanelproxy.h"
#include "headeravatar/panels/zdrovbadgepanelproxy.h"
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
    if (drovApp && drovApp->isOpenPreviewInShellless())
        return;
    ZDrovBadgePanelProxy::getInstance()->hideBadgePanel();
    ZDrovAccountPanelProxy::getInstance()->showAccountPanel(headerAvatar(), QStringLiteral("title"));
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
