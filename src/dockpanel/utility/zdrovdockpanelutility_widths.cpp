#include "zdrovdockpanelutility_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanelconfig.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/zdrovmainwindow.h"
#include "style/remoteconfig/zdrovlantrelhandler.h"
#include "util/settings/log.h"
#include "zdrovdockmainwindow.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

constexpr char PolicyProject[] = "dockPanelWidthPolicyConfig";

/// The dock's width by the main window's, where a policy has no tier of its own for it; unscaled.
struct BuiltInTier
{
    int mainWindowMinWidth;
    int dockWidth;
};
constexpr BuiltInTier BuiltInTiers[] = {{1366, 480}, {1024, 360}, {768, 320}};

DockWidthPolicyConfig policyFromJson(const QJsonObject &data)
{
    DockWidthPolicyConfig config;
    if (const QJsonValue id = data.value("dockPanelId"); id.isString())
        config.dockPanelId = id.toString();
    if (const QJsonValue enabled = data.value("enabled"); enabled.isBool())
        config.enabled = enabled.toBool();
    for (const QJsonValue element : data.value("widthTiers").toArray()) {
        const QJsonValue tier = element.toObject().value("widthTier");
        if (!tier.isObject())
            continue;
        const QJsonObject fields = tier.toObject();
        DockWidthPolicyConfig::WidthTier widthTier;
        if (fields.contains("mwMin"))
            widthTier.mwMin = fields.value("mwMin").toInt();
        if (fields.contains("preferred"))
            widthTier.preferred = fields.value("preferred").toInt();
        config.widthTiers.append(widthTier);
    }
    return config;
}

} // namespace

void ZDrovDockPanelUtilityPrivate::onDockPanelInitialWidthPolicyPrepared(qint64 project, const QVariantMap &config)
{
    ZPerfScope perf("ZDrovDockPanelUtility::onDockPanelInitialWidthPolicyPrepared");
    if (!drovApp || !drovApp->getLantrelConfigHandler())
        return;
    const qint64 id = ZDrovLantrelHandler::lantrelProjectIdByName(PolicyProject);
    if (id == 0 || id != project)
        return;
    if (const QVariant value = config.value(PolicyProject); !value.isNull())
        parseDockWidthPolicyConfig(value);
    writeLogInfo(QString("nVornModuleId: %1, lantrel notify update dockPanel policyConfig").arg(id),
                 "ZDrovDockPanelUtility::onDockPanelInitialWidthPolicyPrepared");
}

void ZDrovDockPanelUtilityPrivate::parseDockWidthPolicyConfig(const QVariant &value)
{
    if (value.isNull())
        return;
    const QByteArray text = value.toByteArray();
    const QJsonArray policies = JsonHelper::convertByteArrayToQJsonArray(text);
    if (policies.isEmpty())
        return;
    for (const QJsonValue element : policies) {
        const QJsonValue data = element.toObject().value("dockPanelWidthPolicyData");
        if (!data.isObject())
            continue;
        const DockWidthPolicyConfig config = policyFromJson(data.toObject());
        if (!config.dockPanelId.isEmpty())
            dockWidthPolicies.insert(config.dockPanelId, config);
    }
    writeLogInfo(QString::fromUtf8(text), "ZDrovDockPanelUtility::parseDockWidthPolicyConfig");
}

