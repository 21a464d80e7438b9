#include "zdrovstandalonewindowheaderbar.h"

#include "app/zdrovapplication.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/open/componentprocess.h"
#include "mainwindow/taskbar/izdrovtaskbar.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/common/tearoff.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/zcmc.h"

namespace {

using Page = ZDrovPluginWidget;

void log(const QString &text)
{
    ZxLoggerLite::writeInfo("ZDrovStandaloneWindowHeaderbar", text);
}

QString documentKey(const ZDrovArdoSubPage *document)
{
    return document->getDocPath() + '|' + document->windowTitle();
}

bool isNewScan(const ZDrovSubPage *subPage)
{
    const auto *document = qobject_cast<const ZDrovArdoSubPage *>(subPage);
    return document && document->getDocPath() == "newscan";
}

void moveKeepingSourceOpen(ZDrovSubPage *subPage, ZDrovMainWindow *target)
{
    constexpr char BlockAutoClose[] = "isBlockAutoCloseMainWindow";
    const QPointer<ZDrovPage> page = subPage->page();
    if (!page)
        return;
    page->setProperty(BlockAutoClose, true);
    subPage->moveTo(target, -1);
    if (page)
        page->setProperty(BlockAutoClose, false);
}

void turnAwayFrom(const ZDrovSubPage *subPage, const QPointer<ZDrovMainWindow> &window)
{
    ZDrovTabBar *bar = window->tabBar();
    if (!bar)
        return;
    window->setLockFocusInCurrentPage(true);
    if (bar->currentPageType() == Page::pageStartPage)
        bar->currentTab()->activate();
    else if (bar->currentTab() && bar->currentTab()->subPage() == subPage)
        bar->activateNeighbourTab();
    if (window)
        window->setLockFocusInCurrentPage(false);
}

} // namespace

// Moving out of a tab

bool ZDrovStandaloneWindowHeaderbar::isSupportStandaloneWindow(ZDrovSubPage *subPage)
{
    static const QList<WidgetType> tabsOnly{Page::invalidWidgetType,
                                            Page::pageStartPage,
                                            Page::widgetHelp,
                                            Page::pageNewDocSearch,
                                            Page::pageHelpDetail,
                                            Page::pagePlexaArdo,
                                            Page::pagePlexaCalq,
                                            Page::pagePlexaSlyd,
                                            Page::pagePlexaPdf,
                                            Page::widgetProcesson_Flow,
                                            Page::widgetProcesson_Mind,
                                            Page::pageNewDocsPreload,
                                            Page::pageMytpl,
                                            Page::pageJSAPI,
                                            Page::pageOfd,
                                            Page::embedDrovPage};
    if (!subPage || !zrt::zcmc::enable("DrovStandaloneHeaderbarShow")
        || ZDrovCommonSettings().value("DisableStandaloneheaderbar", "0").toBool())
        return false;
    if (subPage->pageType() == Page::pageUserCenter)
        return subPage->isSupportStandaloneWindow();
    return !tabsOnly.contains(subPage->pageType());
}

void ZDrovStandaloneWindowHeaderbar::standAloneWindow(ZDrovSubPage *subPage, const QString &appUserModelId)
{
    if (!drovApp || !isSupportStandaloneWindow(subPage) || !subPage->isMoveAble())
        return;
    if (const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage); document && document->isExportingPdf())
        return;
    const QPointer<ZDrovMainWindow> source = drovApp->currentDrovMainWindow();
    const QPointer<ZDrovSubPage> original = subPage;
    if (source)
        turnAwayFrom(subPage, source);
    if (!source || !original)
        return;

    ZDrovMainWindow *target = source->findOrCreateMainWindow(StandaloneHeaderBar, true);
    if (!appUserModelId.isEmpty() && target->windowHandle()) {
        target->setProperty("fastLinkAppUserModelId", appUserModelId);
        IZDrovTaskbar::instance().setWindowAppUserModelId(target, appUserModelId);
    }
    moveKeepingSourceOpen(subPage, target);
    postCollectPopupButtonClick(makePostCollectInfo("popup", original));
    drovApp->bringFrontMainWindow(target);

    ZDrovSubPage *document = findArdoSubPage(original, target);
    const QPointer<ZDrovSubPage> moved = document ? document : original.data();
    if (moved)
        moved->activate({}, true);
    target->setDragSubPage(moved);

    auto *header = qobject_cast<ZDrovStandaloneWindowHeaderbar *>(target->headerBar());
    if (header && drovApp->isDrovShelllessMode() && QCoreApplication::applicationName() == "pdf")
        header->delayActive();
}

// Arriving

void ZDrovStandaloneWindowHeaderbar::on_subPages_subPageAdded(ZDrovSubPage *subPage)
{
    if (!subPage)
        return;
    log(QString("on_subPages_subPageAdded %1").arg(subPage->windowTitle()));
    auto *webPage = qobject_cast<ZDrovBrowserSubPage *>(subPage);
    auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);

    if (webPage && webPage->tabDelegateIsEmpty())
        subPage->createTabDelegate(this);
    if (webPage && getDrovCentralArea()->subPages()->count() <= 1) {
        reAttachSubPage(subPage);
        return;
    }
    if (document && takeDocument(document))
        return;

    m_pendingSubPages.insert(subPage);
    if ((webPage || document) && !(drovApp && drovApp->isDrovShelllessMode())) {
        invokeSubPageAdded(subPage);
    } else {
        QMetaObject::invokeMethod(
            this, [this, subPage = QPointer(subPage)] { invokeSubPageAdded(subPage); }, Qt::QueuedConnection);
    }
}

