#pragma once

#include "dozovov/window/zliteaero.h"
#include "zdrovexport.h"

/// The appearance of the shell's windows: which effects are allowed, where the choices are stored, and when the add-on
/// that animates content transitions is loaded.
class ZDROV_EXPORT ZDrovAero : public ZLiteAero
{
    Q_OBJECT

public:
    explicit ZDrovAero(QObject *parent = nullptr);

    QVariant getSettingsValue(const QString &key, const QVariant &defaultValue) const override;
    bool refreshSettingsValue(const QString &key, const QVariant &value) override;
    bool allowFeature(Feature feature) const override;

    /// Does nothing while the current window is hidden behind the splash or busy opening; a later call tries again.
    void tryLoadContentTransitionSupporter();

public slots:
    bool isGaussianBlurEffectEnabled() const;
    /// Whether the blur is switched on and the desktop can show it.
    bool isGaussianBlurEffectActualEnabled() const;
    void setGaussianBlurEffectEnabled(bool enable);
    void onAllBubbleInited() {}

protected:
    void windowFeatureEnabled(QWidget *window, Feature feature, bool enabled) override;

private:
    bool m_addOnLoadTried = false;
};
