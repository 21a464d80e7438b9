#include "dockpanel/panels/zdrovdockpanel.h"

namespace {

/// Keeps the commands of the messages that it is given.
class ProbePanel : public ZDrovDockPanel
{
public:
    using ZDrovDockPanel::ZDrovDockPanel;

    void notify(const ZDrovPanel::drovPanelMsg &message) override
    {
        setProperty("notified", property("notified").toStringList() << message.cmd);
    }
    void handleEvent(ZDrovPanel::DockEvent, const ZDrovPanel::BaseEventData *) override {}
};

} // namespace

// The message centre's panel, and no other.
extern "C" Q_DECL_EXPORT ZDrovDockPanel *createDockPanelFunc(QWidget *parent, ZDrovPanel::eDockPanelType type,
                                                             const QString &id, const QVariantMap &params)
{
    return type == ZDrovPanel::MsgCenterPanel ? new ProbePanel(parent, type, id, params) : nullptr;
}