bool ZDrovStandaloneWindowHeaderbar::takeDocument(ZDrovArdoSubPage *document)
{
    const bool replaces = replaceExportedDocument(document);
    if (m_lastRemovedType == Page::pageCalq && document->pageType() == Page::pageCalq && isLastDoc(document)) {
        log(QString("m_lastDoc=%1, nowDoc=%2").arg(m_lastDoc, documentKey(document)));
        // The launcher opens a file: the key also holds the window title, so it gets the path alone.
        startComponentProcess(Page::pageCalq, document->getDocPath());
        return true;
    }
    setLastDoc(document);

    // The list that counts is the one of the page that the window shows.
    const ZDrovPage *current = getDrovCentralArea()->currentPage();
    ZDrovSubPages *list = current ? current->subPages() : nullptr;
    if (replaces || (list && list->hasSubPage(document) && list->count() <= 1)) {
        reAttachSubPage(document);
        document->activate({}, true);
        return true;
    }
    if (list && !list->hasSubPage(document))
        list->addSubPage(document);
    if (m_createdFrom != CreateHeaderBarFrom::Presentation)
        return false;
    log(QString("lll m_lastDocPath=%1, docpath=%2").arg(m_lastDoc, document->getDocPath()));
    startComponentProcess(Page::pageSlyd, document->getDocPath());
    if (ZDrovMainWindow *window = mainWindow())
        window->close();
    return true;
}

bool ZDrovStandaloneWindowHeaderbar::replaceExportedDocument(const ZDrovArdoSubPage *pdf)
{
    ZDrovArdoSubPage *exported = getArdoSubPage();
    if (m_pdfExport != PdfExportValue::ExportedToPdf || pdf->pageType() != Page::pageMarrel || !exported
        || exported == pdf)
        return false;
    m_pdfExport = PdfExportValue::None;
    // Unsaved changes keep their window, and the PDF gets another.
    if (exported->isDirty())
        return false;
    exported->close();
    return true;
}

void ZDrovStandaloneWindowHeaderbar::invokeSubPageAdded(ZDrovSubPage *subPage)
{
    ZDrovMainWindow *window = mainWindow();
    if (!m_pendingSubPages.contains(subPage) || !window)
        return;
    log(QString("invokeSubPageAdded %1").arg(subPage->windowTitle()));
    if (ZDrovMainWindow *target = window->findOrCreateMainWindow(StandaloneHeaderBar, true))
        moveKeepingSourceOpen(subPage, target);
}

void ZDrovStandaloneWindowHeaderbar::on_subPages_subPageInserted(int, ZDrovSubPage *subPage)
{
    if (!subPage) {
        emit closeBtnClicked();
        return;
    }
    setLastDoc(qobject_cast<ZDrovArdoSubPage *>(subPage));
    if (ZDrovMainWindow *window = mainWindow())
        window->showToFront(true, true, false);
    log(QString("on_subPages_subPageInserted lastDocPath=%2").arg(m_lastDoc));
    reAttachSubPage(subPage);
}

void ZDrovStandaloneWindowHeaderbar::setLastDoc(const ZDrovArdoSubPage *document)
{
    if (document)
        m_lastDoc = documentKey(document);
}

bool ZDrovStandaloneWindowHeaderbar::isLastDoc(const ZDrovArdoSubPage *document) const
{
    return document && m_lastDoc == documentKey(document);
}

// Leaving

void ZDrovStandaloneWindowHeaderbar::on_subPages_subPageRemoved(ZDrovSubPage *subPage)
{
    if (!subPage)
        return;
    log(QString("on_subPages_subPageRemoved %1").arg(subPage->windowTitle()));
    m_pendingSubPages.remove(subPage);
    m_lastRemovedType = subPage->pageType();

    const bool makingPdf = std::exchange(m_pdfExport, PdfExportValue::None) == PdfExportValue::NewPdf;
    const bool noDocument =
        std::exchange(m_removalReason, RemoveSubpageFromValue::None) == RemoveSubpageFromValue::NoDocumentCreated;
    const bool pdfToCome = makingPdf || (noDocument && m_lastRemovedType == Page::pageMarrel && !getArdoSubPage());
    // This window, not the one that the sub page now lies in: a sub page that moved on is already in its new
    // window, which must not be closed for it.
    if (!pdfToCome || isNewScan(subPage))
        closeSubpageWindow(mainWindow(), subPage);
}

void ZDrovStandaloneWindowHeaderbar::closeSubpageWindow(ZDrovMainWindow *window, const ZDrovSubPage *removed)
{
    ZDrovSubPage *remaining = currentSubPage();
    if (!remaining || remaining == removed)
        closeMainWindow(window);
    else if (remaining->needActive())
        remaining->activate({}, true);
}

void ZDrovStandaloneWindowHeaderbar::closeMainWindow(ZDrovMainWindow *window)
{
    if (!window || window->isClosing())
        return;
    window->hide();
    window->close();
}
