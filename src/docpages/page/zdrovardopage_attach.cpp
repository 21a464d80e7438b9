#include "zdrovardopage_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/openfilerecords.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"

#include <QTimer>

#include <memory>

namespace {

constexpr char BlockAutoClose[] = "isBlockAutoCloseMainWindow";
constexpr char AttachMark[] = "DrovAttachSubPage";
constexpr char ReplayedAttachMark[] = "DrovAttachSubPage_AfterMainWindowFinish";
constexpr auto AttachReplayed = ZDrovArdoSubPage::AttachValue(2);

void closeIfUnused(ZDrovMainWindow *window)
{
    if (!window)
        return;
    const ZDrovCentralArea *area = window->centralArea();
    const ZDrovSubPage *only = area->subPages()->count() == 1 ? area->subPages()->subPageAt(0) : nullptr;
    if (area->pageCount() == 0 || (only && only->pageType() == ZDrovPage::pageStartPage))
        window->close();
}

/// A closing tab stays in its window until its close chain has run.
void closeIfUnusedAfter(const QObject *tab, ZDrovMainWindow *window)
{
    if (!tab) {
        closeIfUnused(window);
    } else if (window) {
        QObject::connect(
            tab, &QObject::destroyed, window, [window] { closeIfUnused(window); }, Qt::QueuedConnection);
    }
}

/// For one of two tabs that carry the ids of the same document: the document stays open.
void closeTabOnly(ZDrovArdoSubPage *subPage)
{
    subPage->setDocumentID(0);
    subPage->setID(0);
    subPage->close();
}

ZDrovArdoSubPage *findByWindowId(const ZDrovSubPages *list, qint64 id)
{
    for (const QPointer<ZDrovSubPage> &subPage : list->subPageList()) {
        auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
        if (document && document->getID() == id)
            return document;
    }
    return nullptr;
}

/// One document on its way from a tab of another main window to its placeholder, until the process has answered.
class DocumentMove
{
public:
    /// A \a replayed move goes into a window that was made for it, which must not outlive a failure.
    DocumentMove(ZDrovArdoPagePrivate *page, ZDrovArdoSubPage *source, ZDrovArdoSubPage *target, bool replayed = false)
        : m_page(page)
        , m_source(source)
        , m_target(target)
        , m_oldWindow(ZDrovApplication::findRelativeDrovMainWindow(source))
        , m_newWindow(replayed && page ? page->mainWindow() : nullptr)
        , m_oldStartTab(m_oldWindow ? m_oldWindow->centralArea()->startPageProxySubPage() : nullptr)
    {
        // The old window is likely to close, so its start page is not worth building meanwhile.
        if (m_oldStartTab)
            m_oldStartTab->setEnablePolish(false);
    }
    ~DocumentMove()
    {
        releaseStartTab();
        // A call is dropped without an answer when its process ends.
        if (!m_finished && drovApp) {
            QTimer::singleShot(0, drovApp, [page = m_page, source = m_source, target = m_target, window = m_newWindow] {
                fail(page, source, target, window);
            });
        }
    }
    Q_DISABLE_COPY_MOVE(DocumentMove)

    void finish(bool moved)
    {
        ZPerfStepScope perf("DrovAttachSubPageCallBack");
        m_finished = true;
        releaseStartTab();
        // A refused move leaves the document where it was: its old tab is closed only once it has moved.
        if (moved)
            complete();
        else
            fail(m_page, m_source, m_target, m_newWindow);
        perf.end();
        perfMarkEnd(ReplayedAttachMark);
        perfMarkEnd(AttachMark);
    }

private:
    void releaseStartTab()
    {
        if (m_oldStartTab)
            m_oldStartTab->setEnablePolish(true);
        m_oldStartTab.clear();
    }

    void complete()
    {
        if (m_target)
            m_target->setPendingAttach(false);
        const auto closeSource = [source = m_source, page = m_page] { on_penddingCloseSubPage(source, page); };
        if (drovApp->isDrovShelllessMode())
            QTimer::singleShot(0, drovApp, closeSource);
        else
            closeSource();

        const bool keepOldWindow = m_target && m_target->property(BlockAutoClose).toBool();
        if (keepOldWindow)
            m_target->setProperty(BlockAutoClose, false);
        else
            closeIfUnusedAfter(m_source, m_oldWindow);

        // The moved document is the one the user is looking at, whatever its old window still holds.
        if (m_page)
            m_page->activateClient();
        if (m_page && m_target) {
            m_target->activate();
            m_target->queryDocInfo();
        }
    }

