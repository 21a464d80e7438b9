#include "zdrovstartpageproxysubpage.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "startpagebrand.h"
#include "zdrovstartpagesubpage.h"
#include "zdrovstartpagetabdelegate.h"

ZDrovStartPageProxySubPage::ZDrovStartPageProxySubPage(ZDrovSubPages *list)
    : ZDrovProxySubPage(list)
{
    using zacctoutsdk::ZAccountSdkProxy;
    const ZAccountSdkProxy *sdk = drovApp && startpagebrand::followsAccount() ? drovApp->getAccountSDK() : nullptr;
    if (sdk) {
        connect(sdk, &ZAccountSdkProxy::currentAccountChanged, this,
                &ZDrovStartPageProxySubPage::slot_currentAccountChanged);
        connect(sdk, &ZAccountSdkProxy::userInfoChanged, this, &ZDrovStartPageProxySubPage::slot_userInfoChanged);
    }
    setWindowTitle(ZDrovStartPageSubPage::getTitle());
    setClosable(false);
}

ZDrovTabDelegate *ZDrovStartPageProxySubPage::createTabDelegate(QWidget *parent)
{
    return ZDrovStartPageTabDelegate::create(parent);
}

void ZDrovStartPageProxySubPage::slot_currentAccountChanged()
{
    setWindowTitle(ZDrovStartPageSubPage::getTitle());
}

void ZDrovStartPageProxySubPage::slot_userInfoChanged()
{
    setWindowTitle(ZDrovStartPageSubPage::getTitle());
}
