/*
 * Decides whether the web IM panel's entry in the dock is shown, and hides it unless each
 * condition on the way is met. Startup, login, workspace and policy changes bring userId and
 * companyId up to date where needed and lead to one decision, which reads the policies afresh from
 * the main window's snapshot. A missing window or snapshot counts as an empty policy, and an empty
 * policy hides the entry. The two ids have to be set before the decision runs, because the
 * navigation setup is looked up by userId.
 */
#include "zdrovdockpanelutility_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanelcontext.h"
#include "dockpanelids.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "dozovov/core/edition.h"
#include "mainwindow/zdrovmainwindow.h"
#include "startup/core/zdrovstartup_p.h"
#include "util/remote/zdrovpolicysnapshot.h"
#include "util/settings/log.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

namespace {

constexpr char AnalyzeTag[] = "ZDrovDockPanelUtility::analyzeDockCompanyPolicyResult";

/// A user of no company has the id "0".
bool isCompanyId(const QString &companyId)
{
    // An empty id, which is what companyId holds until something sets it, counts as no company as
    // well.
    return !companyId.isEmpty() && companyId != "0";
}

/// Whether \a policy holds \a key, and it is true.
bool policyGrants(const QVariantMap &policy, const QString &key)
{
    // QVariant takes a text for true unless it is empty, "0" or "false", so a policy value of "1"
    // grants just as a real true does.
    const QVariant value = policy.value(key);
    return value.isValid() && value.toBool();
}

} // namespace

// Takes both ids from the current account and decides on the entry for the first time.
// initConnection() calls it directly, or leaves it to onThreadInitialDataPrepared() while the
// startup data is still being prepared.
void ZDrovDockPanelUtilityPrivate::initDockCompanyEntryStatus()
{
    ZPerfScope perf("ZDrovDockPanelUtility::initDockCompanyEntryStatus");
    companyId = currentAccountCompanyId();
    userId = currentUserIdText();
    refreshDockCompanyEntryStatus(isCompanyId(companyId));
}

void ZDrovDockPanelUtilityPrivate::onThreadInitialDataPrepared()
{
    initDockCompanyEntryStatus();
}

void ZDrovDockPanelUtilityPrivate::refreshDockCompanyEntryStatus(bool isCompany)
{
    // Without a company no policy is read at all. With one, the promo policy may still come back
    // empty, and the analysis then hides the entry.
    if (!isCompany)
        hideDockPanelEntry();
    else
        analyzeDockCompanyPolicyResult(getPromoPolicyConfig("companyWebIMEntry"));
}

void ZDrovDockPanelUtilityPrivate::analyzeDockCompanyPolicyResult(const QVariantMap &policy)
{
    const QString panelId = webIMDockPanelId();
    // Hiding takes two calls, one for the entry and one for the container's status. Each early
    // return below has to make both.
    const auto hide = [this, &panelId] {
        notifyPanelEntryVisibilityChanged(panelId, false);
        updateDockContainerVisibleStatus(panelId, false);
    };
    // The checks run in a fixed order and the first that fails decides, so the log names only that
    // one reason.
    if (zrt::zentrycontrol::isEntryNeedHide("entry/dockWebImPanel")) {
        writeLogInfo("webImPanel isHide by zentrycontrol, hide dockpanel entry", AnalyzeTag);
        hide();
        return;
    }
    if (policy.isEmpty()) {
        writeLogInfo(
            QString("userId: %1, companyId: %2, promoPolicy is empty, hide dockpanel entry").arg(userId, companyId),
            AnalyzeTag);
        hide();
        return;
    }
    if (!isNavTandriAppEntryPolicyIsVisible()) {
        writeLogInfo(
            QString("userId: %1, companyId: %2, tandri entry on navigation is not visible, hide dockpanel entry")
                .arg(userId, companyId),
            AnalyzeTag);
        hide();
        return;
    }
    // A policy that has other keys but lacks this one hides the entry, just as an explicit false
    // does.
    const QVariant entry = policy.value("webIM_visible");
    if (!entry.isValid()) {
        hide();
        return;
    }
    const bool visible = entry.toBool();
    // The three strings fill %1 to %3 in one pass, and the number then takes the marker that is
    // left, %4.
    writeLogInfo(QString("userId: %1, companyId: %2, panelId: %3, bWebIMEntryVisible: %4")
                     .arg(userId, companyId, panelId)
                     .arg(visible ? 1 : 0),
                 AnalyzeTag);
    // A visible entry is only announced. The container's status is touched for hiding alone, so a
    // policy update does not open the dock by itself.
    notifyPanelEntryVisibilityChanged(panelId, visible);
    if (!visible)
        updateDockContainerVisibleStatus(panelId, false);
}

bool ZDrovDockPanelUtilityPrivate::isNavTandriAppEntryPolicyIsVisible() const
{
    if (!zrt::zcmc::support("ARDOCooperationEntry"))
        return false;
    // The navigation that the company has set up decides alone.
    if (const QStringList entries = getCompanyNavEntryConfig(); !entries.isEmpty())
        return entries.contains("cooperation");
    // Reached only when the company has set up no navigation. Both policies must then grant the
    // entry; one of them alone is not enough.
    return policyGrants(getPromoPolicyConfig("companyAppEntry"), "tandri_visible")
           && policyGrants(getCompanyPolicyConfig("companyPolicyAppEntry"), "pc_navigationbar_ruvo");
}

