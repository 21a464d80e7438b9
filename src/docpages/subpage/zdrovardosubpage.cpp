/*
 * Binds one document tab to the process that holds the document, and keeps what the tab knows of
 * it. The constructor subscribes the sub page to the process host, the cloud states and its page;
 * their signals drive it from then on. The host's signals also tell of other tabs' documents, so a
 * slot given a window id and a document id can tell its own through isOwnWindow(). An id of 0
 * means that the process has not opened the document yet, and several methods behave differently
 * until it is set. What speaks to the process about the document goes through hostingPage(), which
 * is null in that state.
 */
#include "zdrovardosubpage_p.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/page/zdrovardosubpages.h"
#include "docpages/tablook/zdrovardotabdelegate.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/zfilefilter.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "zbase/zaccessmanager.h"

#include <QFileInfo>

using namespace ArdoSubPage;

// The suffix is lowercased first, so "Notes.MD" on a pageArdo page gives "md". Without a filter,
// or with a suffix that belongs to no special case, the icon falls back to the name of the page
// type.
static QString fileIconType(ZDrovPluginWidget::WidgetType pageType, const QString &title)
{
    const QString suffix = QFileInfo(title).suffix().toLower();
    if (pageType == ZDrovPage::pageOfd && !title.isEmpty()) {
        const ZFileFilter *filter = ZFileFilter::instance();
        if (filter && filter->getAppTypeFromExt(suffix).compare("opg", Qt::CaseInsensitive) == 0)
            return QStringLiteral("opg");
    }
    if (pageType == ZDrovPage::pageArdo && (suffix == "md" || suffix == "markdown"))
        return QStringLiteral("md");
    return ZDrovPage::pageTypeToAppName(pageType);
}

// The upper 32 bits of the id are the document number: 0x0000000700000012 gives 7. An id of 0
// gives 0, and the number then has to come from setDocumentID().
ZDrovArdoSubPage::ZDrovArdoSubPage(ZDrovSubPages *list, qint64 id)
    : ZDrovSubPage(list)
    , m_id(id)
    , m_documentID(int(id >> 32))
    , m_pageType(ZDrovSubPage::pageType())
    , m_bVisibleActive(ZDrovArdoPage::isActiveAfterOpenDocument())
    , m_ctorTraceparent(QString::fromLatin1(traceExportContext()))
{
    m_opened = m_id != 0;
    connect(this, &ZDrovArdoSubPage::openFilesFinished, this, &ZDrovArdoSubPage::onOpenFilesFinishied);
    // Called by hand, because a virtual call made while the base class is being constructed cannot
    // reach onParentSubPagesChanged() of this class. It stands before the check of drovApp, so the
    // list and the page are followed even without an application.
    connectList(list);
    if (!drovApp)
        return;

    connectProcessHost();
    if (const ZDrovCloudFilesStatusMgr *states = drovApp->cloudFilesStatusMgr())
        connect(states, &ZDrovCloudFilesStatusMgr::itemDataChanged, this, &ZDrovArdoSubPage::on_cloudFileStateChanged);
    const zacctoutsdk::ZAccountSdkProxy *accounts = drovApp->getAccountSDK();
    if (accounts && !dozovov::isSupported(dozovov::FeatureV7Cloud)) {
        connect(accounts, &zacctoutsdk::ZAccountSdkProxy::currentAccountChanged, this,
                &ZDrovArdoSubPage::onAccountChanged);
    }
}

ZDrovArdoSubPage::~ZDrovArdoSubPage()
{
    closeOpenRecord();
    logInfo("~ZDrovArdoSubPage");
    stopLoading();
    GetAccessManager()->close(m_strDocPath);
}

