#include "badgepanel.h"

#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "zrt/i18n.h"

#include <QLabel>
#include <QVBoxLayout>

BadgePanel::BadgePanel(QWidget *parent)
    : PanelPopup(QStringLiteral("ZDrovBadgePanel"), parent)
    , m_list(new QLabel(this))
{
    setObjectName("ZDrovBadgePanel");
    m_list->setTextFormat(Qt::PlainText);
    auto *layout = new QVBoxLayout(this);
    // The panel's own margins frame the content.
    layout->setContentsMargins(QMargins());
    layout->addWidget(m_list);
    connect(this, &PanelPopup::panelShown, this, &BadgePanel::sigBadgePanelShow);
    connect(this, &PanelPopup::panelHidden, this, &BadgePanel::sigBadgePanelHide);
}

void BadgePanel::refresh()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = zcoreApp ? zcoreApp->getAccountSDK() : nullptr;
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    QDateTime readAt;
    QMap<QString, zacctoutsdk::ZPrivilegeInfo> privileges;
    if (!account || !account->isLogined() || account->queryPrivileges(readAt, privileges) != 0)
        privileges.clear();
    QStringList lines;
    for (const zacctoutsdk::ZPrivilegeInfo &privilege : qAsConst(privileges)) {
        const QString name = privilege.detail.isEmpty() ? privilege.id : privilege.detail;
        const QString until = privilege.expiry.isValid()
                                  ? zrt::i18n::getDateTimeString(privilege.expiry, zrt::i18n::LongDate)
                                  : tr("no end");
        lines << tr("%1 (%2), until %3").arg(name, privilege.kind, until);
    }
    m_list->setText(lines.isEmpty() ? tr("No privileges") : lines.join('\n'));
}

void BadgePanel::showBadgePanel(QWidget *anchor, const QString &source)
{
    popupUnder(anchor, source);
}

void BadgePanel::hideBadgePanel()
{
    hide();
}
