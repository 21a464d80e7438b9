#include "zlastrecordmgr.h"

#include "util/unimplemented.h"

ZLastRecordMgr::ZLastRecordMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZLastRecordMgr::initRecorders()
{
    DROV_UNIMPLEMENTED();
}

void ZLastRecordMgr::readCloudSettingsRecord(const QString &)
{
    DROV_UNIMPLEMENTED();
}
