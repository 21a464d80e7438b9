#include "dockpanelids.h"

#include <QCoreApplication>

using namespace ZDrovPanel;

namespace {

struct PanelNames
{
    const char *id;
    const char *plugin;
    const char *displayName;
};

/// By type.
constexpr PanelNames Panels[] = {
    {"widgetPanel", "", ""},
    {"webPanel", "", ""},
    {"dockpanel_webim", "zappconnectivity", QT_TRANSLATE_NOOP("ZDrovDockContainerWidget", "WebIM")},
    {"dockpanel_msgcenter", "zmessagecentersdk", QT_TRANSLATE_NOOP("ZDrovDockContainerWidget", "Message Center")},
    {"dockpanel_ombrel", "zombreldockpanel", QT_TRANSLATE_NOOP("ZDrovDockContainerWidget", "Ombrel")},
    {"dockpanel_cowork", "zcoworkdockpanel", "Cowork"},
};

PanelNames namesOf(int type)
{
    return type >= WidgetPanel && type <= CoworkPanel ? Panels[type] : PanelNames{"unKnow", "", ""};
}

} // namespace

QString defaultDockContainerId()
{
    return QStringLiteral("dockContainer");
}

QString coworkDockPanelId()
{
    return dockPanelIdFromType(CoworkPanel);
}

QString ombrelDockPanelId()
{
    return dockPanelIdFromType(OmbrelPanel);
}

QString msgCenterDockPanelId()
{
    return dockPanelIdFromType(MsgCenterPanel);
}

QString webIMDockPanelId()
{
    return dockPanelIdFromType(WebIMPanel);
}

QString dockPanelJsObjectBaseName()
{
    return QStringLiteral("WebDockPanelBase");
}

QString dockPanelIdFromType(int type, const QString &givenId)
{
    return type == InvalidPanel || givenId.isEmpty() ? QString(namesOf(type).id) : givenId;
}

eDockPanelType dockPanelTypeFromId(const QString &id)
{
    for (const eDockPanelType type : {WebIMPanel, MsgCenterPanel, OmbrelPanel, CoworkPanel}) {
        if (id.compare(QLatin1String(Panels[type].id), Qt::CaseInsensitive) == 0)
            return type;
    }
    return InvalidPanel;
}

QString dockPanelPluginName(int type)
{
    return namesOf(type).plugin;
}

QString dockPanelDisplayName(int type)
{
    const char *name = namesOf(type).displayName;
    return type == CoworkPanel || !*name ? QString(name)
                                         : QCoreApplication::translate("ZDrovDockContainerWidget", name);
}

bool isValidDockPanelType(int type)
{
    return type >= WebPanel && type <= CoworkPanel;
}

QString docOpenTypeName(int openType)
{
    static const QStringList names = {"cloudDocOnlineOpen", "cloudDocLocalOpen", "localDocOpen"};
    return names.value(openType);
}
