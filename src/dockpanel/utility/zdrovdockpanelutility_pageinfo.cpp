#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/script/zdrovwebdockpaneljshandle.h"
#include "dockpanelids.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/jsonhelper.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/log.h"
#include "zdrovdockpanelutility_p.h"

#include <QFileInfo>

using W = ZDrovPluginWidget;
using Private = ZDrovDockPanelUtilityPrivate;

namespace {

constexpr char TransferTag[] = "ZDrovDockPanelUtility::transferPageFileInfo";
constexpr char NativeIdProperty[] = "nativeId";

/// Pages that show a cloud document online.
bool isCloudPageType(int type)
{
    return type == W::pageNimbraPreview || type == W::pageCloudDocs || type == W::pageBrowser;
}

bool isDocumentType(int type)
{
    return ZDrovPage::isDocumentPage(W::WidgetType(type));
}

QString cloudPageFileId(const ZDrovSubPage *subPage)
{
    const ZDrovPage *page = subPage->page();
    return page ? page->property("File_ID").toString() : QString();
}

/// The file id of a document's cloud file, or its recovery file's; empty when it has none. \a hasCloudKey tells whether
/// the document has a cloud record at all.
QString cloudFileIdOf(const ZDrovArdoSubPage *document, bool *hasCloudKey)
{
    const auto cloud = document->getClouldFileInfo();
    *hasCloudKey = cloud.contains("fileId") || cloud.contains("recoverFileId");
    if (!*hasCloudKey)
        return {};
    const QString fileId = cloud.value("fileId");
    return fileId.isEmpty() ? cloud.value("recoverFileId") : fileId;
}

QString address(const void *object)
{
    return QString("%1").arg(quintptr(object), 8, 16, QLatin1Char('0'));
}

} // namespace

bool ZDrovDockPanelUtilityPrivate::mergeVariantMap(const QVariantMap &from, QVariantMap &into)
{
    bool changed = false;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it.value().isNull())
            continue;
        auto target = into.find(it.key());
        if (target == into.end()) {
            into.insert(it.key(), it.value());
            changed = true;
        } else if (target.value() != it.value()) {
            target.value() = it.value();
            changed = true;
        }
    }
    return changed;
}

void ZDrovDockPanelUtilityPrivate::updatePageFileInfo(ZDrovSubPage *subPage, bool remove)
{
    if (!subPage)
        return;
    const int type = subPage->pageType();
    const QString nativeId = subPage->property(NativeIdProperty).toString();
    if (isDocumentType(type)) {
        const auto *document = qobject_cast<const ZDrovArdoSubPage *>(subPage);
        if (!document)
            return;
        QVariantMap record{{"widgetType", QString::number(type)}, {"nativeId", QString::number(document->getID())}};
        const auto cloud = document->getClouldFileInfo();
        bool hasCloudKey = false;
        QString fileId = cloudFileIdOf(document, &hasCloudKey);
        QString fileName;
        QString filePath;
        if (hasCloudKey) {
            fileName = cloud.value("fileName");
            filePath = cloud.value("filePath");
            if (filePath.isEmpty())
                filePath = document->getDocPath();
            if (fileName.isEmpty() && !filePath.isEmpty())
                fileName = QFileInfo(filePath).fileName();
        } else {
            const QVariantMap info = document->getFileInfoMap();
            if (info.contains("fileId"))
                fileId = info.value("fileId").toString();
            fileName = info.value("fileName").toString();
        }
        const QString key = fileId.isEmpty() ? "docId" : "fileId";
        record.insert("pageType", docOpenTypeName(fileId.isEmpty() ? 2 : 1));
        if (fileId.isEmpty()) {
            fileName = document->windowTitle();
            if (!fileName.isEmpty())
                fileName = QFileInfo(fileName).fileName();
            fileId = QString::number(document->documentID());
        }
        if (filePath.isEmpty())
            filePath = document->isBackupFile() ? document->getRecoverFileId() : document->getDocPath();
        record.insert("fileName", fileName);
        record.insert("filePath", filePath);
        record.insert(key, fileId);
        if (fileId.isEmpty())
            return;
        if (remove) {
            removePageFileInfo(fileId);
            removeNativeSubPage(subPage);
            return;
        }
        auto stored = m_fileInfoMap.find(fileId);
        if (stored == m_fileInfoMap.end())
            m_fileInfoMap.insert(fileId, record);
        else
            mergeVariantMap(record, stored.value());
        updateNativeSubPage(nativeId, subPage);
        return;
    }

    if (!isCloudPageType(type) || !subPage->page())
        return;
    const QString fileId = cloudPageFileId(subPage);
    if (fileId.isEmpty())
        return;
    if (remove) {
        removePageFileInfo(fileId);
        removeNativeSubPage(subPage);
        return;
    }
    auto stored = m_fileInfoMap.find(fileId);
    if (stored == m_fileInfoMap.end()) {
        m_fileInfoMap.insert(fileId, {{"fileName", subPage->page()->property("fileName").toString()},
                                      {"widgetType", QString::number(type)},
                                      {"pageType", docOpenTypeName(0)}});
    } else if (stored->value("widgetType", -1).toInt() != type) {
        stored->insert("widgetType", QString::number(type));
    }
    updateNativeSubPage(nativeId, subPage);
}

