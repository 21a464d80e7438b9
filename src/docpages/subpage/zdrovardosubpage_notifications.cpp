/*
 * Applies what the document process and the cloud report about a document to its tab. Reports
 * reach the tabs unsorted, so the handlers first compare the window and sub-window ids, the
 * document id or the path with the tab's own and ignore the rest. What passes updates the shared
 * state, such as m_id, m_strDocPath, m_openDocMode and the cloud info, which loading, saving and
 * closing rely on. Handlers that change a path or a state read the old value first, because the
 * later steps depend on the difference.
 */
#include "zdrovardosubpage_p.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "cloud/files/zdrovcloudfilestatus.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/tablook/tablookswitches.h"
#include "dozovov/core/fileutils.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/accessibilitybus.h"
#include "os/paths.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

#include <QFileInfo>

using namespace ArdoSubPage;

namespace {

/// The vote of the document process on whether the tab shows.
constexpr auto ClientControl = ZDrovMultiControlBool::TurboLoadControl;

/// The current page of the page's main window, if it is of the same type.
ZDrovPage *frontPageOfType(const ZDrovPage *page)
{
    // Null both when there is no central area and when the page in front has another type, so
    // callers need just one test.
    ZDrovPage *current = page->centralArea() ? page->centralArea()->currentPage() : nullptr;
    return current && current->type() == page->type() ? current : nullptr;
}

} // namespace

void ZDrovArdoSubPage::on_processHost_subWindowActivated(qint64 windowId, qint64 id)
{
    if (!isOwnWindow(windowId, id))
        return;
    // Comes before the visibility test, so the work areas hear of the activation even if the
    // process keeps the tab hidden.
    if (ZDrovWorkAreaManagerProxy *workAreas = ZDrovWorkAreaManagerProxy::instance())
        workAreas->notifySubPageAboutActive(this);
    if (!isVisible(ClientControl))
        return;

    ZDrovArdoPage *page = ardoPage();
    ZDrovPage *front = frontPageOfType(page);
    // With a page of this type in front, only the document within it changes. Otherwise the page's
    // own window is shown and the tab becomes its active one, without asking for activation unless
    // the document is closing with unsaved changes.
    if (front && isVisible()) {
        if (auto *documents = qobject_cast<ZDrovArdoPage *>(front))
            documents->updateFileLastRecord(this, false, false, false);
        page->setClientSubWindowActive(m_id);
        emitActivated(false);
    } else {
        page->showWidget(ZDrovArdoPage::ClientWindow);
        m_ownerList->setActivePage(this);
        // The user is about to be asked whether to keep this document's changes, and has to see which one it is.
        const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
        const bool closing = closeHandler() || (window && window->isClosing());
        if (closing && m_bDirty && isVisible() && needActive())
            emitActivated(true);
    }
    // The open is over. executeLoad() refuses a tab without this flag, so a late call cannot ask
    // for the document again. A tab hidden by the process returned earlier and keeps the flag.
    m_bActivating = false;
}

void ZDrovArdoSubPage::on_processHost_subWindowVisible(qint64 windowId, qint64 id, bool visible)
{
    // Folds two tests into one: the window is null for a report about another document as well as
    // for a tab outside a main window.
    const ZDrovMainWindow *window =
        isOwnWindow(windowId, id) ? ZDrovApplication::findRelativeDrovMainWindow(this) : nullptr;
    if (!window)
        return;
    setVisible(ClientControl, visible);

    if (!visible) {
        ZDrovTabBar *tabBar = window->tabBar();
        // The first test matters when there is no current tab: if this document had no tab either,
        // two null pointers would compare equal and a neighbour would be activated for nothing.
        if (tabBar && tabBar->currentTab() && tabBar->currentTab() == getTab())
            tabBar->activateNeighbourTab();
    } else if (m_bVisibleActive || frontPageOfType(page())) {
        ardoPage()->setClientSubWindowActive(m_id);
        emitActivated(true);
    }
    handlePageIdxInfo();
}

void ZDrovArdoSubPage::on_processHost_subWindowTitleChanged(qint64 windowId, qint64 id, const QString &title)
{
    if (isOwnWindow(windowId, id))
        applyReportedTitle(title);
}

void ZDrovArdoSubPage::on_processHost_subWindowInfoChanged(qint64 windowId, qint64 id, qint64 newId,
                                                           const QString &title, const QString &)
{
    if (!isOwnWindow(windowId, id))
        return;
    // Ownership is checked with the old id, and only then is the new one stored. Going from 0 to
    // 7, say, marks the document as open: from then on executeLoad() refuses to load it and
    // unopenedStatus() returns no text.
    m_id = newId;
    applyReportedTitle(title);
}