void ZDrovArdoSubPage::connectProcessHost()
{
    using Host = ZDrovProcessHost;
    using Self = ZDrovArdoSubPage;
    const Host *host = drovApp->processHost();
    if (!host)
        return;
    // The lambda is generic because the signals differ in their signatures. With this as the
    // receiver, Qt drops the connections when the sub page is destroyed.
    const auto follow = [this, host](auto signal, auto slot) { connect(host, signal, this, slot); };

    follow(&Host::applicationDestroyed, &Self::on_processHost_applicationDestroyed);
    follow(&Host::subWindowDestroyed, &Self::on_processHost_subWindowDestroyed);
    follow(&Host::cancelSubWindowDestroyed, &Self::on_processHost_cancelSubWindowDestroyed);
    follow(&Host::subWindowActivated, &Self::on_processHost_subWindowActivated);
    follow(&Host::subWindowVisible, &Self::on_processHost_subWindowVisible);
    follow(&Host::subWindowTitleChanged, &Self::on_processHost_subWindowTitleChanged);
    follow(&Host::subWindowStateIconChanged, &Self::on_processHost_subWindowStateIconChanged);
    follow(&Host::subWindowDocAfterSave, &Self::on_processHost_subWindowDocAfterSave);
    follow(&Host::subWindowDocPathChanged, &Self::on_processHost_subWindowDocPathChanged);
    follow(&Host::notFoundDocWhenRecover, &Self::on_processHost_notFoundDocWhenRecover);
    follow(&Host::updateBackupRecoverId, &Self::on_processHost_updateBackupFileId);
    follow(&Host::docInfoChanged, &Self::on_processHost_docInfoChanged);
    follow(&Host::reloadCloudFile, &Self::onReloadCloudFile);
    follow(&Host::reloadDocument, &Self::on_processHost_reloadDocument);
    follow(&Host::subWindowInfoChanged, &Self::on_processHost_subWindowInfoChanged);
    follow(&Host::subWindowInOfficialViewChanged, &Self::On_ProcessHost_subWindowInOfficialViewChanged);
    follow(&Host::subWindowInOfficialModeViewChanged, &Self::On_ProcessHost_subWindowInOfficialModeViewChanged);
    follow(&Host::notifySubWindowRemovable, &Self::on_processHost_subWindowRemovable);
    follow(&Host::notifyCoopCancelOpenFile, &Self::on_processHost_coopCancelOpenFile);
    follow(&Host::notifyCoopUpdateLoadingProcess, &Self::on_processHost_coopUpdateLoadingProcess);
    follow(&Host::notifyDocCoopStatusChanged, &Self::on_processHost_docCoopStatusChanged);
    follow(&Host::notifyDrovTabColor, &Self::on_processHost_tabColor);
    follow(&Host::notifyDrovTabFontBold, &Self::on_processHost_tabFontBold);
    follow(&Host::notifyDocTurboEnabled, &Self::on_processHost_notifyDocTurboEnabled);
}

// A null list is allowed, since qobject_cast then gives null. The page is not taken from the list
// but from ardoPage(), so page() must already answer for the new list when this runs.
void ZDrovArdoSubPage::connectList(ZDrovSubPages *list)
{
    using Self = ZDrovArdoSubPage;
    if (const auto *documents = qobject_cast<ZDrovArdoSubPages *>(list))
        connect(documents, &ZDrovArdoSubPages::subWindowRemoved, this, &Self::onSubWindowRemoved);

    const ZDrovArdoPage *page = ardoPage();
    if (!page)
        return;
    connect(page, &ZDrovArdoPage::containedWindowAdded, this, &Self::on_page_containedWindowAdded);
    connect(page, &ZDrovArdoPage::containedWindowSetParentCompleted, this,
            &Self::on_page_containedWindowSetParentCompleted);
    connect(page, &ZDrovArdoPage::signalLoadFile, this, &Self::onLoadFile);
    connect(page, &ZDrovArdoPage::signalLoadingFile, this, &Self::onLoadingFile);
}

