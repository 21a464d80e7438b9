/*
 * Covers the time before a tab's document is there: the loading flag, the loading widget and the
 * texts that describe progress or failure. load() calls showLoadingWidget(), which may first
 * switch a hopeless recovery to a download and then packs the tab's paths, ids and open mode into
 * arguments for the page. The open mode decides which fetch data goes along, so it has to be
 * settled before the arguments are built. Once on_this_load() has started the open,
 * notifyRecordFinishLoading() reports it to the loading tips proxy.
 */
#include "zdrovardosubpage_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/tablook/tablookswitches.h"
#include "dozovov/core/callbyname.h"
#include "loadingpage/loading/zdrovloadingtipsproxy.h"

#include <QFileInfo>

using namespace ArdoSubPage;

void ZDrovArdoSubPage::setLoading(bool loading, bool stopPageLoading)
{
    // A repeated value does nothing, so stopping the page and releasing a waiting close happen
    // only on a real change.
    if (m_bLoading == loading)
        return;
    logInfo(QStringLiteral("setLoading %1").arg(int(loading)));
    // Stored before the calls below, so that code they reach sees the new state and a nested call
    // with the same value returns at once.
    m_bLoading = loading;
    if (!loading && stopPageLoading)
        stopLoading();
    if (!isLoadingStopClose())
        releaseWaitingClose();
}

void ZDrovArdoSubPage::stopLoading()
{
    // The id limits the stop to this tab's request, as other tabs can share the page.
    if (ZDrovArdoPage *page = ardoPage())
        page->stopLoading(m_documentID);
}

// Every document shows its loading page until its window comes, a further new document of a page too: the window
// of the document before it would otherwise stand in its tab and take what is typed there.
void ZDrovArdoSubPage::showLoadingWidget(bool needInit)
{
    ZDrovArdoPage *page = ardoPage();
    // Leaves before the open mode or the cloud info is touched, so a tab that shows no loading
    // widget keeps its state.
    if (!page || m_bHideOpenDocument || isIndividualWindowTransferring())
        return;

    // Has to run before the arguments are built, because they carry the open mode that this call
    // may change.
    downloadIfRecoveryIsGone(page);
    // This stays in the cloud info after the call. It reaches the page only in the two cloud
    // modes, where addCloudLoadingArgs() copies "from".
    if (m_dragNewMainWindow)
        m_cloudFileInfo["from"] = "dragNewMainWindow";
    QVariantMap args = {{"needInit", needInit}};
    makeShowLoadingArgs(args);
    const bool embedded = page->type() == ZDrovPage::embedDrovPage;
    page->showWidget(embedded ? ZDrovArdoPage::EmbeddedLoadingWidget : ZDrovArdoPage::LoadingWidget, args);
}

// A recovery needs the local file. If that is missing but the document can be fetched, the tab
// changes to an ordinary cloud open or download; if it can't be fetched, the recovery mode stays.
void ZDrovArdoSubPage::downloadIfRecoveryIsGone(const ZDrovArdoPage *page)
{
    if (m_openDocMode != RecoverDocumentMode || page->type() == ZDrovPage::embedDrovPage)
        return;
    const QString fileId = m_cloudFileInfo.value("fileId");
    // An id of "-1" counts as no id, just like an empty one.
    const bool cloud = !fileId.isEmpty() && fileId != "-1";
    const auto knows = [this](const char *key) { return !m_downloadInfo.value(key).toString().isEmpty(); };
    // All three values are required, since the loading page is given all of them to fetch the
    // file.
    const bool download = knows("url") && knows("downloadFileName") && knows("downloadKey");
    if ((!cloud && !download) || QFileInfo::exists(m_strDocPath))
        return;

    if (cloud)
        setOpenDocMode(OpenCloudMode);
    // Set second on purpose of order: a tab that has both a cloud id and complete download data
    // ends up in DownloadMode.
    if (download)
        setOpenDocMode(DownloadMode);
    // The tab must look like a fresh open. executeLoad() refuses one that is crashed or not
    // activating, and on_this_load() could put a crashed shared document back into
    // RecoverDocumentMode.
    m_bActivating = true;
    m_bCrashed = false;
    m_bUnsavedChangesLost = false;
    logInfo(QStringLiteral("recover and download, fileName:%1, openDocMode:%2")
                .arg(windowTitle(), QString::number(m_openDocMode)));
}

void ZDrovArdoSubPage::makeShowLoadingArgs(QVariantMap &args)
{
    args["filepath"] = m_strDocPath;
    args["filename"] = windowTitle();
    args["loadingtips"] = getLoadingTips();
    args["filemode"] = int(m_openDocMode);
    // The page's loading signals come back with this id, and onLoadFile() compares it with the
    // tab's own to recognise its request.
    args["drovaneDocId"] = QByteArray::number(m_documentID);
    args["pageType"] = int(m_pageType);

    // A tab that waits for its document to move in from another window has nothing to fetch: its process holds the
    // document, and a cloud file fetched again would replace the copy under it.
    if (m_bPendingAttach) {
        args["filemode"] = int(AttachMode);
        return;
    }
    if (m_openDocMode == OpenCloudMode || m_openDocMode == NewCloudMode) {
        addCloudLoadingArgs(args);
    } else if (m_openDocMode == DownloadMode) {
        // The loading page fetches the file by these three.
        const QString url = m_downloadInfo.value("url").toString();
        args["url"] = url.isEmpty() ? m_strDocPath : url;
        args["downloadKey"] = m_downloadInfo.value("downloadKey").toString();
        args["fileName"] = m_downloadInfo.value("downloadFileName").toString();
        // Replaces the document path set at the top with the one from the download data.
        args["filepath"] = m_downloadInfo.value("filepath").toString();
        args["downloadfile"] = true;
    }
}

