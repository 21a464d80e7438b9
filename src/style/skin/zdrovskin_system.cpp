#include "zdrovskin.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/theme/zliteuiskinutil.h"
#include "os/colorscheme.h"
#include "util/system/notifier.h"
#include "util/system/notifiermonitor.h"
#include "zdrovskinimpl.h"

namespace {

const QString DarkSuffix = QStringLiteral("_dark");

} // namespace

bool ZDrovSkin::isFollowSystemTheme() const
{
    return ZLiteuiSkinUtil::getInstance().isFollowSystemTheme();
}

bool ZDrovSkin::isSystemLightTheme() const
{
    return !ZLiteuiSkinUtil::getInstance().isSystemDarkTheme();
}

bool ZDrovSkin::pluginDarkSkinExists(const QString &name) const
{
    return !m_impl->getSkinPathInPlugins(name).isEmpty();
}

QString ZDrovSkin::darkVariantOf(const QString &name) const
{
    const QString dark = name + DarkSuffix;
    return name == getDefaultSkinNameByMode(DefaultSkinMode::Light) || pluginDarkSkinExists(dark) ? dark : QString();
}

QString ZDrovSkin::lightVariantOf(const QString &name) const
{
    const QString light = name.left(name.indexOf(DarkSuffix));
    return light == getDefaultSkinNameByMode(DefaultSkinMode::Light) || pluginDarkSkinExists(light) ? light : QString();
}

void ZDrovSkin::followSystemChangeSkin()
{
    ZPerfScope perf("ZDrovSkin::followSystemChangeSkin");
    const bool follow = isFollowSystemTheme();
    reportSkinToneSet(follow && changeSkinWhenSetUp(), true, follow);
}

bool ZDrovSkin::changeSkinWhenSetUp()
{
    const QString userId = m_impl->getLastSkinUsingUserId();
    const QString stored = m_impl->getLastUsingSkin(userId, ZDrovSkinImpl::Product);
    if (stored.isEmpty())
        return false;
    const bool systemDark = !isSystemLightTheme();
    if (stored.endsWith(DarkSuffix) == systemDark)
        return false;
    const QString target = systemDark ? darkVariantOf(stored) : lightVariantOf(stored);
    if (target.isEmpty())
        return false;

    ZLiteSkin::writeLog(QString(systemDark ? "drovSkin setUserUsingSkin - changeSkinWhenSetUp, dark skin:%1"
                                           : "drovSkin setUserUsingSkin - changeSkinWhenSetUp, current skin:%1")
                            .arg(target));
    m_impl->setUserUsingSkin(userId, target, {ZDrovSkinImpl::Product});
    return true;
}

void ZDrovSkin::followSystemThem()
{
    const bool systemDark = !isSystemLightTheme();
    if (isDarkSkin() == systemDark)
        return;
    const QString target = systemDark ? darkVariantOf(getSkinName()) : lightVariantOf(getSkinName());
    if (target.isEmpty())
        return;
    switchSkin(target, true, true, false);
    reportSkinToneSet(false, false, true);
}

void ZDrovSkin::onDelayStartMonitor()
{
    if (isSupportFollowSystem())
        startMonitor();
    reportAppAppearanceInfo();
    logIconStatistics();
}

void ZDrovSkin::startMonitor()
{
    connect(new os::ColorSchemeWatcher(this), &os::ColorSchemeWatcher::changed, this,
            &ZDrovSkin::onLightThemeRegChanged);

    // The notifier calls from a worker thread, and is stopped before this object goes.
    const auto notifier = std::make_shared<ZIC::BroadcastNotifier>(ZLiteuiSkinUtil::SystemThemeKey, [this] {
        QMetaObject::invokeMethod(this, &ZDrovSkin::onLightThemeRegChanged, Qt::QueuedConnection);
        return true;
    });
    if (notifier->isValid())
        m_notifiers->add(notifier);
}

void ZDrovSkin::onLightThemeRegChanged()
{
    if (isFollowSystemTheme())
        followSystemThem();
    emit lightThemeRegChanged();
}
