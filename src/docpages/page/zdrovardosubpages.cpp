/*
 * Keeps a page's tabs in step with the document windows that the process host announces. An added
 * window is first matched to a tab that waits for it, and gets a new tab only when none fits; a
 * removed window takes its tab along if the tab allows it. Both handlers first drop announcements
 * for windows that the page does not host. Tabs live in two lists, the page's own and that of the
 * main window's central area, and both have to be updated together. After an addition, the process
 * is told again which document belongs to the tab in front.
 */
#include "zdrovardosubpages.h"

#include "app/zdrovapplication.h"
#include "diagnostics/timing/zdrovstartupcounter.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/zxloggerlite.h"
#include "lastfolderrecords.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "startup/core/zdrovstartup.h"
#include "util/settings/log.h"
#include "util/settings/zdrovutils.h"
#include "zbase/zaccessmanager.h"
#include "zdrovardopage.h"

#include <QFileInfo>

namespace {

/// Tells the access manager that the document's file is in use.
class ZDocPathAccessScope
{
public:
    explicit ZDocPathAccessScope(const QString &path)
        : m_path(path)
    {
        GetAccessManager()->open(m_path);
    }
    ~ZDocPathAccessScope() { GetAccessManager()->close(m_path); }
    // A copy would close the path a second time for a single open.
    Q_DISABLE_COPY_MOVE(ZDocPathAccessScope)

private:
    // Held as its own string, so that the path closed is the one that was opened, whatever becomes
    // of the caller's.
    const QString m_path;
};

void logInfo(const QString &message)
{
    ZxLoggerLite::writeInfo("ZDrovArdoSubPages", message);
}

quint32 lowHalf(qint64 id)
{
    // The narrowing conversion drops the upper 32 bits. A tab whose id gives 0 here is still
    // waiting for its window, which is how the functions below tell the two kinds apart.
    return quint32(quint64(id));
}

/// The id of the request that a window answers.
int documentIdOf(qint64 windowId, const QString &path)
{
    // Only the last suffix counts, in any case: "a.OFD" matches, "a.ofd.bak" does not.
    const bool isOfd = QFileInfo(path).suffix().compare("ofd", Qt::CaseInsensitive) == 0;
    // For a window id of 21474836482, which is 5 * 2^32 + 2, an OFD file yields 2 and any other
    // file yields 5. The conversion to unsigned before the shift keeps a negative id from filling
    // the upper bits with its sign.
    return int(isOfd ? lowHalf(windowId) : quint32(quint64(windowId) >> 32));
}

void recordFirstDocument(ZDrovPage::WidgetType type)
{
    const bool timed = type == ZDrovPage::pageArdo || type == ZDrovPage::pageCalq || type == ZDrovPage::pageSlyd
                       || type == ZDrovPage::pageMarrel;
    if (!timed || drovApp->isDrovShelllessMode())
        return;
    ZDrovStartupCounter::instance()->recordFirstArdoPage();
    ZDrovStartupCounter::instance()->recordNewFileEnd(ZDrovStartupCounter::NoApp);
}

/// Whether the sub-page's tab is the current one of its window.
bool isInFront(const ZDrovSubPage *subPage)
{
    const ZDrovPage *page = subPage->page();
    const ZDrovCentralArea *area = page ? page->centralArea() : nullptr;
    // The central area's current tab may belong to another page, so this is a stricter test than
    // being the current one of its own page. Without a page or an area the answer is false.
    return area && area->subPages()->currentSubPage() == subPage;
}

void endWaitingMarks()
{
    perfMarkEnd("DrovDragNewMainWindow_addSubpage");
    perfMarkEnd("DrovaneSubWindowAdd");
    // The span is ended as soon as it is made: it marks the moment of arrival under the stashed
    // context and measures nothing. Without such a context there is no span.
    if (const QByteArray context = tracePopStashedContext(ZTraceStash::SubWindowAdd); !context.isEmpty())
        ZTraceSpanScope("drov.ZDrovArdoSubPages.SubWindowAdd", ZTraceKind::Step, context).end();
    perfStubBegin("DrovaneOpenFileSubWindowAdd");
}

} // namespace

ZDrovArdoSubPages::ZDrovArdoSubPages(ZDrovArdoPage *page)
    : ZDrovSubPages(page, page)
{
    // These signals concern whichever window the host reports on, not just this page's, so the
    // handlers have to filter by window.
    if (const ZDrovProcessHost *host = drovApp->processHost()) {
        connect(host, &ZDrovProcessHost::subWindowAdded, this, &ZDrovArdoSubPages::on_processHost_subWindowAdded);
        connect(host, &ZDrovProcessHost::subWindowRemoved, this, &ZDrovArdoSubPages::on_processHost_subWindowRemoved);
    }
    if (const ZDrovClientProcessProxy *proxy = page->getClientProcessProxy()) {
        // Queued, so the proxy hears of the removal from the event loop, once the code that
        // removed the tab has finished.
        connect(this, &ZDrovSubPages::subPageRemoved, proxy, &ZDrovClientProcessProxy::onSubPageRemoved,
                Qt::QueuedConnection);
    }
}

