#include "openfilesrequest.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "cloud/recent/zdrovrecentfileproxy.h"
#include "diagnostics/stats/openfilerecords.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/lastfolderrecords.h"
#include "docpages/page/zdrovardopage_p.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "individualwindow.h"
#include "mainwindow/open/componentprocess.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "util/settings/log.h"
#include "util/settings/zdrovutils.h"
#include "util/system/filenames.h"

#include <QDataStream>
#include <QFileInfo>
#include <QJsonDocument>

#include <memory>

namespace {

constexpr quint8 OpenRequestedKeyPoint = 32;
constexpr char TurboOption[] = "file_turbo";

// The options that the tab and the document process get to see.
constexpr const char *AlwaysCopiedOptions[] = {"from2", "aiRunParmas", "fileOpenEntrance"};
constexpr const char *CopiedOptions[] = {
    "docsetmbstart",           "extendParam",   "intentionCode", "open_position",       "extcmd",
    "isDeepLinkCall",          "ai_func_key",   "aiFuncParam",   "defaultpagetype",     "enterModeAfterOpen",
    "academicLocateAfterOpen", "startupSource", TurboOption,     "smartdispatch_final", "smartdispatch_real_format",
    "smartdispatch_target_wt"};

/// Whether the caller wants to know if a tab was made, rather than if the files are open.
bool asksWhetherCreated(const QList<QVariant> &args)
{
    return std::any_of(args.begin(), args.end(), [](const QVariant &arg) {
        return arg.type() == QVariant::Hash && (arg.toHash().value("openArgs").toInt() & 1);
    });
}

} // namespace

OpenFilesRequest::OpenFilesRequest(ZDrovArdoPagePrivate *page, const QList<QVariant> &args,
                                   ZDrovPage::ProxyStrategy strategy, ZDrovSubPage *relative,
                                   const QVariantMap &options, bool showFront)
    : d(page)
    , m_page(page->q)
    , m_args(args)
    , m_strategy(strategy)
    , m_relative(relative)
    , m_options(options)
    , m_showFront(showFront)
{
}

bool OpenFilesRequest::run(const QStringList &files)
{
    QPointer<ZDrovArdoSubPage> last;
    for (const QString &file : files) {
        ZDrovArdoSubPage *subPage = subPageFor(file);
        if (!subPage)
            continue;
        if (subPage->isHideOpenDocument()) {
            traceMarker("drov.ZDrovArdoPage.openFiles.hideOpenDocument");
            return true;
        }
        last = subPage;
        if (m_strategy == ZDrovPage::ActivateEach)
            activateIfVisible(subPage);
    }
    if (!last) {
        traceRecordError(ZTraceError::Business, "lastSubpage is null");
        return false;
    }
    return finish(last);
}

ZDrovArdoSubPage *OpenFilesRequest::subPageFor(const QString &file)
{
    bool sameName = false;
    if (ZDrovArdoSubPage *open = m_page->findSubPage(file, sameName)) {
        // A tab busy with an online action takes no other request; the later files of the list are still opened.
        if (open->getDownloadInfo().contains("onlineaction"))
            return nullptr;
        reuse(open, file);
        return open;
    }
    // One spreadsheet process cannot hold two workbooks of the same name. The file goes to a process of its own,
    // and the later files of the list are still opened here.
    if (sameName && m_page->type() == ZDrovPage::pageCalq) {
        startComponentProcess(m_page->type(), file);
        return nullptr;
    }
    if (openInOwnWindow(file))
        return nullptr;

    ZDrovArdoSubPage *subPage = prepare(file);
    if (!optionText("visible").isEmpty() && !m_options.value("visible").toBool())
        openHidden(subPage);
    return subPage;
}

QVariantMap OpenFilesRequest::fileInfoFor(const QString &file, const ZDrovArdoSubPage *open) const
{
    QVariantMap info;
    QDataStream ownOptions(m_options.value(os::pathKey(file)).toByteArray());
    ownOptions >> info;

    for (const char *key : AlwaysCopiedOptions)
        info.insert(key, m_options.value(key));
    if (open && open->getFileInfoMap().contains(TurboOption))
        info.insert(TurboOption, open->getFileInfoMap().value(TurboOption));
    for (const char *key : CopiedOptions) {
        if (m_options.contains(key))
            info.insert(key, m_options.value(key));
    }
    if (optionText("msProtocolReadOnly") == "true")
        info.insert("permission", "read");
    return info;
}