QMap<QString, QVariantMap> ZDrovDockPanelUtilityPrivate::retrievePageFileInfo() const
{
    return m_fileInfoMap;
}

void ZDrovDockPanelUtilityPrivate::removePageFileInfo(const QString &fileKey)
{
    if (!fileKey.isEmpty())
        m_fileInfoMap.remove(fileKey);
}

bool ZDrovDockPanelUtilityPrivate::updateCurrentFileInfo(const QString &json)
{
    const QJsonObject object = json.isEmpty() ? QJsonObject() : JsonHelper::convertStringToQJson(json);
    if (object.isEmpty())
        return false;
    const QVariantMap info = object.toVariantMap();
    QString key = info.value("fileId").toString();
    if (key.isEmpty())
        key = info.value("docId").toString();
    if (key.isEmpty())
        return false;
    bool changed = true;
    if (auto stored = m_fileInfoMap.find(key); stored != m_fileInfoMap.end())
        changed = mergeVariantMap(info, stored.value());
    else
        m_fileInfoMap.insert(key, info);
    updateNativeSubPage(info.value("nativeId").toString());
    return changed;
}

void ZDrovDockPanelUtilityPrivate::updateNativeSubPage(const QString &nativeId)
{
    updateNativeSubPage(nativeId, retrieveCurrentSubPage());
}

void ZDrovDockPanelUtilityPrivate::updateNativeSubPage(const QString &nativeId, ZDrovSubPage *subPage)
{
    if (!subPage)
        return;
    QString id = nativeId;
    if (const auto *document = qobject_cast<const ZDrovArdoSubPage *>(subPage);
        id.isEmpty() && document && isDocumentType(subPage->pageType()))
        id = QString::number(document->getID());
    if (id.isEmpty() || id == "0")
        return;
    const QString old = subPage->property(NativeIdProperty).toString();
    if (old != id)
        nativeSubPages.remove(old);
    subPage->setProperty(NativeIdProperty, id);
    nativeSubPages.insert(id, subPage);
}

void ZDrovDockPanelUtilityPrivate::removeNativeSubPage(const ZDrovSubPage *subPage)
{
    for (auto it = nativeSubPages.begin(); it != nativeSubPages.end();) {
        if (it.value() == subPage)
            it = nativeSubPages.erase(it);
        else
            ++it;
    }
}

QVariantMap ZDrovDockPanelUtility::getPageInfoByNativeId(const QString &nativeId) const
{
    const auto it = d->nativeSubPages.constFind(nativeId);
    return it == d->nativeSubPages.constEnd() ? QVariantMap() : d->retrieveDockPanelPageParam(it.value());
}

QVariantMap ZDrovDockPanelUtility::getPageInfoByID(const QString &fileKey) const
{
    return d->m_fileInfoMap.value(fileKey);
}

