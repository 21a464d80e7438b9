#pragma once

#include "zdrovexport.h"

#include "tabs/menus/zdrovmenu.h"

#include <QHash>

class ZDrovLoginMenuVipInfoItem;

/// The drop-down of the account entry, which the suite's modules fill: it hosts the membership item and serves the
/// actions of the user centre, the subscription pages, an enterprise account and sign-out, reporting each one.
///
/// Its creator names where it was opened in the property "detailSource".
class ZDROV_EXPORT ZDrovLoginMenu : public ZDrovMenu
{
    Q_OBJECT

public:
    explicit ZDrovLoginMenu(QWidget *parent = nullptr);

    ZDrovLoginMenuVipInfoItem *vipInfoItem() const { return m_vipInfoItem; }

    /// Whether a page at that address may be given the user's sign-in, as the cookie of the "ardocom" host.
    static bool mayCarrySignIn(const QString &address, const QString &ardocomHost);

public slots:
    void on_action_AccountInformation();
    void on_action_BuySubscriptioin();
    void on_action_MySubscriptioins();
    void on_action_SignOut();
    void on_action_createEnterprise();
    void onBrowserCreated();
    void onClickGoPremium();
    void onClickRefreshVIP();
    void onRefreshVIPFinish(const QString &oldType, const QString &newType);
    void onRefreshVIPTimeout();

private:
    void postUserCenterEvent(const QString &action) const;
    void postAvatarMenuEvent(const QHash<QString, QString> &entries) const;

    ZDrovLoginMenuVipInfoItem *m_vipInfoItem = nullptr;
};

/// Opens the page that sells subscriptions, reached from the position in the account menu.
void openBuySubscriptionPage(const QString &position);
