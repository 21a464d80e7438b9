#include "docpages/page/zdrovardopage_p.h"

#include "util/unimplemented.h"

void ZDrovArdoPage::notifyAppcenterMsg(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPagePrivate::on_processHost_sendDrovDockMessage(qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}