QVariantMap ZDrovDockPanelUtilityPrivate::retrieveDockPanelPageParam(const ZDrovSubPage *subPage) const
{
    if (!subPage)
        return {};
    const int type = subPage->pageType();
    QString fileId;
    QString docId;
    QString nativeId;
    QString cooperation;
    QString pageType;
    if (const auto *document = qobject_cast<const ZDrovArdoSubPage *>(subPage); document && isDocumentType(type)) {
        nativeId = QString::number(document->getID());
        docId = QString::number(document->documentID());
        bool hasCloudKey = false;
        fileId = cloudFileIdOf(document, &hasCloudKey);
        if (hasCloudKey) {
            if (!fileId.isEmpty() && m_fileInfoMap.contains(docId) && m_fileInfoMap.contains(fileId)
                && m_fileInfoMap.value(docId).contains("cooperationStatus"))
                cooperation = m_fileInfoMap.value(docId).value("cooperationStatus").toString();
        } else if (const QVariantMap info = document->getFileInfoMap(); info.contains("fileId")) {
            fileId = info.value("fileId").toString();
        }
        pageType = docOpenTypeName(fileId.isEmpty() ? 2 : 1);
        if (fileId.isEmpty())
            fileId = docId;
    } else if (isCloudPageType(type)) {
        fileId = cloudPageFileId(subPage);
        if (!fileId.isEmpty())
            pageType = docOpenTypeName(0);
        for (auto it = nativeSubPages.begin(); it != nativeSubPages.end(); ++it) {
            if (it.value() && it.value() == subPage) {
                nativeId = it.key();
                break;
            }
        }
    }

    QVariantMap result;
    if (!fileId.isEmpty() && m_fileInfoMap.contains(fileId)) {
        result = m_fileInfoMap.value(fileId);
        if (!result.contains("pageType") && !docId.isEmpty() && m_fileInfoMap.contains(docId))
            result = m_fileInfoMap.value(docId);
        if (!cooperation.isEmpty())
            result.insert("cooperationStatus", cooperation);
    } else if (!fileId.isEmpty()) {
        if (!docId.isEmpty() && m_fileInfoMap.contains(docId))
            result = m_fileInfoMap.value(docId);
        else if (fileId != docId)
            result = {{"fileId", fileId}};
    }
    if (!result.contains("widgetType"))
        result.insert("widgetType", QString::number(type));
    if (!result.contains("pageType"))
        result.insert("pageType", pageType);
    if (!nativeId.isEmpty())
        result.insert("nativeId", nativeId);
    return result;
}

ZDrovSubPage *ZDrovDockPanelUtilityPrivate::retrieveCurrentSubPage() const
{
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    const ZDrovTabBar *tabBar = window ? window->tabBar() : nullptr;
    const ZDrovTab *tab = tabBar ? tabBar->currentTab() : nullptr;
    return tab ? tab->subPage() : nullptr;
}

QVariantMap ZDrovDockPanelUtility::retrieveCurrentPageInfo() const
{
    return d->retrieveDockPanelPageParam(d->retrieveCurrentSubPage());
}

ZDrovSubPage *ZDrovDockPanelUtilityPrivate::getDrovSubPage(const QVariantMap &pageInfo,
                                                           const ZDrovMainWindow *window) const
{
    if (pageInfo.isEmpty())
        return nullptr;
    QString id = pageInfo.value("fileId").toString();
    if (id.isEmpty())
        id = pageInfo.value("id").toString();
    const int type = pageInfo.value("widgetType", -1).toInt();
    if (id.isEmpty() || type == -1)
        return nullptr;
    const QString filePath = pageInfo.value("filePath").toString();
    bool isNumber = false;
    const qint64 documentId = id.toLongLong(&isNumber);
    if (!window)
        window = relativeDrovMainWindow();
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return nullptr;

    const auto matches = [&](const ZDrovPage *page, const ZDrovSubPage *candidate) {
        if (page->property("File_ID").toString() == id)
            return true;
        const auto *document = qobject_cast<const ZDrovArdoSubPage *>(candidate);
        if (!document)
            return false;
        if (isNumber && document->documentID() != 0 && document->documentID() == documentId)
            return true;
        return !filePath.isEmpty() && !document->getDocPath().isEmpty()
               && os::pathKey(filePath) == os::pathKey(document->getDocPath());
    };
    // Every document of a page is a candidate, not just the current one: a message for a document in the background
    // must reach that document, and one that names no open document no other.
    for (const ZDrovPage *page : area->pages()) {
        const ZDrovSubPages *list = page && page->type() == type ? page->subPages() : nullptr;
        if (!list)
            continue;
        ZDrovSubPage *current = list->currentSubPage();
        if (current && matches(page, current))
            return current;
        for (const QPointer<ZDrovSubPage> &candidate : list->subPageList()) {
            if (candidate && candidate != current && matches(page, candidate))
                return candidate;
        }
    }
    return nullptr;
}