void ZDrovArdoSubPage::addCloudLoadingArgs(QVariantMap &args) const
{
    // Copies values under unchanged names. A key missing from the cloud info is still passed, as
    // an empty string, so optional keys are tested with contains() before the call.
    const auto pass = [&](std::initializer_list<const char *> keys) {
        for (const char *key : keys)
            args[key] = m_cloudFileInfo.value(key);
    };
    pass({"permission", "roamingid", "historyid", "fver", "from", "skiponlinemodestatuschecking",
          "skipfinalfilestatuschecking"});
    // These are spelled differently on the two sides, for example "fileId" here and "fileid" for
    // the page, so pass() can't copy them.
    args["fileid"] = m_cloudFileInfo.value("fileId");
    args["groupid"] = m_cloudFileInfo.value("groupId");
    args["clouddoctype"] = m_cloudFileInfo.value("doctype");
    args["apptype"] = QString();
    args["fileSyncResult"] = m_fileInfoMap.value("fileSyncResult");
    args["fileFullPath"] = m_fileInfoMap.value("fileFullPath");
    if (m_cloudFileInfo.contains("linkId"))
        pass({"linkId"});
    if (m_cloudFileInfo.contains("enterreadingmode") && isCloudDocReadingModeEnabled())
        pass({"enterreadingmode"});

    // Lower case serves the comparison only: "WorkArea_Open" matches, and pass() still hands over
    // the original spelling.
    const QString source = m_cloudFileInfo.value("source").toLower();
    if (source == "workarea_relay")
        pass({"source", "appId", "userId", "deviceId", "ftype", "uuid", "deviceName", "relayBrand"});
    else if (source == "workarea_open")
        pass({"source"});
}

QString ZDrovArdoSubPage::getLoadingTips() const
{
    // Reloading comes first because a tab being reloaded may still have one of the creating modes.
    if (m_bReloading)
        return tr("Reloading file...");
    if (m_openDocMode == NewDocumentMode || m_openDocMode == PlexaTemplateMode)
        return tr("Creating file...");
    return tr("Opening file...");
}

void ZDrovArdoSubPage::notifyRecordFinishLoading()
{
    const ZDrovArdoPage *page = ardoPage();
    if (!page)
        return;

    bool inLumoDlg = false;
    // The proxy is looked up and connected only while the tab has none. A second load of the same
    // tab therefore adds no second connection, which would record each finish twice.
    if (!m_loadingTipsProxy && page->isUseLoadingWidgetInLumoDlg(inLumoDlg)) {
        logInfo(inLumoDlg ? "use loadingTipsProxy in ZLumoDlg" : "use loadingTipsProxy in ZDrovane");
        if (!inLumoDlg)
            m_loadingTipsProxy = ZDrovLoadingTipsProxy::instance();
        else if (ZDrovCloudSvrProxy *cloud = drovApp->cloudService())
            m_loadingTipsProxy = cloud->getLoadingTipsProxy();
        if (m_loadingTipsProxy) {
            // SIGNAL and SLOT are strings, so a changed signature on either side isn't caught by
            // the compiler.
            dozovov::connectByName(this, SIGNAL(sigFileLoadFinished(QString, ZDrovPluginWidget::WidgetType)),
                                   m_loadingTipsProxy,
                                   SLOT(recordFinishLoading(QString, ZDrovPluginWidget::WidgetType)));
        }
    }
    if (m_loadingTipsProxy && !m_bClosed)
        emit sigFileLoadFinished(m_strDocPath, page->type());
}

// Gives the reason why no document is shown, the most specific first: missing file, failed
// program, state of the fetch, then the stored open failure. With a document open the text is
// empty, and failed is then true without meaning anything, so look at the text first.
QString ZDrovArdoSubPage::unopenedStatus(bool *failed) const
{
    *failed = true;
    if (m_id != 0)
        return {};
    // The file that the tab was to open again had gone, as its page says.
    if (m_bRecoverFileNotFound)
        return tr("File not found");
    const ZDrovArdoPage *page = ardoPage();
    // Its program is missing or ended before the document came, as the page heads it.
    if (const QString heading = page ? page->failureHeading() : QString(); !heading.isEmpty())
        return heading;
    // fetchStatus() gets the flag to write to. If it returns no text, whatever it wrote is
    // overwritten below before the stored failure is returned.
    const QString fetched = page ? page->fetchStatus(m_documentID, failed) : QString();
    if (!fetched.isEmpty())
        return fetched;
    *failed = true;
    return m_openFailure;
}
