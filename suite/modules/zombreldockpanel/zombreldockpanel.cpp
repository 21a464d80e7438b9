#include "zpagekit/zservicedockpanel.h"

// The panel of its own type alone; the dock asks for no other from this plug-in.
extern "C" Q_DECL_EXPORT ZDrovDockPanel *createDockPanelFunc(QWidget *parent, ZDrovPanel::eDockPanelType type,
                                                             const QString &id, const QVariantMap &params)
{
    if (!parent || type != ZDrovPanel::OmbrelPanel)
        return nullptr;
    return new ZServiceDockPanel(parent, type, id, params);
}
