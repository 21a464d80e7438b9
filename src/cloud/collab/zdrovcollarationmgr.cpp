#include "zdrovcollarationmgr.h"

#include "util/unimplemented.h"

ZDrovCollarationMgr::ZDrovCollarationMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCollarationMgr::setCollarationInfo(const QString &fileId, const Record &record)
{
    m_collarationChangeInfo.insert(fileId, record);
}

void ZDrovCollarationMgr::updateCooperationStatus(const QString &, const Record &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCollarationMgr::notifyHalvernOpenFromWeb(const std::string &, const Record &, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCollarationMgr::slot_halvernNotify(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCollarationMgr::flushPendingInfo(const std::string &, const QMap<QString, QString> &, QMap<QString, Record> &)
{
    DROV_UNIMPLEMENTED();
}
