#pragma once

#include <QVariantMap>

class ZDrovDockPanelUtility;
class ZDrovTabFileListButton;

/// What a click on a dock-panel entry of either tab bar does: the entry's pressed look stands for its panel being open,
/// and each click turns both over.
namespace dockentryclick {

struct Panel
{
    const char *id;
    int type;
    const char *pluginName;
    /// The application's property that tells where the panel was first opened from; empty for none.
    const char *runSourceProperty;
};

extern const Panel Cowork;
extern const Panel Ombrel;
extern const Panel WebIM;

/// Turns the pressed look over and, with a dock utility, the panel with it; whether the panel is now open.
bool toggle(ZDrovTabFileListButton *entry, const Panel &panel, ZDrovDockPanelUtility *utility,
            const QVariantMap &params = {});

/// Notes the entry of the tab bar's top-right corner as where the panel was first opened from.
void markRunSource(const Panel &panel);

/// What the instant-messaging panel is opened with, and the statistics of the click on \a entry.
QVariantMap webIMParams();
QHash<QString, QString> webIMClickFields(const ZDrovTabFileListButton *entry);

} // namespace dockentryclick
