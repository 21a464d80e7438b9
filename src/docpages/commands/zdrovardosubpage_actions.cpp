// What the entries of a document's tab menu do.

#include "docpages/subpage/zdrovardosubpage.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "cloud/files/zdrovcopylinkmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/account/cloudfolders.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QFileInfo>

namespace {

void reportClick(const QString &button, ZDrovSubPage *subPage)
{
    using Header = ZDrovStandaloneWindowHeaderbar;
    Header::postCollectPopupButtonClick(Header::makePostCollectInfo(button, subPage));
}

} // namespace

QString ZDrovArdoSubPage::effectivePath() const
{
    return m_bBackupFile ? m_recoverFileId : m_strDocPath;
}

void ZDrovArdoSubPage::on_action_activeTabPage()
{
    activate();
}

void ZDrovArdoSubPage::on_action_docSave()
{
    activate();
    runWhenLoaded([this] { docSave(); });
}

void ZDrovArdoSubPage::on_action_docSaveAs()
{
    activate();
    runWhenLoaded([this] {
        if (pageType() != ZDrovPage::pageOfd)
            docSaveAs();
        else if (const ZDrovArdoPage *page = ardoPage())
            drovApp->on_processHost_showSaveAsDialog(qint64(page->containedWindow()), m_id);
    });
}

void ZDrovArdoSubPage::on_action_docSaveToCloud()
{
    activate();
    runWhenLoaded([this] { docUploadToCloud(); });
}

void ZDrovArdoSubPage::on_action_docProperties()
{
    activate();
    runWhenLoaded([this] { docShowProperty(); });
}

// A tab that waits in the background until it is first shown has no document in the process yet; the activation that
// comes before a command starts its load, and the command follows once the document has arrived. A newer command takes
// the place of one that still waits. A load that ends without the document, on the page that says that the file was
// not found or with the end of the process, drops it: nothing would run it, and the page says why.
void ZDrovArdoSubPage::runWhenLoaded(const std::function<void()> &command)
{
    if (m_id != 0 || (!m_bActivating && !m_bLoading))
        return command();
    m_afterLoad = command;
    connect(this, &ZDrovArdoSubPage::openFilesFinished, this, &ZDrovArdoSubPage::runAfterLoad, Qt::UniqueConnection);
    connect(this, &ZDrovArdoSubPage::recoverDocumentFinished, this, &ZDrovArdoSubPage::runAfterLoad,
            Qt::UniqueConnection);
}

void ZDrovArdoSubPage::runAfterLoad()
{
    if (!m_afterLoad)
        return;
    if (m_id != 0)
        return std::exchange(m_afterLoad, nullptr)();
    // A load that has begun again, as for a recovered cloud document that is fetched anew, may still bring it.
    if (!m_bActivating && !m_bLoading)
        dropCommandAfterLoad();
}

void ZDrovArdoSubPage::dropCommandAfterLoad()
{
    if (!std::exchange(m_afterLoad, nullptr))
        return;
    ZxLoggerLite::writeInfo(QStringLiteral("ZDrovArdoSubPage"),
                            QStringLiteral("the command that waited for the document is dropped: its load has ended "
                                           "without it"));
}

void ZDrovArdoSubPage::on_action_docRename2021()
{
    activate();
    if (ZDrovTab *tab = getTab())
        tab->showTip(QString(), false, true);
}

void ZDrovArdoSubPage::on_action_docSendFile()
{
    activate();
    docShareLink("TabSendFile");
}

void ZDrovArdoSubPage::on_action_docSendDevice()
{
    activate();
    docShareLink("TabSendDevice");
}

void ZDrovArdoSubPage::on_action_docViewAndEdit()
{
    activate();
    docShareLink("TabShareViewEdit");
}

void ZDrovArdoSubPage::on_action_docShare()
{
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (window && window->tabBar() && window->tabBar()->currentTab() != getTab())
        activate();
    if (window && m_bBackupFile && pageType() == ZDrovPage::pageMarrel)
        window->shareFileExportPdf(m_recoverFileId);
    else
        docShareLink("TabRClickMenu");
}

