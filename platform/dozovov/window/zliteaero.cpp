/*
 * Decides which window effects are on by joining two answers: allowFeature() for what the desktop
 * can show, and the stored setting that a subclass supplies. Top-level windows are registered in a
 * list of guarded pointers, and a switched feature is pushed to the live ones before aeroChanged()
 * goes out. ContentTransition is also applied as a window joins the list and withdrawn as it
 * leaves.
 */
#include "zliteaero.h"

#include "dozovov/theme/zdrawhelper.h"
#include "os/x11/windows.h"

#include <QMetaEnum>

namespace {

QString settingsKey(ZLiteAero::Feature feature)
{
    // The key is the enumerator's name, such as "RoundShadow", so renaming an enumerator loses the
    // user's stored choice.
    return QLatin1String(QMetaEnum::fromType<ZLiteAero::Feature>().valueToKey(feature));
}

} // namespace

bool ZLiteAero::isCompositionEnabled()
{
    return os::isCompositorPresent();
}

bool ZLiteAero::allowFeature(Feature feature) const
{
    switch (feature) {
    case TranslucentBlur:
        return ZDrawHelper::isGaussianBlurEffectAvailable();
    case RoundShadow:
        return isCompositionEnabled();
    case ContentTransition:
    case StyledBackground:
        return true;
    }
    return false;
}

bool ZLiteAero::hasEnabledFeatures() const
{
    return isEnableTranslucentBlur() || isEnableContentTransition() || isFeatureEnabled(StyledBackground);
}

bool ZLiteAero::isFeatureEnabled(Feature feature) const
{
    return allowFeature(feature) && getSettingsValue(settingsKey(feature), true).toBool();
}

void ZLiteAero::setFeatureEnabled(Feature feature, bool enabled)
{
    if (!refreshSettingsValue(settingsKey(feature), enabled))
        return;
    // The effective state is passed rather than the argument: a feature that the desktop cannot
    // show stays off even when the user switches it on.
    for (QWidget *window : standaloneWindows())
        windowFeatureEnabled(window, feature, isFeatureEnabled(feature));
    emit aeroChanged();
}

void ZLiteAero::setStyledBackgroundType(StyledBackgroundType type)
{
    if (std::exchange(m_styledBackgroundType, type) != type)
        emit aeroChanged();
}

void ZLiteAero::addStandaloneWindow(QWidget *window)
{
    // Pointers to destroyed windows have turned null; dropping them here keeps the list from
    // growing.
    m_standaloneWindows.removeAll(nullptr);
    if (m_standaloneWindows.contains(window))
        return;
    m_standaloneWindows.append(window);
    if (isEnableContentTransition())
        _setContentTransitionFeature(window, true);
}

void ZLiteAero::removeStandaloneWindow(QWidget *window)
{
    if (m_standaloneWindows.removeOne(window) && isEnableContentTransition())
        _setContentTransitionFeature(window, false);
}

QList<QWidget *> ZLiteAero::standaloneWindows() const
{
    QList<QWidget *> windows;
    for (const auto &window : m_standaloneWindows) {
        if (window)
            windows.append(window);
    }
    return windows;
}

void ZLiteAero::_setContentTransitionFeature(QWidget *window, bool enabled)
{
    windowFeatureEnabled(window, ContentTransition, enabled);
}
