#pragma once

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"

#include <QString>

// The account service as the header avatar reaches it: one subscriber key for all its subscriptions.
namespace avataraccount {

inline const QString Subscriber = QStringLiteral("drovheaderavatar");

inline zacctoutsdk::ZAccountSdkProxy *accountSdk()
{
    return drovApp ? drovApp->getAccountSDK() : nullptr;
}

inline zacctoutsdk::IAccount *avatarAccount()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    return sdk ? sdk->getAccount(Subscriber) : nullptr;
}

} // namespace avataraccount
