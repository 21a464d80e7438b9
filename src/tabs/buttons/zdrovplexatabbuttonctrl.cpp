/*
 * Decides when the tab bar gets a store button and when it loses it. createPlexaTabButton runs a
 * chain of checks on state, account, user setting, open pages and installed module, then builds
 * the button and signals the bar; removePlexaTabButton signals the bar and lets go of the button.
 * m_state remembers why a button went away: after a user's close or an ordinary removal none is
 * created again, while a login change leaves the way open. Login signals lead back into the same
 * two methods.
 */
#include "zdrovplexatabbuttonctrl.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/accountsdk.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidgetfactory.h"
#include "tabbar/common/zdrovtabbar.h"
#include "util/settings/zdrovutils.h"
#include "zcompanytabbuttonctrl.h"
#include "zdrovplexatabbutton.h"

#include <QWidget>

namespace {

const QString LoginChange = QStringLiteral("loginStatusChange");
const QString CoworkViewType = QStringLiteral("ARDOCowork");
constexpr char CreateTag[] = "ZDrovPlexaTabButtonCtrl::createPlexaTabButton";

bool isCompanyAccount(const zacctoutsdk::IAccount *account)
{
    // An id that is empty, "0" or not a number converts to 0 and counts as no company.
    return account && account->companyId().toULongLong() != 0;
}

// Either kind of button opens the store's page, which its own module makes; an installation may lack it.
bool isStorePageAvailable()
{
    return ZDrovPluginWidgetFactory::canMakePage(ZDrovPluginWidget::pagePlexa, "zplexapage");
}

} // namespace

ZDrovPlexaTabButtonCtrl::ZDrovPlexaTabButtonCtrl(QObject *hostTabBar, ButtonKind kind)
    : QObject(hostTabBar)
    , m_hostTabBar(qobject_cast<QWidget *>(hostTabBar))
    , m_kind(kind)
{
    // Connected before the cast below, so login changes are followed even when the host is not a
    // ZDrovTabBar; only the bar's own slots are then left out.
    if (drovApp && drovApp->cloudService()) {
        connect(drovApp->cloudService(), &ZCloudSvrProxy::loginStatusChanged, this,
                &ZDrovPlexaTabButtonCtrl::slot_onLoginStatusChanged);
    }
    auto *bar = qobject_cast<ZDrovTabBar *>(hostTabBar);
    if (!bar)
        return;
    if (kind == PlexaButton) {
        // Direct connections make the bar act inside the emit. Removal depends on this, since
        // m_button is cleared straight after the signal.
        connect(this, &ZDrovPlexaTabButtonCtrl::sig_plexaTabButtonCreate, bar,
                &ZDrovTabBar::onDrovPlexaTabButtonCreated, Qt::DirectConnection);
        connect(this, &ZDrovPlexaTabButtonCtrl::sig_plexaTabButtonRemoved, bar,
                &ZDrovTabBar::onDrovPlexaTabButtonRemoved, Qt::DirectConnection);
    } else {
        connect(this, &ZDrovPlexaTabButtonCtrl::sig_plexaTabButtonCreate, bar,
                &ZDrovTabBar::onDrovCoworkTabButtonCreated, Qt::DirectConnection);
        connect(this, &ZDrovPlexaTabButtonCtrl::sig_plexaTabButtonRemoved, bar,
                &ZDrovTabBar::onDrovCoworkTabButtonRemoved, Qt::DirectConnection);
    }
}

