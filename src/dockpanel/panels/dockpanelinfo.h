#pragma once

#include "dockpanel/utility/zdrovpanel.h"

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

class ZDrovDockPanel;

/// What the dock container keeps of a panel that it made.
struct DockPanelInfo
{
    QString panelId;
    int panelType = ZDrovPanel::InvalidPanel;
    QPointer<ZDrovDockPanel> panel;
    int resizeTimerId = 0;
    /// Milliseconds since the epoch; 0 until the panel is first shown.
    qint64 lastShownTime = 0;
};

/// What the dock container keeps of a panel plug-in, by its name. It keeps the first request's id, type and
/// parameters.
struct DockPluginInfo
{
    enum Status { Nothing = 0, Loading = 1, Loaded = 2, Failed = 3 };

    QString pluginId;
    QString pluginName;
    QString displayName;
    QVariantMap params;
    int panelType = ZDrovPanel::InvalidPanel;
    int status = Nothing;
    /// The loader of the plug-in; only the plug-in loader's own records have one.
    QPointer<QObject> dependLoader;
};

Q_DECLARE_METATYPE(QSharedPointer<DockPanelInfo>)