void ZDrovArdoSubPage::onParentSubPagesChanged(ZDrovSubPages *oldList, ZDrovSubPages *newList)
{
    // Cuts the connections from the old list and its page to this sub page, wherever they were
    // made. Otherwise a tab that moves away and back would be connected twice and run its slots
    // twice for one signal. Those to the process host have another sender and stay.
    if (oldList) {
        oldList->disconnect(this);
        if (oldList->page())
            oldList->page()->disconnect(this);
    }
    connectList(newList);
}

void ZDrovArdoSubPage::copyProperties(const ZDrovArdoSubPage *other)
{
    // The members are assigned directly, because the setters do more: setDocPath() would look up
    // the cloud state again, setCoopMode() would rebuild the title and setDirty() would emit.
    m_windowTitle = other->m_windowTitle;
    m_id = other->m_id;
    m_visibility = other->m_visibility;
    m_documentID = other->m_documentID;
    m_strDocPath = other->m_strDocPath;
    m_cloudFileInfo = other->m_cloudFileInfo;
    m_bDirty = other->m_bDirty;
    m_openDocMode = other->m_openDocMode;
    m_recoverFileId = other->m_recoverFileId;
    m_bCrashed = other->m_bCrashed;
    m_bUnsavedChangesLost = other->m_bUnsavedChangesLost;
    m_bEncrypted = other->m_bEncrypted;
    m_encryptType = other->m_encryptType;
    m_bSecurityDoc = other->m_bSecurityDoc;
    m_bSecControlDoc = other->m_bSecControlDoc;
    m_secControlType = other->m_secControlType;
    setWorkAreaItemId(other->getWorkAreaItemId());
    m_bBackupFile = other->m_bBackupFile;
    m_bAuthenticated = other->m_bAuthenticated;
    m_coopMode = other->m_coopMode;
    // Holds back this object's signals until the function returns, for the sake of the setters
    // that follow.
    const QSignalBlocker quiet(this);
    setAutoSaveStatus(other->autoSaveStatus());
    setRelativeTabLocked(other->isRelativeTabLocked());
}

ZDrovArdoPage *ZDrovArdoSubPage::ardoPage() const
{
    return qobject_cast<ZDrovArdoPage *>(page());
}

ZDrovArdoPage *ZDrovArdoSubPage::hostingPage() const
{
    ZDrovArdoPage *page = ardoPage();
    return page && page->containedWindow() && m_id != 0 ? page : nullptr;
}

bool ZDrovArdoSubPage::isOwnWindow(qint64 windowId, qint64 id) const
{
    // A tab whose document the process has not announced yet has the id 0, which names no document.
    if (id == 0 || id != m_id)
        return false;
    // A matching id is not enough: the page must also host that top-level window at this moment.
    const ZDrovArdoPage *page = ardoPage();
    return page && page->isHostedWindow(windowId);
}

ZDrovTabDelegate *ZDrovArdoSubPage::createTabDelegate(QWidget *parent)
{
    if (!ardoPage())
        return nullptr;
    auto *delegate = new ZDrovArdoTabDelegate(parent, this, parent);
    // The icon follows from the title as it is when the delegate is made.
    delegate->setDefaultIcon(ZDrawHelper::loadFileIconByType(fileIconType(pageType(), windowTitle()), false, true));
    return delegate;
}

void ZDrovArdoSubPage::setDocPath(const QString &path, bool updateCloudInfo)
{
    // Must be compared before the assignment below, or the paths would always be the same.
    const bool samePath = os::isSamePath(path, m_strDocPath);
    m_strDocPath = path;
    if (updateCloudInfo && drovApp && drovApp->cloudFilesStatusMgr()) {
        // The window of a downloaded document comes before any state of it: it keeps what its open knew.
        const TextMap state = drovApp->cloudFilesStatusMgr()->getItemData(os::pathKey(path));
        // An empty state is ignored only while the path stays the same. With a new path it is
        // taken over, so that the old document's cloud data does not stick to the new one.
        if (!state.isEmpty() || !samePath)
            setCloudFileInfo(state);
    }
    // Whether the document is a backup is decided only before it has a window. If it was opened
    // from backup B and the process later reports path D, m_strDocPath becomes D while
    // m_recoverFileId remains B.
    if (m_id == 0)
        m_bBackupFile = ZBackupCenterHelper::decodeBackupFileName(path, m_backupFileInfo);
    // An open backup comes back from the backup, whatever the process calls the document.
    if (m_id == 0 || !m_bBackupFile)
        m_recoverFileId = path;
}