void ZDrovDockPanelUtility::transferPageFileInfo(ZDrovDockPanelUtility *oldUtility, ZDrovSubPage *subPage,
                                                 int widgetType, QVariantMap &params)
{
    if (!oldUtility || !subPage || oldUtility == this)
        return;
    ZPerfScope perf(TransferTag);
    const ZDrovPage *page = subPage->page();
    if (!page) {
        writeLogInfo(QString("type: %1  move to new mainwindow, subPage::page is nullptr").arg(widgetType),
                     TransferTag);
        return;
    }
    const QString typeName = ZDrovPluginWidget::convertWidgetType(W::WidgetType(widgetType));
    const QString title = page->getPageTitle();

    QString id;
    if (isCloudPageType(widgetType)) {
        id = page->property("File_ID").toString();
    } else if (isDocumentType(widgetType)) {
        const auto *document = qobject_cast<const ZDrovArdoSubPage *>(subPage);
        if (!document)
            return;
        bool hasCloudKey = false;
        id = cloudFileIdOf(document, &hasCloudKey);
        if (!hasCloudKey) {
            if (const QVariantMap info = document->getFileInfoMap(); info.contains("fileId"))
                id = info.value("fileId").toString();
            if (id.isEmpty())
                id = QString::number(document->documentID());
        }
    }
    if (id.isEmpty()) {
        writeLogInfo(
            QString("title: %1, pageType: %2  move to new mainwindow, strId is empty break.").arg(title, typeName),
            TransferTag);
        return;
    }

    // The panels of this window hear of the tab from now on, whichever window their pages were made in.
    if (ZDrovWebDockPanelJsHandle *handle = ZDrovWebDockPanelJsHandle::instance())
        handle->registerWithWindowOf(d->relativeDrovMainWindow());

    if (oldUtility->d->m_fileInfoMap.contains(id)) {
        const QVariantMap record = oldUtility->d->m_fileInfoMap.value(id);
        auto stored = d->m_fileInfoMap.find(id);
        if (stored == d->m_fileInfoMap.end())
            d->m_fileInfoMap.insert(id, record);
        else
            Private::mergeVariantMap(record, stored.value());
        if (isCloudPageType(widgetType))
            params.insert("fileId", id);
        writeLogInfo(QString("oldUtil: 0x%1, newUtil: 0x%2, strId: %3, fileName: %4, pageType: %5 cooperationStatus: "
                             "%6 move to new mainwindow.")
                         .arg(address(oldUtility), address(this), id, record.value("fileName").toString(), typeName,
                              record.value("cooperationStatus").toString()),
                     TransferTag);
        return;
    }

    QStringList browserIds;
    if (d->dockContainer) {
        browserIds = d->dockContainer->webPanelBrowserIds(false);
        ZDrovPanel::CustomPageEvent data;
        data.type = ZDrovPanel::DockEvent::CurrentTabChanged;
        data.extraParam = {{"browserIdList", browserIds}};
        d->dispatchEvent(data.type, &data);
    }
    writeLogInfo(
        QString("strId: %1, title: %2, pageType: %3  move to new mainwindow, fileInfoMap is no included break, "
                "notify tabChangedEvent, strBrowserIdList: %4.")
            .arg(id, title, typeName, browserIds.join(",")),
        TransferTag);
}
