#include "zdrovskinimpl.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "startup/core/zdrovstartup.h"
#include "zdrovskin.h"
#include "zdrovskincenterproxy.h"
#include "zrt/i18n.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

namespace {

bool isUserIdFromAccount()
{
    static const bool fromAccount = [] {
        bool configured = false;
        const int editionDefault = zrt::zcmc::intValue("AccountSDK", "defaultSkinUserIdFromAccountSdk", &configured);
        return zrt::ZCommonSettings().value("skinUserIdFromAccountSdk", configured ? editionDefault : 1).toBool();
    }();
    return fromAccount;
}

} // namespace

ZDrovSkinImpl::ZDrovSkinImpl(QObject *parent)
    : ZSkin(parent)
    , m_owner(qobject_cast<ZDrovSkin *>(parent))
{
}

QString ZDrovSkinImpl::getLastSkinUsingUserId() const
{
    if (!isUserIdFromAccount())
        return ZSkin::getLastSkinUsingUserId();
    if (!zrt::zcmc::support("CommonSkinFollowAccount") || !zcoreApp || !zcoreApp->getAccountSDK())
        return {};
    const zacctoutsdk::IAccount *account = zcoreApp->getAccountSDK()->getAccount();
    return account ? account->userId() : QString();
}

void ZDrovSkinImpl::buildRccResource(const ZLiteSkinInfo &info)
{
    ZPerfScope perf("ZDrovSkinImpl::buildRccResource");
    ZSkin::buildRccResource(info);
    ZResourceLoader *loader = getResourceLoader();
    loader->loadResource("ico.rcc");
    loader->loadResource("drovane_common_res.rcc");
    if (zrt::zcmc::boolValue("LanguageSwitch", "useOstrelRcc"))
        loader->loadResource("drovane_ostrel_res.rcc");
    else if (zrt::product::isEnableMultiLang())
        loader->loadResource("drovane_langdlg_res.rcc");
}

QStringList ZDrovSkinImpl::getIconCachePaths(const ZLiteSkinInfo &info) const
{
    static const QStringList localised = zrt::i18n::getFilePaths(AppResourceFile);
    return localised + ZSkin::getIconCachePaths(info);
}

void ZDrovSkinImpl::adjustSkinName(const QString &requested, QString &result) const
{
    ZSkin::adjustSkinName(requested, result);
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    if (startup && !startup->getForcedSkinName().isEmpty())
        result = startup->getForcedSkinName();
}

void ZDrovSkinImpl::onAfterSwitchUserId(const QString &userId)
{
    if (zrt::zcmc::support("UseResourcePDFOnly") || !m_owner)
        return;
    const QString current = getSkinInfo().name;

    // Whoever logs in from the skin centre keeps the skin that it shows.
    ZDrovSkinCenterProxy *skinCenter = m_owner->getSkinCenterProxy();
    if (!userId.isEmpty() && skinCenter && skinCenter->isSkinCenterDlgVisible()) {
        writeLog(QString("setUserUsingSkin - onAfterSwitchUserId:%1").arg(userId));
        setUserUsingSkin(userId, current, {Product});
        resetLastSkinSwitchResult();
        return;
    }

    const QString last = getLastUsingSkin(userId, officeInfo().product);
    switchSkin(last.isEmpty() ? fallbackSkinName() : last, false);
    if (getSkinInfo().name != current && m_owner)
        m_owner->informChanged();
}