void ZDrovPlexaTabButtonCtrl::createPlexaTabButton(const QString &source)
{
    // A live button also ends the call, so repeated requests from different sources never produce
    // two.
    if (!drovApp || m_state == ClosedByUser || m_state == Removed || !m_hostTabBar || m_button)
        return;
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp->getAccountSDK();
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    if (!account)
        return;
    // True when accountInfoReady led here through slot_onLoginStatusChanged. The connection serves
    // one notification and is renewed below if the information is still not ready.
    if (sender() == sdk)
        disconnect(sdk, &zacctoutsdk::ZAccountSdkProxy::accountInfoReady, this,
                   &ZDrovPlexaTabButtonCtrl::slot_onLoginStatusChanged);
    if (!account->isInfoReady() && account->isLogined()) {
        // Creation carries on with what is known so far. The unique connection keeps repeated
        // calls from stacking up notifications.
        connect(sdk, &zacctoutsdk::ZAccountSdkProxy::accountInfoReady, this,
                &ZDrovPlexaTabButtonCtrl::slot_onLoginStatusChanged, Qt::UniqueConnection);
    }
    // Stored before the checks that may return, so that slot_onLoginStatusChanged compares against
    // this user even if no button is made.
    m_userId = companytab::currentUserId();
    // A company account gets no personal button from here while the company button is enabled.
    if (companytab::isCompanyPlexaButtonEnabled() && isCompanyAccount(account))
        return;
    if (!isPlexaTabShow() || isTargetTabPageExisted())
        return;
    // A button whose click could open nothing would only mislead, by the pointer or by the keys.
    if (!isStorePageAvailable()) {
        ZxLoggerLite::writeInfo(
            CreateTag,
            QStringLiteral("createPlexaTabButton: the store's page is not installed, source: %1").arg(source));
        return;
    }

    ZDrovPlexaTabButton *button = nullptr;
    if (ZDrovUtils::isTabBar2024Enabled()) {
        auto *collapsable = new ZDrovCollapsableWidget<ZDrovPlexaTabButton>(m_hostTabBar.data(), tr("PlexaTab"));
        collapsable->setCollapsableEnabled(true);
        button = collapsable;
    } else {
        button = new ZDrovPlexaTabButton(m_hostTabBar, tr("PlexaTab"));
    }
    // Set before the creation signal, because the bar's slot runs inside the emit and tabButton()
    // must already return the new button.
    m_button = button;
    connect(button, &ZDrovPlexaTabButtonBase::tabButtonClosed, this,
            &ZDrovPlexaTabButtonCtrl::slot_onButtonClosedManual);
    m_state = Created;
    ZxLoggerLite::writeInfo(CreateTag,
                            QStringLiteral("createPlexaTabButton: personal button created, source: %1").arg(source));
    if (m_button) {
        emit sig_plexaTabButtonCreate();
        postPlexaDisplayStatisticOnce();
    }
}

void ZDrovPlexaTabButtonCtrl::removePlexaTabButton(const QString &reason)
{
    ZxLoggerLite::writeInfo("ZDrovPlexaTabButtonCtrl::removePlexaTabButton",
                            QStringLiteral("removePlexaTabButton by: %1").arg(reason));
    if (!m_button)
        return;
    // Removed is final, as createPlexaTabButton refuses that state. A login change keeps the state
    // so that the next user can get a button.
    if (reason != LoginChange)
        m_state = Removed;
    // The bar takes the button out while tabButton() still answers it.
    emit sig_plexaTabButtonRemoved();
    m_button = nullptr;
}

QWidget *ZDrovPlexaTabButtonCtrl::tabButton() const
{
    return m_button;
}

void ZDrovPlexaTabButtonCtrl::onButtonClicked()
{
    if (auto *button = qobject_cast<ZDrovPlexaTabButtonBase *>(m_button.data()))
        button->handleClicked();
    // The removal checks m_button itself, so it does nothing more than log if the click has
    // already made the button go away.
    if (m_kind == CoworkButton)
        removePlexaTabButton("coworkButtonClick");
}

void ZDrovPlexaTabButtonCtrl::onSubPageAdded(ZDrovSubPage *subPage)
{
    if (!m_hostTabBar || !subPage || !m_button || subPage->pageType() != ZDrovPage::pagePlexa)
        return;
    const ZDrovPage *page = subPage->page();
    // The open page takes the button's place in the bar. A page marked forceNewPage leaves the
    // button where it is, and a sub-page without a page counts as unmarked.
    if (!(page && page->property("forceNewPage").toBool()))
        removePlexaTabButton("targetPageAdd");
}

bool ZDrovPlexaTabButtonCtrl::isTargetTabPageExisted() const
{
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    bool found = false;
    // Without a window or central area the list is empty and the answer is false.
    for (const ZDrovPage *page : area ? area->pages() : QList<ZDrovPage *>()) {
        found = m_kind == PlexaButton ? page->type() == ZDrovPage::pagePlexa
                                      : page->property("webViewType").toString() == CoworkViewType;
        if (found)
            break;
    }
    ZxLoggerLite::writeInfo("ZDrovPlexaTabButtonCtrl::isTargetTabPageExisted",
                            QStringLiteral("isTargetTabPageExisted: %1").arg(found ? 1 : 0));
    return found;
}

void ZDrovPlexaTabButtonCtrl::slot_onLoginStatusChanged()
{
    if (!companytab::isCompanyPlexaButtonEnabled() || m_kind != PlexaButton)
        return;
    // During a switch the button is only taken away; a new one waits for a later notification,
    // when the current user is known.
    if (companytab::isAccountSwitching()) {
        removePlexaTabButton(LoginChange);
        return;
    }
    if (m_state == ClosedByUser || m_state == Removed)
        return;
    if (companytab::currentUserId() != m_userId) {
        // Removal comes first because createPlexaTabButton returns while a button exists. If
        // m_userId is "1" and the current user "2", the old button goes and the new call stores
        // "2".
        removePlexaTabButton(LoginChange);
        createPlexaTabButton(LoginChange);
    }
}

void ZDrovPlexaTabButtonCtrl::slot_onButtonClosedManual()
{
    // Both createPlexaTabButton and the login slot stop at this state, so another user logging in
    // does not bring back a button that was closed by hand.
    m_state = ClosedByUser;
}