DockWidthPolicy ZDrovDockPanelUtilityPrivate::computeDockWidthPolicy(const QString &panelId, int mainWindowWidth) const
{
    DockWidthPolicy policy;
    const auto config = dockWidthPolicies.constFind(panelId);
    if (config == dockWidthPolicies.cend() || !config->enabled)
        return policy;

    QVector<DockWidthPolicyConfig::WidthTier> tiers = config->widthTiers;
    std::stable_sort(tiers.begin(), tiers.end(), [](const auto &a, const auto &b) { return a.mwMin < b.mwMin; });
    const auto applies = [mainWindowWidth](const DockWidthPolicyConfig::WidthTier &tier) {
        return ZLiteStyle::dpiScaled(tier.mwMin) <= double(mainWindowWidth);
    };
    // Only the widest tier that the window reaches counts, even when it prescribes nothing.
    if (const auto tier = std::find_if(tiers.crbegin(), tiers.crend(), applies); tier != tiers.crend()) {
        if (tier->preferred > 0)
            policy.preferredWidth = ZLiteStyle::scaled(tier->preferred);
    }
    if (policy.preferredWidth < 1) {
        for (const BuiltInTier &tier : BuiltInTiers) {
            if (mainWindowWidth >= ZLiteStyle::scaled(tier.mainWindowMinWidth)) {
                policy.preferredWidth = ZLiteStyle::scaled(tier.dockWidth);
                break;
            }
        }
    }
    return policy;
}

int ZDrovDockPanelUtilityPrivate::effectiveMinWidth(const DockWidthPolicy &policy) const
{
    return policy.minWidth > 0 ? policy.minWidth : defaultDockPanelMinWidth();
}

int ZDrovDockPanelUtilityPrivate::effectiveMaxWidth(const DockWidthPolicy &policy) const
{
    return policy.maxWidth > 0 ? policy.maxWidth : defaultDockPanelMaxWidth();
}

int ZDrovDockPanelUtilityPrivate::effectivePreferredWidth(const DockWidthPolicy &policy) const
{
    if (policy.preferredWidth > 0)
        return policy.preferredWidth;
    return policy.minWidth > 0 ? policy.minWidth : defaultDockPanelMinWidth();
}

int ZDrovDockPanelUtilityPrivate::computeDynamicDockMaxWidth() const
{
    const int configured = defaultDockPanelMaxWidth();
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    if (!q->isDockContainerWidthPolicyEnabled() || !window)
        return configured;
    // A panel with a policy of its own may take all that the window can give up.
    const int spare = window->width() - window->minimumSizeHint().width();
    const int width = qMax(spare, configured);
    return width < 1 ? configured : width;
}

void ZDrovDockPanelUtility::assignPrefferedDockWidth(int width)
{
    if (width > 0)
        d->preferredDockWidth = qMax(defaultDockPanelMinWidth(), qMin(width, d->computeDynamicDockMaxWidth()));
}

int ZDrovDockPanelUtilityPrivate::getTargetPanelWidth(const QString &panelId) const
{
    const auto state = panelSizeStates.constFind(panelId);
    if (!q->isDockContainerWidthPolicyEnabled() || state == panelSizeStates.cend())
        return -1;
    return qMax(state->minWidth, qMin(state->width, state->maxWidth));
}

bool ZDrovDockPanelUtilityPrivate::isAnyDockPanelWidthPolicyEnabled() const
{
    return std::any_of(dockWidthPolicies.cbegin(), dockWidthPolicies.cend(),
                       [](const DockWidthPolicyConfig &config) { return config.enabled; });
}

bool ZDrovDockPanelUtility::isDockContainerWidthPolicyEnabled() const
{
    return d->isAnyDockPanelWidthPolicyEnabled() && !isDockContainerWidthPolicyDisabled();
}

bool ZDrovDockPanelUtilityPrivate::isDockPanelWidthPolicyEnabled(const QString &panelId) const
{
    return dockWidthPolicies.value(panelId).enabled;
}

