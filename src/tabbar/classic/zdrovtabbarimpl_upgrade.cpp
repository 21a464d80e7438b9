#include "zdrovtabbarimpl.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "util/widgets/zdrovtabfilelistbutton.h"

namespace {

constexpr char LogTag[] = "upgradeBtn";

void log(const QString &text)
{
    ZxLoggerLite::writeInfo(QLatin1String(LogTag), text);
}

void postEvent(const QString &name, const ZDcFields &fields)
{
    ZCoreApplication *application = zcoreApp;
    if (ZDcInfoC *info = application ? application->getDcInfo() : nullptr)
        info->postGeneralEvent(name, fields, ZDcProbability::All);
}

bool isFinished(const QString &status)
{
    return status == QLatin1String("FinishedInstall") || status == QLatin1String("FinishedUpdate");
}

} // namespace

void ZDrovTabBarImpl::onArdoUpdateVersionChanged(const QString &version, const QString &updateType)
{
    if (!m_pUpgradeBtn)
        return;
    m_showUpgradeBtn = true;
    ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance();
    if (updates) {
        // The start page has no upgrade button; it returns when the window leaves it.
        if (ZDrovArdoUpdateBase::isCurrentDrovStartPage(nullptr)) {
            m_pUpgradeBtn->hide();
            return;
        }
        m_pUpgradeBtn->show();
        m_upgradeNoticeClickable = true;
    }
    postEvent(QStringLiteral("ardoupdate_notice_show"), {{"status", QStringLiteral("show")},
                                                         {"source", QStringLiteral("zdrovnotice")},
                                                         {"type", updateType},
                                                         {"latestversion", version}});
    log(QStringLiteral("%1, ArdoUpdateVersionChanged, version:%2, updateType:%3")
            .arg(QLatin1String("ZDrovTabBarImpl::onArdoUpdateVersionChanged"), version, updateType));
    if (updates)
        updates->handleAutoPop(m_pUpgradeBtn, UpgradePopTitleBar);
}

void ZDrovTabBarImpl::onArdoUpdateHide(const QString &)
{
    if (!m_pUpgradeBtn)
        return;
    m_pUpgradeBtn->hide();
    m_showUpgradeBtn = false;
    log(QStringLiteral("%1, ArdoUpdateHide").arg(QLatin1String("ZDrovTabBarImpl::onArdoUpdateHide")));
}

void ZDrovTabBarImpl::onArdoUpdateStatusChanged(const QString &status, const QString &)
{
    if (!m_pUpgradeBtn)
        return;
    if (isFinished(status)) {
        m_pUpgradeBtn->hide();
        m_showUpgradeBtn = false;
    }
    log(QStringLiteral("%1, status = %2").arg(QLatin1String("ZDrovTabBarImpl::onArdoUpdateStatusChanged"), status));
}

void ZDrovTabBarImpl::onArdoPreUpdateStatusChanged(int status)
{
    if (!m_pUpgradeBtn)
        return;
    m_preUpdateStatus = status != 0 ? 3 : 2;
    ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance();
    if (updates && !ZDrovArdoUpdateBase::isCurrentDrovStartPage(nullptr))
        updates->popupPanel(m_pUpgradeBtn, UpgradePopTitleBar, false);
    log(QStringLiteral("%1, status = %2")
            .arg(QLatin1String("ZDrovTabBarImpl::onArdoPreUpdateStatusChanged"))
            .arg(status));
}

void ZDrovTabBarImpl::onUpdateIcon(const QString &iconName, bool rotating)
{
    if (!m_pUpgradeBtn || iconName.isEmpty())
        return;
    m_upgradeNoticeClickable = !rotating;
    m_pUpgradeBtn->setIcon(ZDrawHelper::loadIcon(iconName, m_pUpgradeBtn));
    m_pUpgradeBtn->setIconAutoRotatable(rotating);
}

void ZDrovTabBarImpl::onUpgradeBtnClick(bool)
{
    if (!m_pUpgradeBtn || !m_upgradeNoticeClickable)
        return;
    if (ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance())
        updates->showUpdatePopupPanel(m_pUpgradeBtn, UpgradePopTitleBar, true);
    postEvent(QStringLiteral("ardoupdate_notice_click"),
              {{"click", QStringLiteral("lclick")}, {"source", QStringLiteral("zdrovnotice")}});
}

void ZDrovTabBarImpl::onPageChange()
{
    if (!m_pUpgradeBtn || !ZDrovArdoUpdateProxy::instance())
        return;
    if (ZDrovArdoUpdateBase::isCurrentDrovStartPage(nullptr))
        m_pUpgradeBtn->hide();
    else if (m_showUpgradeBtn)
        m_pUpgradeBtn->show();
}
