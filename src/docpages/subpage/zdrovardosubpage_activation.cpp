#include "zdrovardosubpage_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/page/zdrovopenpreviewloadhelper.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

static bool showsNoOfficeApplication(const ZDrovCentralArea *area)
{
    const ZDrovPage *current = area ? area->currentPage() : nullptr;
    return current && !isOfficeApplication(current->type());
}

bool ZDrovArdoSubPage::needActive()
{
    // A closing window only shows the documents that it has to ask about.
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    return window && window->isClosing() ? m_id != 0 && m_bDirty : ZDrovSubPage::needActive();
}

bool ZDrovArdoSubPage::needRecoverActive()
{
    zrt::ZCommonSettings settings;
    settings.beginGroup("ZDrovLastOpenDocPathMgr");
    const auto storedPath = [&settings](const char *key) {
        return zrt::path::fromNSHomePath(settings.value(key).toString());
    };
    if (storedPath("lastrecoverdocpath") == m_recoverFileId || storedPath("lastopendocpath") != m_strDocPath)
        return false;
    settings.setValue("lastrecoverdocpath", zrt::path::toNSHomePath(m_recoverFileId));
    return true;
}

bool ZDrovArdoSubPage::activate(const QString &, bool)
{
    const ZPerfScope perf("ZDrovArdoSubPage::activate");
    ZDrovArdoPage *page = ardoPage();
    if (!page)
        return false;

    if (m_id == 0 && m_bRecoverFileNotFound) {
        page->showWidget(ZDrovArdoPage::NotFoundWidget);
        emitActivated(true);
    } else if (m_id == 0 && m_bCrashed && page->isClientCrashed()) {
        showCrashWidget(false);
        emitActivated(true);
    } else if (m_id == 0 && m_bCrashed && getCloseMode() != NotClosing) {
        // A crashed tab whose close is under way comes to the front when the tab beside it goes first: recovering it
        // then would bring its document back into a new tab just as this one goes.
        showCrashWidget(false);
        emitActivated(true);
    } else if (hostingPage() && m_openDocMode != AttachMode) {
        activateWindow(page);
    } else {
        return activateWithoutWindow(page);
    }
    return true;
}

void ZDrovArdoSubPage::activateWindow(ZDrovArdoPage *page)
{
    if (ZDrovClientProcessProxy *process = page->getClientProcessProxy()) {
        process->setForeground(true);
        if (process->status() == ZDrovClientProcessProxy::StatusSuspended)
            return;
    }

    if (drovApp->isDrovShelllessMode() && showsNoOfficeApplication(page->centralArea())) {
        emitActivated(true);
        page->setClientSubWindowActive(m_id);
    } else {
        emit beforeActivated();
        const QString command = m_fileInfoMap.value("extcmd").toString();
        if (page->type() == ZDrovPage::pageOfd && !command.isEmpty()) {
            page->setClinetSubWindowExtcmd(m_id, command);
            m_fileInfoMap["extcmd"] = QString();
        }
        page->setClientSubWindowActive(m_id);
        emitActivated(false);
    }
    if (isPerfToolEnabled())
        perfMarkEnd("DrovaneChangeTab",
                    QString::number(quintptr(this)) + '|' + ZDrovPage::convertWidgetType(pageType()));
}

bool ZDrovArdoSubPage::activateWithoutWindow(ZDrovArdoPage *page)
{
    // The document that arrives last ends up in front, so the tab chosen last goes to the back of those that wait.
    constexpr auto windowAdded = &ZDrovArdoPage::containedWindowAdded;
    constexpr auto loadNow = &ZDrovArdoSubPage::on_page_containedWindowAdded;
    if (!page->containedWindow() && disconnect(page, windowAdded, this, loadNow))
        connect(page, windowAdded, this, loadNow);

    if (std::exchange(m_bActivating, true)) {
        // The load began at an earlier activation and may have failed since, while the page went on to show another
        // document's window, which would take what is typed here: the tab shows its own loading or failure page.
        showLoadingWidget(true);
        emitActivated(true);
    } else if (drovApp->isDrovShelllessMode()) {
        emitActivated(true);
        load();
    } else if (!drovApp->isOpenPreview(page->type())) {
        load();
        emitActivated(true);
    } else {
        m_bShowLoadingWidget = true;
        ZDrovOpenPreviewLoadHelper *previews = page->getOpenPreviewLoadHelper();
        if (!previews)
            return false;
        ensureDocumentID();
        previews->append(this);
        showLoadingWidget(true);
        emitActivated(true);
        traceMarker("drov.open.preview.deferred");
    }
    return true;
}

bool ZDrovArdoSubPage::isMoveAble() const
{
    if (!drovApp || (m_bLoading && !drovApp->isDocumentIndividualWinMode()))
        return false;
    const bool windowPromised = m_id != 0 && quint32(m_id) == 0;
    return !windowPromised && !m_bAttachingOtherMainWindow && !m_bPendingAttach;
}

void ZDrovArdoSubPage::doMoveTo(ZDrovMainWindow *target, int index)
{
    if (!ardoPage() || !isMoveAble())
        return;
    auto *newPage = qobject_cast<ZDrovArdoPage *>(target->centralArea()->addPage(pageType()));
    if (!newPage)
        return;
    if (m_id != 0) {
        newPage->attachSubPage(index, this);
        return;
    }

    ZDrovCentralArea *oldArea = page()->centralArea();
    const QPointer<ZDrovProxySubPage> startPage = oldArea->startPageProxySubPage();
    if (startPage)
        startPage->setEnablePolish(false);
    m_ownerList->removeSubPage(this);
    oldArea->subPages()->removeSubPage(this);
    setIndividualWindowTransferring(false);
    newPage->subPages()->addSubPage(this);
    // The new tab may activate the sub page at once, which must then load into the new page.
    setSubPages(newPage->subPages());
    target->centralArea()->subPages()->insertSubPage(index, this);
    if (startPage)
        startPage->setEnablePolish(true);
}
