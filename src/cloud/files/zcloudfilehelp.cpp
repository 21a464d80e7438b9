#include "zcloudfilehelp.h"

#include "util/unimplemented.h"

void ZCloudFileHelp::notifyDockMessage(const QString &, const Payload &, QObject *)
{
    DROV_UNIMPLEMENTED();
}

bool ZCloudFileHelp::isCurrentDocument(const QString &, ZDrovArdoSubPage *&subPage)
{
    DROV_UNIMPLEMENTED();
    subPage = nullptr;
    return false;
}

void ZCloudFileHelp::showLabelRenameTip(const Payload &)
{
    DROV_UNIMPLEMENTED();
}

void ZCloudFileHelp::openCreateNewDocPage(const Payload &)
{
    DROV_UNIMPLEMENTED();
}