void OpenFilesRequest::reuse(ZDrovArdoSubPage *subPage, const QString &file)
{
    m_reused = true;
    m_makeCurrent = true;
    subPage->setFileInfoMap(fileInfoFor(file, subPage));
    if (m_options.value("isDeepLinkCall").toBool())
        m_page->triggerAi(m_options);
    if (const QString mode = optionText("enterModeAfterOpen"); !mode.isEmpty())
        m_page->notifyEnterModeAfterOpen(mode);
    if (const QString location = optionText("academicLocateAfterOpen"); !location.isEmpty())
        m_page->notifyAcademicLocateAfterOpen(location);
}

bool OpenFilesRequest::openInOwnWindow(const QString &file)
{
    if (m_options.value(IndividualOpenOption).toBool() || !drovApp->isDocumentIndividualWinMode() || m_relative)
        return false;
    ZDrovMainWindow *window = m_lastOwnWindow ? m_lastOwnWindow.data() : d->mainWindow();
    const QString fileId = fileIdFromArgs(m_options);
    ZDrovPage *page = window ? pageForNewIndividualWindow(m_page->type(), fileId, window) : nullptr;
    if (!page)
        return false;

    m_lastOwnWindow = ZDrovApplication::findRelativeDrovMainWindow(page);
    QVariantMap options = m_options;
    options.insert(IndividualOpenOption, true);
    page->openFiles({file}, m_args, m_strategy, m_relative, options, m_showFront);
    writeLogInfo(QString("IndividualWin pageType:%1, fileId: %2 openInNewWindow").arg(m_page->type()).arg(fileId),
                 "ZDrovArdoPage::openFiles");
    return true;
}

ZDrovArdoSubPage *OpenFilesRequest::prepare(const QString &file)
{
    const int documentId = ZDrovArdoPage::nextDocumentID();
    OpenFileBasicInfo record{ZDrovPage::pageTypeToAppName(m_page->type())};
    record.fileExt = QFileInfo(file).suffix();
    record.realFileType = optionText("smartdispatch_real_format");
    record.keyPoint = OpenRequestedKeyPoint;
    record.isInit = true;
    submitOpenFileBasicInfo(documentId, record);

    ZDrovArdoSubPage *subPage = d->prepareSubPage(documentId, false);
    chooseOpenMode(subPage, file);
    QObject::connect(subPage, &ZDrovArdoSubPage::openFilesFinished, d,
                     [d = d, subPage] { d->on_openFilesFinished(subPage); });
    // A file with unsaved changes is recovered instead, and an extended function may be waiting for it too.
    QObject::connect(subPage, &ZDrovArdoSubPage::recoverDocumentFinished, d,
                     [d = d, subPage] { d->postHandleExtendedFunc(subPage->getDocPath()); });
    m_created = true;

    if (const QString location = optionText("academicLocateAfterOpen"); !location.isEmpty())
        m_page->notifyAcademicLocateAfterOpen(location);
    if (!file.isEmpty())
        subPage->setWindowTitle(file);
    subPage->setDocPath(file);
    d->addSubPage(subPage, m_strategy, m_relative);
    if (!subPage->isIndividualWindowTransferring())
        m_makeCurrent = true;
    m_prepared << subPage;
    return subPage;
}