    /// Undoes the move, and closes the window that was made for it once the placeholder has gone.
    static void fail(ZDrovArdoPagePrivate *page, ZDrovArdoSubPage *source, ZDrovArdoSubPage *target,
                     ZDrovMainWindow *newWindow)
    {
        const ZDrovSubPages *list = page ? page->q->subPages() : nullptr;
        if (newWindow && list && (list->count() == 0 || (list->count() == 1 && list->subPageAt(0) == target))) {
            page->failedMovePlaceholder = target;
            page->holdsOnlyFailedMove = true;
        }
        if (newWindow)
            closeIfUnusedAfter(target, newWindow);
        undo(source, target);
    }

    static void undo(ZDrovArdoSubPage *source, ZDrovArdoSubPage *target)
    {
        if (source)
            source->setAttachingOtherMainWindow(false);
        if (target) {
            target->setPendingAttach(false);
            closeTabOnlyOnceLoaded(target);
        }
    }

    /// The answer can come before the process's window has settled into the page, while the page still loads: a
    /// close then would be refused and never asked again, and the placeholder would stay in a window of its own.
    static void closeTabOnlyOnceLoaded(ZDrovArdoSubPage *placeholder)
    {
        const QPointer<ZDrovPage> page = placeholder->page();
        if (!page || !page->isLoading())
            return closeTabOnly(placeholder);
        // It names the moved document no more, whatever comes meanwhile, and shown meanwhile it opens no copy of it:
        // it stands for a window that only the process could have given it.
        placeholder->setDocumentID(0);
        placeholder->setID(0);
        placeholder->setOpenDocMode(ZDrovArdoSubPage::AttachMode);
        const auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(
            page, &ZDrovPage::loadingChanged, placeholder,
            [placeholder, page, connection](bool loading) {
                if (loading || (page && page->isLoading()))
                    return;
                QObject::disconnect(*connection);
                closeTabOnly(placeholder);
            },
            Qt::QueuedConnection);
    }

    static void on_penddingCloseSubPage(ZDrovArdoSubPage *source, const ZDrovArdoPagePrivate *page)
    {
        if (!source)
            return;
        // In shell-less mode the reply is long over, so the old window is seen to here.
        const QPointer<ZDrovMainWindow> oldWindow =
            drovApp->isDrovShelllessMode() ? ZDrovApplication::findRelativeDrovMainWindow(source) : nullptr;
        const ZDrovMainWindow *newWindow = page ? page->mainWindow() : nullptr;
        const bool standalone = newWindow && newWindow->headerbarType() == ZDrovHeaderBarBase::StandaloneHeaderBar;

        discardOpenFileRecord(source->documentID(), ZDrovPage::pageTypeToAppName(source->pageType()));
        source->setAttachingOtherMainWindow(false);
        closeTabOnly(source);
        if (!standalone)
            closeIfUnusedAfter(source, oldWindow);
    }

    const QPointer<ZDrovArdoPagePrivate> m_page;
    const QPointer<ZDrovArdoSubPage> m_source;
    const QPointer<ZDrovArdoSubPage> m_target;
    const QPointer<ZDrovMainWindow> m_oldWindow;
    const QPointer<ZDrovMainWindow> m_newWindow;
    QPointer<ZDrovProxySubPage> m_oldStartTab;
    bool m_finished = false;
};

} // namespace

void ZDrovArdoPage::attachDocument(qint64 id, const QString &titleInfo, const QString &path, bool visible,
                                   bool oleDocument, const QVariantMap &fileInfo)
{
    ZPerfScope perf("ZDrovArdoPage::attachDocument");
    ZDrovArdoSubPage *subPage = createSubPage(subPages(), id);
    subPage->setFileInfoMap(fileInfo);
    subPage->setOpenDocMode(ZDrovArdoSubPage::AttachMode);
    subPage->setVisible(ZDrovMultiControlBool::TurboLoadControl, visible);
    subPage->setVisibleActive(true);
    d->isNewCreate = false;
    subPage->setIsNewCreate(false);

    QString title;
    subPage->setDirty(ZDrovArdoSubPage::splitTtileInfo(titleInfo, title));
    subPage->setWindowTitle(title);
    subPage->setDocPath(path);
    subPage->setOleDoc(oleDocument);

    d->addSubPage(subPage, ActivateEach, centralArea() ? centralArea()->subPages()->currentSubPage() : nullptr);
    if (visible)
        subPage->activate();
}

