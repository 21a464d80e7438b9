#pragma once

#include <QObject>

/// The appearance of the shell's windows: translucent backgrounds, rounded shadows and content transitions.
class ZDrovAero : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovAero(QObject *parent = nullptr);

    bool isEnableTranslucentBlur() const;
    bool isEnableContentTransition() const;
    bool isSupportStyledBackground() const;
    /// 0 for a plain background.
    int styledBackgroundType() const;
    bool hasStandaloneWindow(const QWidget *window) const;
    void addSubordinateWindow(QWidget *window, QWidget *mainWindow, int styledBackgroundType);
    /// True when the desktop now draws the window's shadow.
    bool tryAttachSystemShadowBorder(QWidget *window, bool force);
    void removeStandaloneWindow(QWidget *window);
    void tryLoadContentTransitionSupporter();

public slots:
    bool isGaussianBlurEffectEnabled() const;
    /// Whether the blur is switched on and the desktop can show it.
    bool isGaussianBlurEffectActualEnabled() const;
    void setGaussianBlurEffectEnabled(bool enable);
    void onAllBubbleInited() {}

signals:
    void aeroChanged();
};
