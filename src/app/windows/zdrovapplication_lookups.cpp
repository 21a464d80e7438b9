/*
 * Finds pages, documents and windows for the rest of the application. Lookups of what is current
 * start at the front main window and go down through its central area to the page and sub page.
 * Lookups by document id or native window id go through the live main windows from front to back
 * and stop at the first match. Most answer null when a link of that chain is absent, so callers
 * have to test the result.
 */
#include "app/zdrovapplication_p.h"

#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"

namespace {

using CloudFileInfo = QMap<QString, QString>;

// The window must not be null, which holds for the entries of mainWindows(). Sub pages that are
// gone or of another kind fail the cast and are left out.
QList<ZDrovArdoSubPage *> documentsOf(const ZDrovMainWindow *window)
{
    const ZDrovCentralArea *area = window->centralArea();
    if (!area || !area->subPages())
        return {};
    QList<ZDrovArdoSubPage *> documents;
    for (const QPointer<ZDrovSubPage> &subPage : area->subPages()->subPageList()) {
        if (auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage))
            documents.append(document);
    }
    return documents;
}

/// Whether the document can stay open when the account \a userId goes.
bool belongsToAnotherAccount(const CloudFileInfo &info, const QString &userId)
{
    const QString owner = info.value("ownerUserId");
    // With either id unknown the document is not taken for another account's, so the filter in
    // _getCloudSubPageList() keeps it in the list.
    if (userId.isEmpty() || owner.isEmpty() || owner == userId)
        return false;
    const zacctoutsdk::IAccount *signedIn = drovApp->getAccountSDK()->getAccount();
    // For the user "7" and the owner "9", the document is left alone if it is offline or if "9" is
    // the account signed in now.
    return info.value("isOfflineDocument").toInt() != 0 || (signedIn && signedIn->userId() == owner);
}

} // namespace

ZDrovPage *ZDrovApplicationPrivate::currentPage() const
{
    const ZDrovMainWindow *window = q->currentDrovMainWindow();
    return window && window->centralArea() ? window->centralArea()->currentPage() : nullptr;
}

ZDrovArdoSubPage *ZDrovApplicationPrivate::_getCurrentSubPage() const
{
    const ZDrovPage *page = currentPage();
    return page && page->subPages() ? qobject_cast<ZDrovArdoSubPage *>(page->subPages()->currentSubPage()) : nullptr;
}

ZDrovArdoSubPage *ZDrovApplicationPrivate::_getSubPageById(qint64 id) const
{
    // Tabs whose documents have not been announced yet have the id 0; it names none of them.
    if (id == 0)
        return nullptr;
    for (const ZDrovMainWindow *window : q->mainWindows()) {
        for (ZDrovArdoSubPage *document : documentsOf(window)) {
            if (document->getID() == id)
                return document;
        }
    }
    return nullptr;
}

// A window without a central area is passed over by the loop condition.
ZDrovArdoPage *ZDrovApplicationPrivate::_getArdoPageByWid(qint64 wid) const
{
    for (const ZDrovMainWindow *window : q->mainWindows()) {
        const ZDrovCentralArea *area = window->centralArea();
        for (int index = 0; area && index < area->pageCount(); ++index) {
            auto *page = qobject_cast<ZDrovArdoPage *>(area->pageAt(index));
            if (page && page->isHostedWindow(wid))
                return page;
        }
    }
    return nullptr;
}

ZDrovMainWindow *ZDrovApplicationPrivate::hostWindowFor(qint64 wid) const
{
    ZDrovMainWindow *host = ZDrovApplication::findRelativeDrovMainWindow(_getArdoPageByWid(wid));
    // Unlike currentDrovMainWindow(), this fallback skips entries of destroyed windows. It is null
    // only if no live main window is left.
    return host ? host : q->mainWindows().value(0);
}

// Collects the open documents that are cloud files or security documents. The entries are guarded
// pointers, as a document may close while the caller works through the list.
QList<QPointer<ZDrovArdoSubPage>>
ZDrovApplicationPrivate::_getCloudSubPageList(const QString &userId, bool filterByOwner, bool &anyWindowDisabled) const
{
    QList<QPointer<ZDrovArdoSubPage>> found;
    for (const ZDrovMainWindow *window : q->mainWindows()) {
        // The flag is only ever raised here, so the caller has to set it to false first. It covers
        // all main windows, including those without a matching document.
        anyWindowDisabled = anyWindowDisabled || !q->isWindowEnabled(window);
        for (ZDrovArdoSubPage *document : documentsOf(window)) {
            const CloudFileInfo info = document->getClouldFileInfo();
            if (info.value("isOwnerLocalSyncFolderFile").toInt() != 0
                || (filterByOwner && belongsToAnotherAccount(info, userId))) {
                continue;
            }
            const QString path = info.value("filePath");
            // A document without a path can still be listed, but only as a security document.
            if ((!path.isEmpty() && cloudFilesStatusMgr->isCloudOrRoamingFile(os::pathKey(path)))
                || document->isSecurityDoc()) {
                found.append(document);
            }
        }
    }
    return found;
}