ZDrovArdoPage *ZDrovArdoSubPages::ardoPage() const
{
    // Null when the page is gone or of another type; the two handlers check this before they call
    // the helpers that use the result unchecked.
    return qobject_cast<ZDrovArdoPage *>(page());
}

QList<ZDrovArdoSubPage *> ZDrovArdoSubPages::documents() const
{
    QList<ZDrovArdoSubPage *> documents;
    // The entries are guarded pointers: one whose tab has been destroyed reads as null, and the
    // cast leaves it out. The result is a separate list in the same order, so callers can go
    // through it while tabs are attached or removed.
    for (const QPointer<ZDrovSubPage> &subPage : subPageList()) {
        if (auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage))
            documents << document;
    }
    return documents;
}

void ZDrovArdoSubPages::on_processHost_subWindowAdded(qint64 windowWid, qint64 id, const QString &title,
                                                      const QString &path, bool visible, bool oleDocument,
                                                      bool chartDataSource)
{
    ZDrovArdoPage *owner = ardoPage();
    if (!drovApp || !owner)
        return;
    recordFirstDocument(owner->type());
    const ZDrovStartup *startup = drovApp->startupInfo();
    // Under script automation a document can be announced before the page contains any window. The
    // announcing window is connected first, because the next check depends on which window the
    // page hosts.
    if (startup->isJsAutomation() && !startup->isIndependentMode() && !owner->containedWindow())
        owner->clientMainWindowConnected(windowWid, true);
    if (!owner->isHostedWindow(windowWid))
        return;

    const auto number = [](qint64 value) { return QString::number(value); };
    logInfo(QString("on_processHost_subWindowAdded windowWid:%1 id:%2 title:%3 path:%4 visible:%5 bOleDoc:%6")
                .arg(number(windowWid), number(id), title, path, number(visible), number(oleDocument)));
    if (drovApp->isDocumentIndividualWinMode()) {
        writeLogInfo(
            QString("IndividualWin subWindowAdded: id=%1, visible=%2, title=%3").arg(id).arg(visible).arg(title),
            "ZDrovArdoSubPages::on_processHost_subWindowAdded");
    }
    // Ended before any work on tabs, so that the marks cover the wait for the process alone; the
    // mark begun here covers what follows.
    endWaitingMarks();

    if (ZDrovArdoSubPage *pending = attachPendingSubPage(id, title, path)) {
        // While documents close nothing is brought forward, yet a tab in front shows its document in place of its
        // loading page, which nothing would take away afterwards.
        if (visible && !owner->isFileTurboLoad())
            showAttachedSubPage(pending);
        else if (visible && isInFront(pending))
            owner->showWidget(ZDrovArdoPage::ClientWindow);
        recordOpenedDocument(pending);
        // An announcement without a title says nothing about the numbering of new documents.
        if (!title.isEmpty())
            noteFirstNewDocument(pending);
        showFrontDocumentInClient();
        return;
    }

    // The current tab has to be read before the new one is added and activated, since by then the
    // new one may be current itself. A current tab that is no document of this kind is passed as
    // null.
    inheritLastFolder(qobject_cast<ZDrovArdoSubPage *>(currentSubPage()), id, path);
    auto *subPage = new ZDrovArdoSubPage(this, id);
    QString plainTitle;
    // The call returns the modified state and fills plainTitle as it goes, so it has to come
    // before the title is set.
    subPage->setDirty(ZDrovArdoSubPage::splitTtileInfo(title, plainTitle));
    subPage->setWindowTitle(plainTitle);
    subPage->setDocPath(path);
    subPage->setOleDoc(oleDocument);
    subPage->setChartDataSource(chartDataSource);
    subPage->setLoading(false, true);
    subPage->setVisible(ZDrovMultiControlBool::TurboLoadControl, visible);
    subPage->queryDocInfo();
    // The tab is added only once its title, path and flags are set, so that whatever reacts to the
    // addition finds them in place.
    addAnnouncedSubPage(subPage, path, visible);
    showFrontDocumentInClient();
}

ZDrovArdoSubPage *ZDrovArdoSubPages::attachPendingSubPage(qint64 id, const QString &title, const QString &path)
{
    const int documentId = documentIdOf(id, path);
    ZDrovArdoSubPage *samePath = nullptr;
    for (ZDrovArdoSubPage *document : documents()) {
        // Read before attaching, which gives the tab its window's id; the signal below depends on
        // what the tab was until then.
        const bool pending = lowHalf(document->getID()) == 0;
        // A waiting tab is known by its request, one that has its window by the full id. A
        // repeated announcement thus updates the existing tab instead of adding a second one.
        if (pending ? document->documentID() == documentId : document->getID() == id) {
            document->attachToExistSubpage(id, title, path);
            if (const ZDrovCentralArea *area = pending ? page()->centralArea() : nullptr)
                emit area->subPages()->subPageWithEmptyAttached(document);
            return document;
        }
        // A path is weaker evidence than an id, as several tabs may wait for the same file. The
        // first such tab is only remembered, and a later tab with the matching id still wins.
        // Documents without a path, such as new ones, never match this way.
        if (pending && !samePath && !path.isEmpty() && document->getDocPath() == path)
            samePath = document;
    }
    if (samePath)
        samePath->attachToExistSubpage(id, title, path);
    return samePath;
}

