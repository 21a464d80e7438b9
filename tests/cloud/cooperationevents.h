#pragma once

#include "dockpanel/utility/idrovdockpaneleventhandler.h"
#include "dockpanel/utility/zdrovpanel.h"

#include <QList>
#include <QVariantMap>

namespace test {

/// Keeps the cooperation changes that reach a window's dock container.
class CooperationEvents : public IDrovDockPanelEventHandler
{
public:
    void handleEvent(ZDrovPanel::DockEvent, const ZDrovPanel::BaseEventData *data) override
    {
        if (const auto *page = dynamic_cast<const ZDrovPanel::CustomPageEvent *>(data))
            received << page->extraParam;
    }

    QList<QVariantMap> received;
};

} // namespace test
