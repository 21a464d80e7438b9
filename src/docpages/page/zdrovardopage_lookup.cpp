#include "zdrovardopage.h"

#include "app/zdrovapplication.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/model/zdrovsubpages.h"

#include <QFileInfo>

namespace {

using Documents = QList<ZDrovArdoSubPage *>;
using CloudKeys = QMap<QString, QString>;

Documents documentsIn(const ZDrovMainWindow *window, ZDrovPage::WidgetType type)
{
    const ZDrovPage *page = window && window->centralArea() ? window->centralArea()->pageByType(type) : nullptr;
    if (!page || !page->subPages())
        return {};
    Documents documents;
    for (const QPointer<ZDrovSubPage> &subPage : page->subPages()->subPageList()) {
        if (auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage))
            documents << document;
    }
    return documents;
}

Documents allDocuments(ZDrovPage::WidgetType type)
{
    Documents documents;
    for (const ZDrovMainWindow *window : drovApp->mainWindows())
        documents += documentsIn(window, type);
    return documents;
}

ZDrovArdoSubPage *findByPath(const Documents &documents, const QString &path, bool &sameName)
{
    if (path.isEmpty())
        return nullptr;
    const QFileInfo wanted(path);
    const QString wantedName = wanted.fileName();
    const QString wantedKey = os::pathKey(wanted.absoluteFilePath());
    for (ZDrovArdoSubPage *document : documents) {
        if (document->getDocPath().isEmpty())
            continue;
        const QFileInfo file(document->getDocPath());
        if (os::pathKey(file.absoluteFilePath()) == wantedKey)
            return document;
        if (file.fileName() == wantedName)
            sameName = true;
    }
    return nullptr;
}

/// Empty for the current version.
QString historyOf(const CloudKeys &keys)
{
    const QString id = keys.value("historyid");
    return id == "0" ? QString() : id;
}

bool isCloudDocument(const ZDrovArdoSubPage *document, const CloudKeys &wanted)
{
    const CloudKeys own = document->getClouldFileInfo();
    if (own.value("fileId") != wanted.value("fileId"))
        return false;
    // Two local documents both lack a file id; that says nothing of their being one document.
    const bool hasId = !wanted.value("fileId").isEmpty();
    if (document->isCooperated() && historyOf(wanted).isEmpty())
        return hasId;
    if (historyOf(own) != historyOf(wanted))
        return false;
    // A relayed document need not be in the cloud, and is then known by its uuid alone.
    if (wanted.value("source").compare("workarea_relay", Qt::CaseInsensitive) == 0)
        return own.value("uuid") == wanted.value("uuid") && (hasId || !wanted.value("uuid").isEmpty());
    return hasId;
}

} // namespace

ZDrovArdoSubPage *ZDrovArdoPage::findSubPage(const QMap<QString, QString> &cloudKeys, bool &sameName) const
{
    for (ZDrovArdoSubPage *document : allDocuments(m_type)) {
        if (isCloudDocument(document, cloudKeys))
            return document;
        if (QFileInfo(document->getDocPath()).fileName() == cloudKeys.value("fileName"))
            sameName = true;
    }
    return nullptr;
}

ZDrovArdoSubPage *ZDrovArdoPage::findSubPage(const QString &path, bool &sameName) const
{
    return findByPath(allDocuments(m_type), path, sameName);
}

ZDrovArdoSubPage *ZDrovArdoPage::findShowingSubPage(const QString &path)
{
    if (!drovApp || path.isEmpty())
        return nullptr;
    for (ZDrovMainWindow *window : drovApp->mainWindows()) {
        ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
        for (ZDrovPage *page : area ? area->pages() : QList<ZDrovPage *>()) {
            bool sameName = false;
            auto *documents = qobject_cast<ZDrovArdoPage *>(page);
            if (ZDrovArdoSubPage *found = documents ? documents->findSubPage(path, sameName) : nullptr)
                return found;
        }
    }
    return nullptr;
}

ZDrovArdoSubPage *ZDrovArdoPage::findSubPage(int documentId) const
{
    for (ZDrovArdoSubPage *document : allDocuments(m_type)) {
        if (document->documentID() == documentId)
            return document;
    }
    return nullptr;
}

ZDrovArdoSubPage *ZDrovArdoPage::findSubPageInMainWindow(const ZDrovMainWindow *window, const QString &path,
                                                         bool &sameName) const
{
    return findByPath(documentsIn(window, m_type), path, sameName);
}