void ZDrovArdoSubPage::on_action_copyLink()
{
    activate();
    if (!currentCloudService())
        return;
    ZDrovCopyLinkMgr *links = ZDrovCopyLinkMgr::instance();
    if (_isCloudFileByCloudInfo())
        links->copyCloudFileLink(this, m_cloudFileInfo.value("fileId"), m_cloudFileInfo.value("groupId"), m_strDocPath);
    else
        links->copyLocalFileLink(this, m_strDocPath);
}

void ZDrovArdoSubPage::on_action_history_version()
{
    if (ZDrovCloudSvrProxy *cloud = currentCloudService()) {
        cloud->showHistoryVersion(m_cloudFileInfo.value("fileId"), m_cloudFileInfo.value("groupId"),
                                  QFileInfo(m_strDocPath).fileName(), "cloud_file_right_menu", 0, m_strDocPath);
    }
}

void ZDrovArdoSubPage::on_action_local_file_history_version()
{
    activate();
    if (ZDrovCloudFilesMgr *cloudFiles = drovApp->cloudFilesMgr()) {
        cloudFiles->collaborationNotify({{"action", "showLocalFileHistory"},
                                         {"fileid", m_strDocPath},
                                         {"pageType", int(pageType())},
                                         {"entrance", "workspace_rightmenu"}});
    }
}

void ZDrovArdoSubPage::on_action_docOpenLocation()
{
    reportClick("openFolder_new", this);
    if (zrt::zcmc::boolValue("CloudServer", "isOstrelPlatform")) {
        dozovov::openFilePath(effectivePath(), true);
        return;
    }
    const QString path = getCurDocPath();
    if (!dozovov::checkIsCloudFile(path) || isHistoryVersion()) {
        zrt::zsafe::exploreTo(path, true);
        return;
    }

    ardo::lumo::GetCloudFileInfoArg query;
    query.groudId = m_cloudFileInfo.value("groupId").toStdString();
    query.fileId = m_cloudFileInfo.value("fileId").toStdString();
    query.cacheOnly = true;
    query.extraParam = {{"driveId", m_cloudFileInfo.value("driveId").toStdString()}};
    ZDrovCloudSvrProxy *cloud = currentCloudService();
    if (cloud && !query.groudId.empty() && !query.fileId.empty())
        cloud->asynCallEx("getCloudFileInfo", QVariant::fromValue(query), this, "onGetCloudFileInfo");
}

void ZDrovArdoSubPage::on_action_docOpenCloudDiskLocation()
{
    reportClick("openyunpan", this);
    if (dozovov::checkIsCloudFile(getCurDocPath()) && !isHistoryVersion())
        openVirtualCloudDisk();
    else
        ZxLoggerLite::writeInfo("ZDrovArdoSubPage", "on_action_docOpenCloudDiskLocation: not cloud file");
}

void ZDrovArdoSubPage::openVirtualCloudDisk()
{
    if (ZDrovCloudSvrProxy *cloud = currentCloudService()) {
        cloud->openVirtualCloudDisk(currentCloudLogin().userID, m_cloudFileInfo.value("fileId"), effectivePath(),
                                    "ZDrovTabContextMenu", false);
    } else {
        zrt::zsafe::exploreTo(effectivePath(), true);
    }
}

void ZDrovArdoSubPage::checkSharePanelExportAction(const QString &from)
{
    ZAppMgr *apps = drovApp ? drovApp->getAppMgr() : nullptr;
    if (!apps || !from.contains("sharepanel"))
        return;

    static const TextMap exportApps{{"export_img", "zexportimage"}, {"export_pdf", "zexportpdf"}};
    const auto runExport = [this, appId = exportApps.value(from.section('_', 1))] { runApp(appId, "share_panel"); };
    if (apps->isInited() && apps->isLoaded()) {
        runExport();
        return;
    }
    // Connected first, in case the apps are there before init() returns.
    const bool connected = connect(apps, &ZAppMgr::loadFinished, this, runExport);
    apps->init();
    ZxLoggerLite::writeInfo("ZDrovSubPage",
                            QString("checkSharePanelExportAction ZAppMgr::loadFinished connect: %1").arg(connected));
}

void ZDrovArdoSubPage::closeExportPDFPage()
{
    if (m_fileInfoMap.value("isNewPage").toBool())
        emit closeExportPdfPage(m_fileInfoMap.value("from").toString());
}