void OpenFilesRequest::chooseOpenMode(ZDrovArdoSubPage *subPage, const QString &file)
{
    const ZDrovBackupManager *backup = drovApp->getBackupMgr();
    auto mode = backup && backup->isInDirtyList(file) ? ZDrovArdoSubPage::RecoverDocumentMode
                                                      : ZDrovArdoSubPage::OpenDocumentMode;
    if (ZDrovUtils::supportDriveLocalFileOnLoadingPage(file)) {
        mode = ZDrovArdoSubPage::OpenCloudMode;
        m_strategy = ZDrovPage::ActivateEach;
        m_recordWanted = true;
    } else if (drovApp->isDocumentIndividualWinMode()) {
        m_strategy = ZDrovPage::ActivateEach;
    }

    if (!m_options.contains("onlineUrlAction")) {
        subPage->setOpenDocMode(mode);
        subPage->setFileInfoMap(fileInfoFor(file, nullptr));
        return;
    }
    const QByteArray json = QByteArray::fromBase64(optionText("onlineUrlAction").toUtf8());
    const QVariantMap action = QJsonDocument::fromJson(json).object().toVariantMap();
    subPage->setOpenDocMode(ZDrovArdoSubPage::DownloadMode);
    subPage->setFileInfoMap(action);
    subPage->setDownloadInfo(action);
}

void OpenFilesRequest::openHidden(ZDrovArdoSubPage *subPage)
{
    subPage->setHideOpenDocument(true);
    subPage->setVisible(m_options.contains(TurboOption) ? ZDrovMultiControlBool::TurboLoadControl
                                                        : ZDrovMultiControlBool::DefaultControl,
                        false);
    subPage->activate();
}

void OpenFilesRequest::activateIfVisible(ZDrovArdoSubPage *subPage)
{
    m_activated = subPage->isVisible();
    if (!m_activated)
        return;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(subPage);
    if (window && m_showFront && !std::exchange(m_shownToFront, true))
        window->showToFront();
    subPage->activate();
}

bool OpenFilesRequest::finish(ZDrovArdoSubPage *last)
{
    if (m_strategy == ZDrovPage::ActivateLast || m_recordWanted) {
        noteOpenOrigin(last, optionText("fromStartPage") == "true", m_relative);
        if (m_reused)
            recordReopenedDocument(last);
    }
    if (m_strategy == ZDrovPage::ActivateLast)
        activateIfVisible(last);
    if (m_created && m_activated && m_makeCurrent && d->hasVisibleSubPage())
        d->makePageCurrent();
    recordWaitingFiles();

    if (m_reused && !m_created)
        traceMarker("drov.open.activated");
    if (m_strategy == ZDrovPage::ActivateNone)
        traceMarker("drov.open.proxySubPage");
    return m_created || !asksWhetherCreated(m_args);
}

/// The process names a file among the recent files when it opens it, which a tab in the background asks for only when
/// it is first shown. The user opened these files all the same.
void OpenFilesRequest::recordWaitingFiles() const
{
    ZDrovRecentFileProxy *recentFiles = drovApp->recentFileProxy();
    if (!recentFiles)
        return;
    // Which files are chosen here, as the tabs stand now: the tab in front is loading and its process names it. A tab
    // that is closed or whose document never comes was opened all the same.
    QStringList paths;
    for (const QPointer<ZDrovArdoSubPage> &subPage : m_prepared) {
        const auto mode = subPage ? subPage->getOpenDocMode() : ZDrovArdoSubPage::NoOpenMode;
        if (subPage && !subPage->isLoading() && !subPage->getDocPath().isEmpty()
            && (mode == ZDrovArdoSubPage::OpenDocumentMode || mode == ZDrovArdoSubPage::RecoverDocumentMode))
            paths << subPage->getDocPath();
    }
    if (paths.isEmpty())
        return;
    const QString appName = ZDrovPage::pageTypeToAppName(m_page->type());
    if (m_page->containedWindow()) {
        for (const QString &path : paths)
            recentFiles->recordOpenedLocalFile(appName, path);
        return;
    }
    // Writing the list waits for the disk, and a page without its window yet is what the user waits for: the files are
    // written once the window is in the page, or sooner when the process names a file, which goes above them.
    recentFiles->recordOpenedLocalFilesLater(appName, paths);
    const auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(m_page, &ZDrovArdoPage::containedWindowAdded, recentFiles, [once, recentFiles] {
        QObject::disconnect(*once);
        recentFiles->recordWaitingLocalFiles();
    });
}

QString OpenFilesRequest::optionText(const char *key) const
{
    return m_options.value(key).toString();
}
