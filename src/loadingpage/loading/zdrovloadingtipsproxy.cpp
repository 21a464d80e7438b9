#include "zdrovloadingtipsproxy.h"

#include "util/unimplemented.h"

ZDrovLoadingTipsProxy *ZDrovLoadingTipsProxy::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovLoadingTipsProxy::recordFinishLoading(const QString &, const ZDrovPluginWidget::WidgetType &)
{
    DROV_UNIMPLEMENTED();
}