void ZDrovDockPanelUtilityPrivate::updateDockContainerSizeByPolicy(const QString &panelId)
{
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    if (!q->isDockContainerWidthPolicyEnabled() || !window || !dockContainer)
        return;
    const bool enabled = isDockPanelWidthPolicyEnabled(panelId);
    const int mainWindowWidth = window->width();
    const DockWidthPolicy policy = computeDockWidthPolicy(panelId, mainWindowWidth);
    const int preferred = effectivePreferredWidth(policy);
    int minWidth = effectiveMinWidth(policy);
    int maxWidth = effectiveMaxWidth(policy);
    if (enabled) {
        maxWidth = computeDynamicDockMaxWidth();
        if (preferred > 0)
            minWidth = qMin(minWidth, preferred);
    }
    const int target = qMax(minWidth, qMin(preferred, maxWidth));
    panelSizeStates.insert(panelId, {target, minWidth, maxWidth, enabled});
    if (minWidth < defaultDockPanelMinWidth())
        dockContainer->setDockPanelMinimumWidth(panelId, minWidth);
    writeLogInfo(QString("panelId: %1, targetW: %2 minW: %3, maxW: %4, mwWidth: %5, mwMinWidth: %6")
                     .arg(panelId)
                     .arg(target)
                     .arg(minWidth)
                     .arg(maxWidth)
                     .arg(mainWindowWidth)
                     .arg(window->minimumWidth()),
                 "ZDrovDockPanelUtility::updateDockContainerSizeByPolicy");
}

void ZDrovDockPanelUtilityPrivate::savePanelSizeState(const QString &panelId)
{
    if (panelId.isEmpty() || !dockContainer || !q->isDockContainerWidthPolicyEnabled())
        return;
    PanelSizeState &state = panelSizeStates[panelId];
    state.width = dockContainer->width();
    state.minWidth = dockContainer->minimumWidth();
    state.maxWidth = dockContainer->maximumWidth();
    writeLogInfo(QString("panelId: %1, targetW: %2 minW: %3, maxW: %4, widthPolicyEnabled: %5")
                     .arg(panelId)
                     .arg(state.width)
                     .arg(state.minWidth)
                     .arg(state.maxWidth)
                     .arg(state.widthPolicyEnabled ? 1 : 0),
                 "ZDrovDockPanelUtility::savePanelSizeState");
}

void ZDrovDockPanelUtilityPrivate::restorePanelSizeState(const QString &panelId)
{
    if (panelId.isEmpty() || !dockContainer || !q->isDockContainerWidthPolicyEnabled())
        return;
    const auto found = panelSizeStates.constFind(panelId);
    if (found == panelSizeStates.cend()) {
        updateDockContainerSizeByPolicy(panelId);
        return;
    }
    const PanelSizeState state = *found;
    const int target = qMax(state.minWidth, qMin(state.width, state.maxWidth));
    int resized = 0;
    if (dockContainer->minimumWidth() != state.minWidth || dockContainer->maximumWidth() != state.maxWidth) {
        dockContainer->setMinimumWidth(state.minWidth);
        dockContainer->setMaximumWidth(state.maxWidth);
        if (!dockContainer->isVisible() || !dockMainWindow) {
            dockContainer->setPanelWidthHint(target);
            dockContainer->resize(target, dockContainer->height());
        } else {
            dockMainWindow->resizeDocks({dockContainer.data()}, {target}, Qt::Horizontal);
        }
        resized = 1;
    }
    writeLogInfo(QString("panelId: %1, targetW: %2 minW: %3, maxW: %4, bNeedResize: %5")
                     .arg(panelId)
                     .arg(target)
                     .arg(state.minWidth)
                     .arg(state.maxWidth)
                     .arg(resized),
                 "ZDrovDockPanelUtility::restorePanelSizeState");
}

void ZDrovDockPanelUtility::setDockPanelWidth(int width)
{
    const ZDrovMainWindow *window = d->relativeDrovMainWindow();
    if (!d->dockContainer || !d->dockMainWindow || width <= 0 || !window)
        return;
    const QString panelId = d->dockContainer->currentPanelId();
    const DockWidthPolicy policy = d->computeDockWidthPolicy(panelId, window->width());
    const int minWidth = d->effectiveMinWidth(policy);
    const int maxWidth =
        d->isDockPanelWidthPolicyEnabled(panelId) ? d->computeDynamicDockMaxWidth() : d->effectiveMaxWidth(policy);
    d->dockMainWindow->resizeDocks({d->dockContainer.data()}, {qMax(minWidth, qMin(width, maxWidth))}, Qt::Horizontal);
}
