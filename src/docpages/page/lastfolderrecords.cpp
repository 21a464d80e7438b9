#include "lastfolderrecords.h"

#include "app/zdrovapplication.h"
#include "cloud/recent/zlastrecordmgr.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "util/account/cloudfolders.h"
#include "zrt/product.h"

#include <QFileInfo>

namespace {

using Record = QMap<QString, QString>;

QString suffixOf(const QString &path)
{
    return QFileInfo(path).suffix();
}

bool hasRule(const QString &path)
{
    return drovApp->getLastRecordMgr()->suffixRule(suffixOf(path)) != ZLastRecordMgr::NoRule;
}

bool isDriveFile(const QString &path)
{
    return isSupportDriveLastRecordWrite() && syncFolderCheckerInstance().isInCloudSyncFolder(path);
}

void recordLocalOpen(ZLastRecordMgr *records, const ZDrovArdoSubPage *subPage, Record record)
{
    const QString parentId = QString::number(subPage->getParentId());
    if (subPage->getRecordType() == ZLastRecordMgr::OpenedOnItsOwn) {
        record.insert("filePath", subPage->getDocPath());
        records->writeGlobalLocalRecord(record);
    } else if (ZLastRecordMgr::takeDocumentMark(parentId)) {
        record.insert("filePath", subPage->getDocPath());
        records->writeDocumentLocalRecord(parentId, record, true);
    }
    if (subPage->getID())
        records->writeDocumentLocalRecord(QString::number(subPage->getID()), record, false);
}

void recordCloudOpen(ZLastRecordMgr *records, const ZDrovArdoSubPage *subPage, Record record)
{
    const QString parentId = QString::number(subPage->getParentId());
    if (subPage->getRecordType() == ZLastRecordMgr::OpenedOnItsOwn) {
        if (ZLastRecordMgr::cloudSettingsRecord(record)) {
            record.insert("drivePath", subPage->getDocPath());
            records->writeGlobalCloudRecord(record);
        }
    } else if (ZLastRecordMgr::readDocumentCloudRecord(parentId, record)) {
        record.insert("drivePath", subPage->getDocPath());
        records->writeDocumentCloudRecord(parentId, record, true);
    }
    if (subPage->getID())
        records->writeDocumentCloudRecord(QString::number(subPage->getID()), record, false);
}

} // namespace

bool keepsLastFolderRecords(const ZDrovArdoSubPage *subPage)
{
    return !zrt::product::isDrovShelllessMode() && subPage && !subPage->isHideOpenDocument()
           && drovApp->getLastRecordMgr();
}

void noteOpenOrigin(ZDrovArdoSubPage *subPage, bool fromStartPage, ZDrovSubPage *relative)
{
    if (fromStartPage) {
        subPage->setRecordType(ZLastRecordMgr::OpenedOnItsOwn);
    } else if (const auto *parent = qobject_cast<ZDrovArdoSubPage *>(relative)) {
        subPage->setParentId(parent->getID());
        subPage->setRecordType(ZLastRecordMgr::OpenedFromDocument);
        subPage->setParentDocPath(parent->getDocPath());
    }
}

void recordReopenedDocument(const ZDrovArdoSubPage *subPage)
{
    ZLastRecordMgr *records = drovApp->getLastRecordMgr();
    if (!records)
        return;
    const QString path = subPage->getDocPath();
    const QString parentId = QString::number(subPage->getParentId());
    const auto mode = ZLastRecordMgr::RecordMode(subPage->getRecordType());
    if (isDriveFile(path))
        records->updateCloudFileRecord(mode, parentId, {{"suffix", suffixOf(path)}, {"drivePath", path}});
    else
        records->updateLocalFileRecord(mode, path, parentId, {});
}

void recordOpenedDocument(const ZDrovArdoSubPage *subPage)
{
    if (!keepsLastFolderRecords(subPage))
        return;
    ZLastRecordMgr *records = drovApp->getLastRecordMgr();
    if (subPage->isNewCreate()) {
        records->writeDocumentEmptyRecord(QString::number(subPage->getID()));
        return;
    }
    if (!hasRule(subPage->getDocPath()) || subPage->getRecordType() == ZLastRecordMgr::NoRecord)
        return;

    const Record record{{"suffix", suffixOf(subPage->getDocPath())},
                        {"parentSuffix", suffixOf(subPage->getParentDocPath())}};
    if (subPage->getOpenDocMode() == ZDrovArdoSubPage::OpenDocumentMode)
        recordLocalOpen(records, subPage, record);
    else if (subPage->getOpenDocMode() == ZDrovArdoSubPage::OpenCloudMode)
        recordCloudOpen(records, subPage, record);
}

void inheritLastFolder(const ZDrovArdoSubPage *current, qint64 id, const QString &path)
{
    if (!keepsLastFolderRecords(current) || !hasRule(path) || !current->getID())
        return;
    const QString currentId = QString::number(current->getID());
    if (!ZLastRecordMgr::takeDocumentMark(currentId))
        return;

    Record record{{"filePath", path}, {"suffix", suffixOf(path)}, {"parentSuffix", suffixOf(current->getDocPath())}};
    auto write = &ZLastRecordMgr::writeDocumentLocalRecord;
    if (isDriveFile(path)) {
        record.insert("drivePath", path);
        write = &ZLastRecordMgr::writeDocumentCloudRecord;
    }
    ZLastRecordMgr *records = drovApp->getLastRecordMgr();
    (records->*write)(currentId, record, true);
    if (id)
        (records->*write)(QString::number(id), record, false);
}
