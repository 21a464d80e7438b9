/*
 * Tells whether an account is logged in, and informs the user when a login failed. Both go through
 * the application's account SDK, which may be absent, so the lookups are tested for null before
 * use.
 */
#include "startup/core/zdrovstartup_p.h"

#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitetoastwidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/account/zdrovaccountutil.h"

#include <QDateTime>

namespace {

zacctoutsdk::ZAccountSdkProxy *accountSdk()
{
    return zcoreApp ? zcoreApp->getAccountSDK() : nullptr;
}

} // namespace

bool ZDrovStartupPrivate::isLogined()
{
    const zacctoutsdk::IAccount *account = accountSdk() ? accountSdk()->getAccount() : nullptr;
    return account && account->isLogined();
}

void ZDrovStartupPrivate::_showLoginFailToast()
{
    // Without a window there is no toast, but the visitor step below still runs.
    if (ZDrovMainWindow *window = currentWindow()) {
        auto *toast = new ZLiteToastWidget(window, Qt::Tool);
        // Appearing takes 1 s, staying 3 s and leaving 1 s, so about 5 s in all.
        toast->setShowUpDuration(1000);
        toast->setShowStayDuration(3000);
        toast->setShowOffDuration(1000);
        toast->setMessageType(ZLiteToastWidget::ErrorMessage);
        toast->setIconType(ZLiteToastWidget::ErrorMessage);
        toast->setDefaultCloseBtnVisible(true);
        toast->setDefaultText(ZDrovStartup::tr("Login failed, please try again later"));
        toast->setAnchorOffset(ZLiteStyle::dpiScaledPoint(0, 100));
        toast->show(window, Qt::AlignTop);
        toast->raise();
    }

    // A user who could not log in may go on as a visitor.
    if (ZDrovAccountUtil::enable2019ForceLoginStyle() && accountSdk()) {
        // The seconds since the epoch are appended, so failures in different seconds set different
        // values.
        accountSdk()->setAccountProperty("forcedLoginType",
                                         "skipVistorMode." + QString::number(QDateTime::currentSecsSinceEpoch()));
    }
}
