#include "docpages/page/zdrovardopage_p.h"

#include "util/unimplemented.h"

bool ZDrovArdoPage::openCloudFile(const QMap<QString, QString> &, ProxyStrategy, ZDrovSubPage *, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoPage::docReopen(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::updateFileLastRecord(ZDrovArdoSubPage *, bool, bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::cancelOpenIO(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::clearPendingCancelIO()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::slot_cooperationStatusOpenLocalFile(int documentId)
{
    emit signalLoadFile(documentId);
}

void ZDrovArdoPagePrivate::on_processHost_notifyDrovOpenCloudFile(qint64, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPagePrivate::on_processHost_notifyDrovOpen3rdCloudFile(qint64, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPagePrivate::on_processHost_notifyGetZdcResult(qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPagePrivate::onDownCloudFileFinished(const QString &, const QString &, const QString &, const QString &,
                                                   const QString &, int, qint64, bool, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPagePrivate::onDownCloudFileFinishedV2(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPagePrivate::onDownloadFileSuccess(const QString &, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPagePrivate::slot_downloadFailed(int, const QString &)
{
    DROV_UNIMPLEMENTED();
}
