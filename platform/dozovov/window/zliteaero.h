#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

/// The effects of a program's windows. A feature is supported when the program allows it and the desktop can show it,
/// and enabled when the user has not switched it off besides.
class ZLiteAero : public QObject
{
    Q_OBJECT

public:
    enum Feature { TranslucentBlur = 0, ContentTransition = 1, StyledBackground = 2, RoundShadow = 3 };
    Q_ENUM(Feature)
    /// The numbers travel to document processes.
    enum StyledBackgroundType { NoStyledBackground = 0, BlurredBackground = 3 };

    using QObject::QObject;

    static bool isCompositionEnabled();

    bool isSupportContentTransition() const { return allowFeature(ContentTransition); }
    bool isSupportStyledBackground() const { return allowFeature(StyledBackground); }
    bool isEnableTranslucentBlur() const { return isFeatureEnabled(TranslucentBlur); }
    bool isEnableContentTransition() const { return isFeatureEnabled(ContentTransition); }
    bool hasEnabledFeatures() const;

    bool isFeatureEnabled(Feature feature) const;
    /// Stores the user's choice and applies it to the standalone windows.
    void setFeatureEnabled(Feature feature, bool enabled);

    StyledBackgroundType styledBackgroundType() const { return m_styledBackgroundType; }
    void setStyledBackgroundType(StyledBackgroundType type);

    // The top-level windows that get the effects
    void addStandaloneWindow(QWidget *window);
    void removeStandaloneWindow(QWidget *window);
    QList<QWidget *> standaloneWindows() const;
    bool hasStandaloneWindow(QWidget *window) const { return window && m_standaloneWindows.contains(window); }

    // X11 gives a dialog no share in its owner's background, and a frameless window no way to ask for a shadow.
    void addSubordinateWindow(QWidget * /*window*/, QWidget * /*owner*/, int /*styledBackgroundType*/) {}
    /// True when the desktop now draws the window's shadow.
    bool tryAttachSystemShadowBorder(QWidget * /*window*/, bool /*force*/) { return false; }

    virtual QVariant getSettingsValue(const QString &key, const QVariant &defaultValue) const = 0;
    /// True when the stored value has changed.
    virtual bool refreshSettingsValue(const QString &key, const QVariant &value) = 0;
    virtual bool allowFeature(Feature feature) const;

signals:
    void aeroChanged();

protected:
    virtual void windowFeatureEnabled(QWidget *window, Feature feature, bool enabled) = 0;
    void _setContentTransitionFeature(QWidget *window, bool enabled);

private:
    QList<QPointer<QWidget>> m_standaloneWindows;
    StyledBackgroundType m_styledBackgroundType = NoStyledBackground;
};