void ZDrovArdoSubPage::on_processHost_subWindowStateIconChanged(qint64 windowId, qint64 id, const QString &icon)
{
    // std::exchange stores the new icon and returns the old one, so the signal goes out only if
    // they differ. The ownership test must stay first, or another document's icon would be stored.
    if (isOwnWindow(windowId, id) && std::exchange(m_windowStateIcon, icon) != icon)
        emit stateIconChanged();
}

void ZDrovArdoSubPage::on_processHost_subWindowDocAfterSave(qint64 windowId, qint64 id, const QString &path,
                                                            qint64 cloudVersion)
{
    if (!isOwnWindow(windowId, id))
        return;
    // The document now has a file. Left in a creating mode, a later load would go through
    // newDocument() and make a new one instead of opening what was saved.
    if (m_openDocMode == NewDocumentMode || m_openDocMode == RecoverAsNewMode)
        m_openDocMode = OpenDocumentMode;
    // The flag follows the name: if the saved path doesn't decode as a backup name, the document
    // stops being a backup.
    if (m_bBackupFile)
        m_bBackupFile = ZBackupCenterHelper::decodeBackupFileName(path, m_backupFileInfo);
    setIsNewCreate(false);

    // Must be copied before setDocPath(), since the steps below compare the two paths and clean up
    // under the old one.
    const QString oldPath = m_strDocPath;
    // Only the first save of a document without a path sets the title here, and only if the file
    // really exists.
    if (const QFileInfo file(path); oldPath.isEmpty() && file.isFile())
        setWindowTitle(file.fileName());
    setDocPath(path);
    queryDocInfo();

    // True after a save under another name. Going from a.ofd to b.ofd, for instance, clears the
    // reading mode tag of a.ofd if reading mode is enabled, drops the history id of a history
    // version and ends cooperation, whereas saving a.ofd again only updates the dirty list.
    const bool changed = !os::isSamePath(oldPath, path);
    if (changed && isCloudDocReadingModeEnabled()) {
        setCloudFileOnReadingMode(false);
        clearCloudFileReadingModeTag(oldPath);
    }
    if (changed && isHistoryVersionFile())
        m_fileInfoMap.remove("historyid");
    ZDrovCloudFilesStatusMgr *states = drovApp->cloudFilesStatusMgr();
    if (states && pageType() == ZDrovPage::pageOfd) {
        // The entry of the old path goes before the save is handled, so the document isn't listed
        // under both.
        if (changed)
            states->removeItem(oldPath);
        states->handleFileSaveEvent(path, cloudVersion);
    }

    // Emitted before the cooperation mode is reset, so directly connected receivers still see the
    // mode in which the document was saved.
    emit afterSave(changed, oldPath);
    if (changed)
        m_coopMode = NoCooperation;
    else if (ZDrovBackupManager *backups = drovApp->getBackupMgr())
        backups->updateDirtyList(path, false);
}

void ZDrovArdoSubPage::on_processHost_subWindowDocPathChanged(qint64 windowId, qint64 id, const QString &path)
{
    if (!isOwnWindow(windowId, id))
        return;
    const QString oldPath = m_strDocPath;
    setDocPath(path);
    // The key stays and only its value is emptied. The contains() test is needed because
    // operator[] would otherwise insert the key.
    if (m_fileInfoMap.contains("file_turbo"))
        m_fileInfoMap["file_turbo"].clear();
    if (ZDrovCloudFilesStatusMgr *states = drovApp->cloudFilesStatusMgr()) {
        // The old path is removed in any case, but the new one is added only if it is a cloud
        // file: moving from a cloud folder to a local one leaves no entry.
        states->removeItem(oldPath);
        if (dozovov::checkIsCloudFile(path))
            states->addItem(path);
    }
    clearCloudFileReadingModeTag(oldPath);
    emit sigDocPathChanged();
}

void ZDrovArdoSubPage::on_processHost_docInfoChanged(qint64 windowId, qint64 id, const TextMap &info)
{
    if (isOwnWindow(windowId, id))
        onQueryDocInfoReply(info);
}

void ZDrovArdoSubPage::on_processHost_updateBackupFileId(qint64 windowId, qint64 id, const QString &fileId,
                                                         bool isBackup)
{
    if (!isOwnWindow(windowId, id))
        return;
    m_recoverFileId = fileId;
    m_bBackupFile = isBackup;
    // The id has two meanings. For a backup it is a backup name to decode, and the document path
    // stays as it is; otherwise it is the document's path itself.
    if (isBackup)
        ZBackupCenterHelper::decodeBackupFileName(fileId, m_backupFileInfo);
    else
        setDocPath(fileId);
    emit docInfoUpdated({});
}

