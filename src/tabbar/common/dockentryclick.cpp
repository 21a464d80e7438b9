#include "dockentryclick.h"

#include "dockpanel/utility/dockpanelconfig.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "util/widgets/zdrovtabfilelistbutton.h"

#include <QCoreApplication>

namespace dockentryclick {

namespace {
constexpr char RunSource[] = "ardo_pc_rightup";
} // namespace

const Panel Cowork{"dockpanel_cowork", 5, "zcoworkdockpanel", "cowork_run_source"};
const Panel Ombrel{"dockpanel_ombrel", 4, "zombreldockpanel", "ombrel_run_source"};
const Panel WebIM{"dockpanel_webim", 2, "zappconnectivity", ""};

void markRunSource(const Panel &panel)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && *panel.runSourceProperty && app->property(panel.runSourceProperty).toString().isEmpty())
        app->setProperty(panel.runSourceProperty, RunSource);
}

bool toggle(ZDrovTabFileListButton *entry, const Panel &panel, ZDrovDockPanelUtility *utility,
            const QVariantMap &params)
{
    const bool open = !entry->hasClickingStyle();
    entry->setClickingStyle(open);
    if (!utility)
        return open;
    if (open)
        markRunSource(panel);
    utility->setDockPanelVisible(panel.id, open, panel.type, panel.pluginName, params, true);
    return open;
}

QVariantMap webIMParams()
{
    return {{"triggerSource", "imentry"}, {"isCefViewWidget", isDockUsingCefViewWidget()}};
}

QHash<QString, QString> webIMClickFields(const ZDrovTabFileListButton *entry)
{
    return {{"unreadmessages", entry->property("redPoint").toBool() ? "redbot" : "nobot"}};
}

} // namespace dockentryclick