QStringList ZDrovDockPanelUtilityPrivate::getCompanyNavEntryConfig() const
{
    // The settings group ends in the user's id, so without a user there is nothing to look up. The
    // empty list sends the caller on to the policies.
    const ZDrovPolicySnapshot *snapshot = userId.isEmpty() ? nullptr : getDrovPolicySnapshot();
    if (!snapshot)
        return {};
    const QString group = "6.0/plugins/zstartpage/companynavconfig/" + userId;
    // The values "docs,cooperation" and "mail" give the three entries docs, cooperation and mail.
    // Empty parts must be skipped: splitting an empty value would otherwise give one empty entry,
    // and the caller would take that for a navigation that the company has set up.
    QStringList entries;
    for (const char *name : {"nav_config", "more_nav_config"})
        entries += snapshot->getPolicyConfigFromReg(group, name).split(',', Qt::SkipEmptyParts);
    return entries;
}

QVariantMap ZDrovDockPanelUtilityPrivate::getCompanyPolicyConfig(const QString &key) const
{
    const ZDrovPolicySnapshot *snapshot = getDrovPolicySnapshot();
    return snapshot ? snapshot->getCompanyPolicyConfig(key) : QVariantMap();
}

QVariantMap ZDrovDockPanelUtilityPrivate::getPromoPolicyConfig(const QString &key) const
{
    const ZDrovPolicySnapshot *snapshot = getDrovPolicySnapshot();
    return snapshot ? snapshot->getDrovPolicyConfig(key) : QVariantMap();
}

ZDrovPolicySnapshot *ZDrovDockPanelUtilityPrivate::getDrovPolicySnapshot() const
{
    // Asked anew on each call, so that no pointer to the snapshot is kept here beyond the window's
    // life.
    ZDrovMainWindow *window = relativeDrovMainWindow();
    return window ? window->getPolicySnapshot() : nullptr;
}

QString ZDrovDockPanelUtilityPrivate::getPolicyKeyPrefix(const QString &key) const
{
    // For the key "dock", user 7 and company 42 this gives "ardooffice/dock/7/42", and without a
    // company "ardooffice/dock/7". Without a user it is "ardooffice/dock/default", whatever the
    // company.
    QString prefix = QString("ardooffice/%1").arg(key);
    if (userId.isEmpty())
        return prefix + "/default";
    prefix += "/" + userId;
    if (!companyId.isEmpty())
        prefix += "/" + companyId;
    return prefix;
}

void ZDrovDockPanelUtilityPrivate::onLoginStatusChanged()
{
    // Where the document centre keeps the login, a logged-out centre takes the entries away at once.
    const IZdcSvrProxy *documentCentre = drovApp ? drovApp->zdcService() : nullptr;
    if (dozovov::isSupported(dozovov::FeatureV7Cloud) && documentCentre && !documentCentre->isLogined()) {
        hideDockPanelEntry();
        coworkPanelWasVisibleBeforePageSwitch = false;
        return;
    }
    if (const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr) {
        ZLumoIpcLoginCache login;
        cloud->getUserLoginInfo(&login);
        // The signal may come without a change of account; the policies are analysed again only
        // when one of the ids differs.
        if (login.userID != userId || login.companyID != companyId) {
            userId = login.userID;
            companyId = login.companyID;
            refreshDockCompanyEntryStatus(isCompanyId(companyId));
        }
    }
    // During a switch of accounts the login is missing only for a while, so the remembered
    // visibility of both panels is kept.
    if (!isAccountSwitching() && !ZDrovStartupPrivate::isLogined()) {
        coworkPanelWasVisibleBeforePageSwitch = false;
        ombrelPanelWasVisibleBeforePageSwitch = false;
    }
}

void ZDrovDockPanelUtilityPrivate::onCurrentWorkspaceChanged(const QString &workspaceId, const QString &, bool)
{
    // companyId is also set by the login handler, so a workspace that is already known needs no
    // second pass.
    if (workspaceId == companyId)
        return;
    companyId = workspaceId;
    refreshDockCompanyEntryStatus(isCompanyId(companyId));
}

void ZDrovDockPanelUtilityPrivate::onNotifyActionsMapDefault(const QMap<QString, QString> &action)
{
    const QString type = action.value("type");
    const QString innerKey = action.value("innerKey");
    const bool entryPolicy = (type == "PromoPolicyUpdate" && innerKey == "companyWebIMEntry")
                             || (type == "CompanyPolicyUpdate" && innerKey == "companyPolicyAppEntry");
    // The queued call reads companyId when it runs, not now, so a change of workspace in between
    // is taken into account.
    if (!entryPolicy)
        return;
    // After the cloud service's signal has returned; not at all once the window is gone.
    QMetaObject::invokeMethod(
        this, [this] { refreshDockCompanyEntryStatus(isCompanyId(companyId)); }, Qt::QueuedConnection);
}
