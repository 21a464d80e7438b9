#pragma once

#include <QDockWidget>
#include <QVariant>

/// The dock widget beside the pages of a main window. It stacks the dock panels and shows one at a time.
class ZDrovDockContainerWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit ZDrovDockContainerWidget(QWidget *parent);

    bool addDockPanel(int type, const QString &panelId, const QString &pluginName, const QVariantMap &params);
    bool hasDockPanel(int type, const QString &panelId) const;
    /// Adds to the parameters that every panel is created with.
    void addCommonPanelParams(const QVariantMap &params);

    bool hasShownOnce() const;
    void setPanelWidthHint(int width);
    /// Keeps the container hidden whatever it is asked.
    void setHiddenByHost(bool hidden);

signals:
    void dockContainerVisibilityChanged(bool visible);
    void dockPanelVisibilityChanged(const QString &panelId);
};
