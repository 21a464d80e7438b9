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

bool isSupportDriveLastRecordWrite()
{
    DROV_UNIMPLEMENTED();
    return false;
}

int ZLastRecordMgr::suffixRule(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return NoRule;
}

void ZLastRecordMgr::updateLocalFileRecord(int, const QString &, const QString &, const Record &)
{
    DROV_UNIMPLEMENTED();
}

void ZLastRecordMgr::updateCloudFileRecord(int, const QString &, const Record &)
{
    DROV_UNIMPLEMENTED();
}

void ZLastRecordMgr::writeDocumentLocalRecord(const QString &, const Record &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZLastRecordMgr::writeDocumentCloudRecord(const QString &, const Record &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZLastRecordMgr::writeDocumentEmptyRecord(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZLastRecordMgr::writeGlobalLocalRecord(const Record &)
{
    DROV_UNIMPLEMENTED();
}

void ZLastRecordMgr::writeGlobalCloudRecord(const Record &)
{
    DROV_UNIMPLEMENTED();
}

bool ZLastRecordMgr::takeDocumentMark(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZLastRecordMgr::readDocumentCloudRecord(const QString &, Record &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZLastRecordMgr::cloudSettingsRecord(Record &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