void ZDrovArdoSubPage::setCloudFileInfo(const TextMap &info)
{
    // Saved before the map is replaced, and put back at the end even over a different id: with "A"
    // known and "B" in the new info, "A" stays.
    const QString driveId = m_cloudFileInfo.value("driveId");
    m_cloudFileInfo = info;
    // Readers spell the key both ways.
    if (!m_cloudFileInfo.contains("historyid")) {
        // An info with neither spelling leaves here with both keys and empty values, so test the
        // value and not contains().
        const QString historyId = m_cloudFileInfo.value("historyId");
        m_cloudFileInfo["historyId"] = historyId;
        m_cloudFileInfo["historyid"] = historyId;
    }
    if (!driveId.isEmpty())
        m_cloudFileInfo["driveId"] = driveId;
}

void ZDrovArdoSubPage::setDownloadedFilePath(const QString &path)
{
    // setDownloadInfo() has to come first. An empty map stands for a document that is not
    // downloaded, and writing the key would make it look like one that is.
    if (!m_downloadInfo.isEmpty())
        m_downloadInfo["fullpath"] = path;
}

void ZDrovArdoSubPage::setOpenDocMode(OpenDocMode mode)
{
    m_openDocMode = mode;
    // Set without setCoopMode(), so the title is not rebuilt. A cooperation mode set before this
    // call is lost.
    if (mode == OpenCloudMode)
        m_coopMode = NoCooperation;
}

void ZDrovArdoSubPage::setCoopMode(CooperationMode mode)
{
    m_coopMode = mode;
    updateWindowTitle();
}

void ZDrovArdoSubPage::setDirty(bool dirty)
{
    // The new value is stored before the signal goes out, so a slot that calls isDirty() already
    // sees it. Setting the same value again emits nothing.
    if (std::exchange(m_bDirty, dirty) != dirty)
        emit dirtyChanged();
}

void ZDrovArdoSubPage::runApp(const QString &appId, const QString &source)
{
    const ZAppMgr *apps = drovApp ? drovApp->getAppMgr() : nullptr;
    if (!apps)
        return;
    ZAppRunner *runner = apps->getAppRunner();
    if (!runner || m_strDocPath.isEmpty() || appId.isEmpty()) {
        ZxLoggerLite::writeInfo("ZDrovSubPage",
                                QStringLiteral("runApp Error: appId=%1, filePath=%2, isAppRunnerValid=%3")
                                    .arg(appId, m_strDocPath, QString::number(runner != nullptr)));
        return;
    }
    // Shared ownership lets the runner keep the context after this method has returned.
    const auto context = std::make_shared<ZAppContext>();
    context->appId = appId;
    context->mainWindow = ZDrovApplication::findRelativeDrovMainWindow(this);
    context->switches["file"] = m_strDocPath;
    context->source = source;
    runner->runApp(appId, context, this);
}

bool ZDrovArdoSubPage::sendGetZdcMessage(const QString &message)
{
    // Besides the window, this ensures that m_id is not 0, so the message names an open document.
    if (!hostingPage()) {
        ZxLoggerLite::writeWarning("ZDrovArdoSubPage::sendGetZdcMessage", "page is empty");
        return false;
    }
    return clientFor(pageType())->sendGetZdcMessage(m_id, message, {this});
}
