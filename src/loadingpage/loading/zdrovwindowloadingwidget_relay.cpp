#include "zdrovwindowloadingwidget.h"

#include "util/unimplemented.h"

bool ZDrovWindowLoadingWidget::onFileLabelMessageNotice(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovWindowLoadingWidget::onSoftBussQueryDocumentStatus(bool, const QString &, const ardo::lumo::LumoIpcResult &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovWindowLoadingWidget::onLabelRelayTimeout()
{
    DROV_UNIMPLEMENTED();
}