void ZDrovArdoSubPages::showAttachedSubPage(ZDrovArdoSubPage *subPage)
{
    ardoPage()->showWidget(ZDrovArdoPage::ClientWindow);
    const ZDrovCentralArea *area = page()->centralArea();
    // Without a central area there is no current page to compare with, so the tab is activated
    // directly.
    if (ZDrovArdoPage::isActiveAfterOpenDocument() || !area) {
        subPage->emitActivated(true);
        return;
    }

    // The user may have gone on to another page while the document was loading.
    const ZDrovPage *current = area->currentPage();
    // The start page and pages of this type do not count as another page. With one of them in
    // front, the tab only has to be activated, and not even that if it is the current one already.
    if (current && current->type() != ZDrovPage::pageStartPage && current->type() != page()->type())
        setActivePage(subPage);
    else if (area->subPages()->currentSubPage() != subPage)
        subPage->emitActivated(true);
}

// The process shows a document that it has just made or opened without being asked, and the requests to show another
// that it had not read by then still follow, over another channel than the announcement; and it may bring a document
// forward as it activates its window, one that the user has left since. Unless it is told again, it may end up showing
// a document other than that of the tab in front, and take the keys typed there.
void ZDrovArdoSubPages::showFrontDocumentInClient()
{
    ZDrovArdoPage *owner = ardoPage();
    const ZDrovCentralArea *area = owner ? owner->centralArea() : nullptr;
    ZDrovWindowContainerWidget *container = owner ? owner->clientWidget() : nullptr;
    // When another page is in front, the process is left alone: the tab in front is not one of its
    // documents.
    if (!area || !container || !owner->containedWindow() || area->currentPage() != owner)
        return;
    auto *front = qobject_cast<ZDrovArdoSubPage *>(area->subPages()->currentSubPage());
    // A tab that waits for its document, or one that takes over a window, has no document in the process to show.
    if (!front || !hasSubPage(front) || lowHalf(front->getID()) == 0
        || front->getOpenDocMode() == ZDrovArdoSubPage::AttachMode)
        return;
    container->setClientSubWindowActive(front->getID());
}

// From now on the number in a new document's title cannot be foreseen.
void ZDrovArdoSubPages::noteFirstNewDocument(const ZDrovArdoSubPage *subPage)
{
    // The tab may know that it is new from its own flag or from the mode in which it was opened; a
    // document recovered as new takes a new title too.
    const bool isNew = subPage->isNewCreate() || subPage->getOpenDocMode() == ZDrovArdoSubPage::NewDocumentMode
                       || subPage->getOpenDocMode() == ZDrovArdoSubPage::RecoverAsNewMode;
    if (!isNew || !keepsLastFolderRecords(subPage) || !ZDrovUtils::needPredictFirstAttachNewTabText()
        || !ZDrovPage::isDocumentPage(page()->type()))
        return;
    if (ZDrovClientProcessProxy *proxy = ardoPage()->getClientProcessProxy())
        proxy->updateFirstAttachedToNewTabStatus(true);
}

void ZDrovArdoSubPages::addAnnouncedSubPage(ZDrovArdoSubPage *subPage, const QString &path, bool visible)
{
    // The page's own list comes first, so that the tab already belongs to its page when the main
    // window's list takes it in.
    addSubPage(subPage);
    // Lasts to the end of the function, so the file counts as in use while the tab is inserted and
    // activated.
    const ZDocPathAccessScope access(path);
    if (const ZDrovCentralArea *area = page()->centralArea())
        area->subPages()->addSubPage(subPage, ZDrovPage::ActivateLast, area->subPages()->currentSubPage());
    if (visible) {
        ardoPage()->showWidget(ZDrovArdoPage::ClientWindow);
        subPage->emitActivated(true);
    }
    subPage->setVisibleActive(true);
    logInfo("on_processHost_subWindowAdded create new SubPage");
}

void ZDrovArdoSubPages::on_processHost_subWindowRemoved(qint64 windowWid, qint64 id)
{
    // An id of 0 names no window, and its low half looks like that of a tab still waiting, which
    // must not be removed here.
    if (id == 0 || !ardoPage() || !ardoPage()->isHostedWindow(windowWid))
        return;
    const QList<ZDrovArdoSubPage *> all = documents();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [id](const ZDrovArdoSubPage *document) { return document->getID() == id; });
    if (found == all.end())
        return;

    logInfo("on_processHost_subWindowRemoved");
    // A tab may refuse to go, and then stays in both lists.
    const bool removed = (*found)->canRemove();
    if (removed) {
        removeSubPage(*found);
        if (const ZDrovCentralArea *area = page()->centralArea())
            area->subPages()->removeSubPage(*found);
    }
    // Sent for a refusal too, with false, so that listeners can tell the two apart. A window that
    // no tab has sends nothing.
    emit subWindowRemoved(removed);
}
