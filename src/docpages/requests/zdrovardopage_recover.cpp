#include "docpages/page/zdrovardopage_p.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "backup/zdrovworkarearecords.h"
#include "diagnostics/stats/openfilerecords.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/log.h"
#include "util/settings/zdrovutils.h"
#include "zrt/product.h"

#include <QFileInfo>

namespace {

using Item = ZDrovWorkAreaRecoverItem;

constexpr quint8 RecoveryRequestedKeyPoint = 34;

QString textOf(const Item &item, const char *key)
{
    return item.extraData.value(key).toString();
}

bool wasNeverSaved(const Item &item)
{
    return item.extraData.value("isNewCreate").toBool();
}

QString pathOf(const Item &item)
{
    const auto type = ZDrovPage::WidgetType(item.type);
    const QString suffix =
        wasNeverSaved(item) && type != ZDrovPage::pageMarrel ? ZDrovPage::pageTypeToAppDefaultExt(type) : QString();
    return suffix.isEmpty() ? item.path : item.path + '.' + suffix;
}

/// Of a cloud document that has no local copy.
QString notLandFileId(const Item &item)
{
    return ZDrovUtils::supportFileNotLand() ? textOf(item, "notLandFileId") : QString();
}

QMap<QString, QString> cloudArguments(const Item &item, const QString &fileId)
{
    QMap<QString, QString> arguments{{"fileId", fileId},
                                     {"fileName", item.extraData.value("fileName", item.name).toString()},
                                     {"from", "ardooffice"}};
    for (const char *key : {"roamingid", "historyid", "apptype", "isNewFileToCloudNoSaved"})
        arguments.insert(key, textOf(item, key));
    for (const char *key : {"fromRecoverProcess", "skiponlinemodestatuschecking", "skipfinalfilestatuschecking"})
        arguments.insert(key, "true");
    if (ZDrovUtils::supportFileNotLandDirect() && !notLandFileId(item).isEmpty())
        arguments.insert("supportNoLand", "true");
    return arguments;
}

void chooseOpenMode(ZDrovArdoSubPage *subPage, const Item &item)
{
    const QString fileId = textOf(item, "fileId").isEmpty() ? notLandFileId(item) : textOf(item, "fileId");
    if (fileId.isEmpty()) {
        subPage->setOpenDocMode(ZDrovArdoSubPage::RecoverDocumentMode);
        subPage->setCrashFlag(item.crashed);
        return;
    }
    const ZDrovBackupManager *backup = drovApp->getBackupMgr();
    const bool fromBackup = backup && backup->hasCrash() && !item.extraData.value("isInCoop").toBool();
    subPage->setOpenDocMode(fromBackup ? ZDrovArdoSubPage::RecoverDocumentMode : ZDrovArdoSubPage::OpenCloudMode);
    subPage->setCloudFileInfo(cloudArguments(item, fileId));
}

void markSharedRecovery(ZDrovArdoSubPage *subPage, const Item &item)
{
    QVariantMap info = subPage->getFileInfoMap();
    info.insert("from2", "crashRecover");
    subPage->setFileInfoMap(info);

    QMap<QString, QString> arguments = subPage->getClouldFileInfo();
    arguments.insert("from", "crashRecover");
    if (const QString id = textOf(item, "recoverFileId"); !id.isEmpty())
        arguments.insert("recoverFileId", id);
    subPage->setCloudFileInfo(arguments);
}

void restoreReadingMode(ZDrovArdoSubPage *subPage, const Item &item)
{
    if (!drovApp->getDcInfo() || !zrt::product::getFuncSwitchState("ArdoCloudDocReadingMode", false))
        return;
    const bool reading = item.extraData.value("isCloudFileOnReadingMode").toBool();
    subPage->setCloudFileOnReadingMode(reading);
    dozovov::postEvent("cloud_clientfunctions_loadingfile",
                       {{"time", QString::number(subPage->getStartTime().msecsTo(QDateTime::currentDateTime()))},
                        {"filetype", ZDrovPage::pageTypeToAppName(subPage->pageType())},
                        {"mode", reading ? "0" : "1"},
                        {"src", "recover"}});
}

} // namespace

bool ZDrovArdoPage::recoverFiles(const QVector<ZDrovWorkAreaRecoverItem> &items, ProxyStrategy strategy,
                                 ZDrovSubPage *relative)
{
    ZPerfScope perf("ZDrovArdoPage::recoverFiles");
    const ZDrovMainWindow *window = drovApp && isMatchMode(m_type) ? d->mainWindow() : nullptr;
    if (!window || !window->tabBar())
        return false;
    d->log("recoverFiles");

    QPointer<ZDrovArdoSubPage> last;
    for (const Item &item : items) {
        ZDrovArdoSubPage *subPage = d->recoverItem(item);
        if (!subPage)
            continue;
        d->addSubPage(subPage, strategy, relative);
        if (ZDrovTab *tab = window->tabBar()->findTab(subPage))
            tab->setLock(item.locked);
        last = subPage;
        if (strategy == ActivateEach)
            subPage->activate();
    }
    if (strategy == ActivateLast && last)
        last->activate();
    return true;
}

ZDrovArdoSubPage *ZDrovArdoPagePrivate::recoverItem(const ZDrovWorkAreaRecoverItem &item)
{
    ZDrovArdoSubPage *subPage = q->createSubPage(q->subPages(), 0);
    if (!subPage)
        return nullptr;
    const QString path = pathOf(item);
    const ZDrovBackupManager *backup = drovApp->getBackupMgr();
    subPage->setDirty(backup && backup->isInDirtyList(path));

    const int documentId = ZDrovArdoPage::nextDocumentID();
    OpenFileBasicInfo record{ZDrovPage::pageTypeToAppName(q->type())};
    record.fileId = textOf(item, "fileId");
    record.fileType = fileStorageType(record.fileId, path);
    record.fileExt = QFileInfo(path).suffix();
    record.keyPoint = RecoveryRequestedKeyPoint;
    record.isInit = true;
    submitOpenFileBasicInfo(documentId, record);

    subPage->setIsNewCreate(wasNeverSaved(item));
    subPage->setDocumentID(documentId);
    subPage->setRelativeWorkAreaId(item.relativeWorkAreaId());
    subPage->setWorkAreaItemId(item.tagId);
    subPage->setDocPath(path);
    subPage->setWindowTitle(QFileInfo(path).fileName());
    writeLogInfo(QString("recoverFiles item:%1 workAreaItemId:%2").arg(path, item.tagId),
                 "ZDrovArdoPage::recoverFiles");

    // The document opens as the user could use it before: one opened to view comes back to view.
    if (const QString permission = item.permission(); !permission.isEmpty()) {
        QVariantMap info = subPage->getFileInfoMap();
        info.insert("permission", permission);
        subPage->setFileInfoMap(info);
    }
    chooseOpenMode(subPage, item);
    if (textOf(item, "shareAndCooperation") == "1")
        markSharedRecovery(subPage, item);
    restoreReadingMode(subPage, item);
    return subPage;
}
