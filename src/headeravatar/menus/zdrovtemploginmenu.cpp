/*
 * Fills a menu with a single widget action that holds one of two panels, chosen by the account's
 * login mode at the time doLoadDefaults runs. While the menu is open, the entry button, if one was
 * set, wears its clicking style. Each showing posts a statistics event.
 */
#include "zdrovtemploginmenu.h"

#include "zdrovtemploginactionwidget.h"
#include "zdrovtemplogintypewidget.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/widgets/zlitebutton.h"

#include <QWidgetAction>

ZDrovTempLoginMenu::ZDrovTempLoginMenu(QWidget *parent)
    : ZDrovMenu(parent, ThemedShadow)
{
    // A virtual call made in the base constructor would not reach this class's doLoadDefaults, so
    // loading is started from here.
    loadDefaults();
}

void ZDrovTempLoginMenu::doLoadDefaults()
{
    auto *action = new QWidgetAction(this);
    // With no application, SDK or account, the menu falls to the panel that explains what a
    // temporary login would do.
    const zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    QWidget *content;
    // The menu's one item is heard by the panel's heading as the arrow keys reach it.
    if (account && account->loginMode() == zacctoutsdk::IAccount::TemporaryLogin) {
        m_typeWidget = new ZDrovTempLoginTypeWidget(this);
        m_typeWidget->setProperty("qtspyName", "ZDrovTempLoginTypeWidget");
        content = m_typeWidget;
        action->setText(ZDrovTempLoginTypeWidget::heading());
    } else {
        m_actionWidget = new ZDrovTempLoginActionWidget(this);
        content = m_actionWidget;
        action->setText(ZDrovTempLoginActionWidget::heading());
    }
    content->show();
    // The action takes ownership of the panel from here on.
    action->setDefaultWidget(content);
    addAction(action);
}

void ZDrovTempLoginMenu::setEntryWidget(ZLiteButton *button)
{
    if (!button)
        return;
    m_entryButton = button;
    // Unique connections keep the handlers running once per signal when this is called again; they
    // then act on the latest button.
    connect(this, &QMenu::aboutToShow, this, &ZDrovTempLoginMenu::onMenuAboutToShow, Qt::UniqueConnection);
    connect(this, &QMenu::aboutToHide, this, &ZDrovTempLoginMenu::onMenuAboutToHide, Qt::UniqueConnection);
}

void ZDrovTempLoginMenu::onMenuAboutToShow()
{
    if (!m_entryButton)
        return;
    m_entryButton->setClickingStyle(true);
    m_entryButton->update();
}

void ZDrovTempLoginMenu::onMenuAboutToHide()
{
    if (!m_entryButton)
        return;
    m_entryButton->setClickingStyle(false);
    m_entryButton->update();
}

void ZDrovTempLoginMenu::showEvent(QShowEvent *event)
{
    dozovov::postEvent("temporarylogin_identificationpanel_show");
    ZDrovMenu::showEvent(event);
}

void ZDrovTempLoginMenu::leaveEvent(QEvent *event)
{
    ZDrovMenu::leaveEvent(event);
    hide();
}
