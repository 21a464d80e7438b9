#include "zdrovwindowloadingwidget.h"

#include "util/unimplemented.h"

void ZDrovWindowLoadingWidget::downloadSmartResource(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::cancelResourceTask(LoadingInfo &)
{
    DROV_UNIMPLEMENTED();
}