// A window number above 2147483647 arrives as a negative int. The cast to quint32 restores it, so
// -1 becomes 4294967295 instead of being widened as a negative number.
void ZDrovArdoSubPage::on_processHost_subWindowRemovable(int windowId, int documentId, bool removable)
{
    // This call carries the window in 32 bits.
    if (documentId == m_documentID && ardoPage() && ardoPage()->isHostedWindow(quint32(windowId)))
        setCanRemove(removable);
}

void ZDrovArdoSubPage::on_processHost_coopCancelOpenFile(int documentId)
{
    if (documentId != m_documentID)
        return;
    // Loading ends before the close, so close() doesn't meet a tab that is still marked as
    // loading.
    setLoading(false);
    close();
}

void ZDrovArdoSubPage::on_processHost_coopUpdateLoadingProcess(int documentId)
{
    if (documentId == m_documentID && ardoPage())
        ardoPage()->updateLoadingProcess(documentId);
}

void ZDrovArdoSubPage::on_processHost_docCoopStatusChanged(int documentId, bool cooperating)
{
    if (documentId == m_documentID)
        setCoopMode(cooperating ? InCooperation : NoCooperation);
}

void ZDrovArdoSubPage::on_cloudFileStateChanged(const QString &path, const TextMap &info)
{
    if (!os::isSamePath(path, m_strDocPath))
        return;
    const auto failed = [](const TextMap &state) {
        return state.value("fileState").toInt() == ZDrovCloudFileStatus::UploadFailed;
    };
    // Has to be read before setCloudFileInfo() replaces the map, or each failure would look like
    // an old one. Two failed reports in a row are announced once; failed, uploaded and failed
    // again are announced twice.
    const bool failedBefore = failed(m_cloudFileInfo);
    setCloudFileInfo(info);
    emit sigCloudFileStateChanged(info);
    // The tab only turns red, long after the save, and the keys are elsewhere: a screen reader hears the failure and
    // its reason as it comes, as the tab's pane would show them.
    if (failed(info) && !failedBefore) {
        const QString reason = info.value("errorMessage");
        QString said = tr("%1: Upload failed.").arg(QFileInfo(m_strDocPath).fileName());
        if (!reason.isEmpty())
            said += ' ' + reason;
        // The cast gives both branches a common type. Without a tab the announcement is made for
        // this object instead.
        os::announce(getTab() ? static_cast<QObject *>(getTab()) : this, said);
    }
}

// Null if the document is outside a main window, the window has no tab bar or the bar has no tab
// for it, so callers must test the result.
ZDrovTab *ZDrovArdoSubPage::tabInMainWindow()
{
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    return window && window->tabBar() ? window->tabBar()->findTab(this) : nullptr;
}

void ZDrovArdoSubPage::on_processHost_tabColor(qint64 windowId, qint64 id, int color)
{
    ZDrovTab *tab = isOwnWindow(windowId, id) ? tabInMainWindow() : nullptr;
    if (!tab)
        return;
    tab->setForceDrawBackground();
    // Works on a copy that is set back below, so the other palette colours survive. A value of
    // 0x00C8FF, for example, gives red 255, green 200 and blue 0.
    QPalette palette = tab->palette();
    // The process sends red in the lowest byte.
    palette.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    tab->setPalette(palette);
}

void ZDrovArdoSubPage::on_processHost_tabFontBold(qint64 windowId, qint64 id, bool bold)
{
    ZDrovTab *tab = isOwnWindow(windowId, id) ? tabInMainWindow() : nullptr;
    if (!tab)
        return;
    QFont font = tab->font();
    font.setBold(bold);
    tab->setFont(font);
}

void ZDrovArdoSubPage::On_ProcessHost_subWindowInOfficialViewChanged(qint64 windowId, qint64 id, int viewType)
{
    if (isOwnWindow(windowId, id) && getTab())
        getTab()->setDocViewType(viewType);
}

void ZDrovArdoSubPage::On_ProcessHost_subWindowInOfficialModeViewChanged(qint64 windowId, qint64 id, int viewType)
{
    // Both reports carry a view type for the same tab and are treated alike, so the ownership and
    // tab tests live in one place.
    On_ProcessHost_subWindowInOfficialViewChanged(windowId, id, viewType);
}