bool ZDrovArdoPage::attachSubPage(int position, ZDrovArdoSubPage *source)
{
    d->log(QString("attachSubPage pos:%1").arg(position));
    ZDrovArdoSubPage *target = findByWindowId(subPages(), source->getID());
    perfMarkBegin(target ? ReplayedAttachMark : AttachMark);
    if (!target)
        target = d->makePlaceholder(position, source);
    source->setAttachingOtherMainWindow(true);

    // A process that crashed is started again, and the move waits for its window like any other.
    if (isClientCrashed() || !containedWindow()) {
        d->parkAttach(source, target);
        load();
        return true;
    }

    d->log(QString("attachSubPage real pos:%1").arg(position));
    const auto client = ZDrovProcessHost::getGoodCobClient(m_type);
    if (!client)
        return true;
    const auto move = std::make_shared<DocumentMove>(d.get(), source, target, d->replayingAttach);
    // A call that cannot be written fails before it returns; an answer that cannot be read fails later.
    const auto sending = std::make_shared<bool>(true);
    const auto failed = [move, sending](const QString &reason) {
        ZxLoggerLite::writeError(
            *sending ? "ZDrovArdoPage::attachSubPage" : "ZDrovWindowContainerPage::recv_moveSubWindowTo", reason);
        move->finish(false);
    };
    client->moveSubWindowTo(source->getID(), qint64(containedWindow()), source->property("_syncState").toBool(),
                            {nullptr, [move](bool moved) { move->finish(moved); }, failed, ZDrovReplyBase::Unreported});
    *sending = false;
    return false;
}

ZDrovArdoSubPage *ZDrovArdoPagePrivate::makePlaceholder(int position, ZDrovArdoSubPage *source)
{
    ZDrovArdoSubPage *placeholder = q->createSubPage(q->subPages(), 0);
    placeholder->copyProperties(source);
    placeholder->setPendingAttach(true);
    q->subPages()->addSubPage(placeholder);

    if (ZDrovUtils::isTabBar2024Enabled() && source->getTab())
        placeholder->setRelativeTabLocked(source->getTab()->isLock());
    q->centralArea()->subPages()->insertSubPage(position, placeholder);
    if (placeholder->getTab() && source->getTab())
        placeholder->getTab()->setLock(source->getTab()->isLock());

    if (source->page() && source->page()->property(BlockAutoClose).toBool())
        placeholder->setProperty(BlockAutoClose, true);
    return placeholder;
}

void ZDrovArdoPagePrivate::parkAttach(ZDrovArdoSubPage *source, ZDrovArdoSubPage *placeholder)
{
    // The window was made for this document. It is the receiver, because the page may go with its only tab.
    ZDrovMainWindow *window = mainWindow();
    const auto on_penddingAttachSubPageDestroyed = [window] { closeIfUnused(window); };
    pendingAttaches.append(
        {source, placeholder,
         connect(placeholder, &QObject::destroyed, window, on_penddingAttachSubPageDestroyed, Qt::QueuedConnection)});
}

void ZDrovArdoPagePrivate::abandonPendingAttaches()
{
    for (const PendingAttach &attach : std::exchange(pendingAttaches, {}))
        DocumentMove(this, attach.source, attach.placeholder).finish(false);
}

bool ZDrovArdoPagePrivate::holdsNoDocument() const
{
    const ZDrovSubPages *list = q->subPages();
    return holdsOnlyFailedMove
           && (list->count() == 0 || (list->count() == 1 && list->subPageAt(0) == failedMovePlaceholder.data()));
}

void ZDrovArdoPagePrivate::replayPendingAttaches()
{
    for (const PendingAttach &attach : std::exchange(pendingAttaches, {})) {
        if (!attach.placeholder) {
            if (attach.source)
                attach.source->setAttachingOtherMainWindow(false);
            continue;
        }
        disconnect(attach.placeholderDestroyed);
        if (!attach.source) {
            log("on_containedWindowAdded second null");
            attach.placeholder->setAttachValue(ZDrovArdoSubPage::AttachFailed);
            continue;
        }
        replayingAttach = true;
        q->attachSubPage(-1, attach.source);
        replayingAttach = false;
        for (ZDrovArdoSubPage *subPage : {attach.source, attach.placeholder}) {
            if (subPage)
                subPage->setAttachValue(AttachReplayed);
        }
    }
}
