/*
 * Opens a document's print copy, in the tab that shows the document where the component allows it,
 * and steps its state from Opening through Opened and EnteringPreview to PreviewShown as the
 * outside notices arrive. notifyOpenPrintFiles records the file id, the callback and the sub page
 * to return to; notifyOpenFileFinished and closePrintPreviewLoadingMask then carry the print on. A
 * loading mask over the window bounds the wait: its timeout goes by the recorded state to choose
 * what to undo and which failure to tell. The latest print's path, m_currentPath, is what that
 * timeout and the state cleanup act on.
 */
#include "zdrovclouddocsprintmgr.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/masks/zdrovtogglemodeloadingmask.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "tabs/tab/zdrovtab.h"
#include "tabs/tab/zdrovtabassistant.h"
#include "zrt/product.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

constexpr char LogTag[] = "ZDrovane";
// removePrintTempFolder deletes this folder as a whole, so nothing but print copies may be put in
// it.
constexpr char PrintFolderName[] = "vodaVeviPrintTmp";
// Compared with the reason that the mask's beforeHide signal carries; under any other reason no
// failure is told.
constexpr char TimeoutReason[] = "timeout";
constexpr int PdfComponent = 3;
constexpr int TipMode = 0;

void log(const QString &text)
{
    ZxLoggerLite::writeInfo(LogTag, text);
}

// Empty parts are skipped, so no list holds an empty suffix and a file without a suffix belongs to
// no component.
QStringList suffixList(const char *text)
{
    return QString::fromLatin1(text).split(';', Qt::SkipEmptyParts);
}

void fail(const std::function<void(const QJsonObject &)> &callback, const char *reason)
{
    if (callback)
        callback({{"result", false}, {"reason", reason}});
}

} // namespace

ZDrovCloudDocsPrintMgr::ZDrovCloudDocsPrintMgr(ZDrovCloudSvrProxy *proxy)
    : QObject(proxy)
{
    if (!drovApp)
        return;
    // Windows that come later are watched through this signal; the current one is taken care of at
    // the end of the constructor.
    connect(drovApp, &ZDrovApplication::mainWindowAdded, this, &ZDrovCloudDocsPrintMgr::onDrovMainWindowAdded);
    connect(drovApp, &QCoreApplication::aboutToQuit, this, &ZDrovCloudDocsPrintMgr::onAppQuit);
    if (ZDrovCloudSvrProxy *cloud = drovApp->cloudService())
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZDrovCloudDocsPrintMgr::onLoginStatusChanged);
    watchSubPages(drovApp->currentDrovMainWindow());
}

// The whole suffix is compared, without regard to case, so "DOCX" gives "ardo". Some suffixes
// stand in several lists and the first list in the table wins: "xml" is in the writer, spreadsheet
// and presentation lists and gives "ardo", while "csv" is only in the second and gives "calq".
QString ZDrovCloudDocsPrintMgr::appNameBySuffix(const QString &suffix)
{
    static const QStringList writer =
        suffixList("ardo;ardot;doc;docx;dot;rtf;txt;htm;html;mht;mhtml;uof;xml;docm;ardos;"
                   "ardoo;pdoc;hdoc;dotx;dotm;uot3;uott3");
    static const QStringList spreadsheet = suffixList(
        "calq;calqt;xls;xlsx;xlsm;xlsb;xlam;xltx;xltm;xls;xlt;xla;xlw;odc;uxdc;txt;xml;calqo;pxls;hxls;htm;"
        "html;mht;mhtml;dbf;uof;prn;csv;calqs;mdb;accdb;dqy;dbc;udl;dsn;odc;db;slk;calqx;xlk;dif;uos3;uost3");
    static const QStringList presentation = suffixList("slyx;slyt;pptx;ppt;pptm;ppsx;pps;ppsm;potx;pot;potm;wpd;uof;"
                                                       "slyxs;slyxo;pppt;hppt;uop3;uopt3;xml");
    static const QStringList pdf = suffixList("pdf;epub;mobi;ofd");
    // The table is built on each call but points to the static lists, so the lists themselves are
    // split only once.
    const std::pair<const QStringList *, QString> table[] = {{&writer, QStringLiteral("ardo")},
                                                             {&spreadsheet, QStringLiteral("calq")},
                                                             {&presentation, QStringLiteral("slyd")},
                                                             {&pdf, zrt::componentTypeName(PdfComponent)}};
    for (const auto &[suffixes, name] : table) {
        if (suffixes->contains(suffix, Qt::CaseInsensitive))
            return name;
    }
    return {};
}

// Only puts the path together and does not create the folder: a cache root of "/home/u/cache"
// gives "/home/u/cache/vodaVeviPrintTmp". Callers must take an empty result as "no folder".
QString ZDrovCloudDocsPrintMgr::printTempFolder()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return {};
    ZLumoIpcLoginCache login;
    cloud->getUserLoginInfo(&login);
    if (login.cacheRootPath.isEmpty())
        return {};
    return QDir::toNativeSeparators(login.cacheRootPath + QDir::separator() + QLatin1String(PrintFolderName));
}

// A path without a recorded state is not busy, which covers both a file never printed and a print
// whose state has been cleared.
bool ZDrovCloudDocsPrintMgr::isPrintFileBusy(const QString &filePath) const
{
    const QString path = filePath.isEmpty() ? m_currentPath : filePath;
    const auto state = m_fileState.constFind(path);
    return state != m_fileState.constEnd() && *state != PreviewShown;
}

void ZDrovCloudDocsPrintMgr::notifyOpenPrintFiles(QWidget *parent, const QString &filePath, const QString &fileId,
                                                  const QString &otherFileId,
                                                  std::function<void(const QJsonObject &)> done)
{
    ZDrovMainWindow *window = drovApp ? ZDrovApplication::findRelativeDrovMainWindow(parent) : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;

    ZDrovTab *tab = nullptr;
    for (ZDrovPage *page : area->pages()) {
        const QString ownId = page ? page->property("File_ID").toString() : QString();
        const QString urlId = page ? page->property("URL_File_ID").toString() : QString();
        ZDrovSubPages *subPages = page ? page->subPages() : nullptr;
        ZDrovSubPage *current = subPages ? subPages->currentSubPage() : nullptr;
        if ((ownId.isEmpty() && urlId.isEmpty()) || !current)
            continue;
        // Either id of the page may match either id of the request; the first page that matches
        // gives its current sub page's tab, and later pages are not looked at.
        const QStringList ids{ownId, urlId};
        if (ids.contains(fileId) || ids.contains(otherFileId)) {
            tab = current->getTab();
            break;
        }
    }
    if (!tab) {
        fail(done, "Not match any tab page");
        log("ZDrovCloudDocsPrintMgr::notifyOpenPrintFiles Can not match any tab page");
        return;
    }
    ZDrovTabAssistant *assistant = tab->tabAssisant();
    if (!assistant)
        return;
    // Has to be noted before the print copy opens, as the copy may take this sub page's place in
    // the tab. closeCurSubPageAndActiveNextPage puts it back from here.
    m_returnSubPages[fileId] = assistant->subPage();

    static const QStringList sameTab{"ardo", "calq", "slyd"};
    // These three components open the copy in the document's own tab, under the mask. Other files,
    // such as a PDF, go through the window's usual opening and get no mask, so this call starts no
    // timeout for them.
    if (sameTab.contains(appNameBySuffix(QFileInfo(filePath).suffix()))) {
        prepareLoadingMask(window);
        assistant->openFile(window, filePath);
    } else {
        window->notifyOpenFiles({filePath}, ZDrovPage::ActivateLast, nullptr, {}, true, ZDrovMainWindow::OpenMode(0));
    }
    // The id is stored under the path with native separators, which fileIdByPath applies too. The
    // state is stored under the path as given, the same spelling that m_currentPath keeps for
    // clearCurrentFileState.
    m_fileIdOfPath[QDir::toNativeSeparators(filePath)] = fileId;
    m_fileState[filePath] = Opening;
    m_currentPath = filePath;
    if (done)
        m_callbacks[fileId] = std::move(done);
    log(QStringLiteral("ZDrovCloudDocsPrintMgr::notifyOpenPrintFiles filePath:%1").arg(filePath));
}

void ZDrovCloudDocsPrintMgr::prepareLoadingMask(ZDrovMainWindow *window)
{
    if (!window)
        return;
    ZDrovToggleModeLoadingMask *mask = createLoadingMask(window);
    mask->setDelayHideInterval(LoadingMaskTimeoutMs);
    mask->setGeometry(window->frameGeometry());
    // The callback holds guarded pointers, so it does nothing once the manager or the window has
    // been destroyed.
    const QPointer<ZDrovCloudDocsPrintMgr> self(this);
    const QPointer<ZDrovMainWindow> guardedWindow(window);
    mask->prepare([self, guardedWindow] {
        if (!self || !guardedWindow)
            return;
        // The mask is looked up again instead of captured, because createLoadingMask may have
        // replaced it since. The geometry is also taken anew, as the window may have moved or
        // changed its size.
        ZDrovToggleModeLoadingMask *current = self->loadingMaskOf(guardedWindow);
        if (!current)
            return;
        current->setGeometry(guardedWindow->frameGeometry());
        current->setDelayShow(true);
        current->delayedHide();
        current->showMask();
        current->activateWindow();
    });
    mask->updateTipText(TipMode, tr("print preview is being generated"));
}

ZDrovToggleModeLoadingMask *ZDrovCloudDocsPrintMgr::createLoadingMask(ZDrovMainWindow *window)
{
    // Taking the old mask out of the map first keeps one tracked mask to a window. The old one is
    // destroyed later, from the event loop, when the new one already has its place.
    if (const QPointer<ZDrovToggleModeLoadingMask> old = m_masks.take(window))
        old->deleteLater();
    auto *mask = new ZDrovToggleModeLoadingMask(window);
    connect(mask, &QObject::destroyed, this, &ZDrovCloudDocsPrintMgr::onMaskDestory);
    connect(mask, &ZDrovToggleModeLoadingMask::beforeHide, this, &ZDrovCloudDocsPrintMgr::onLoadingMaskBeforeHide);
    m_masks.insert(window, mask);
    return mask;
}

ZDrovToggleModeLoadingMask *ZDrovCloudDocsPrintMgr::loadingMaskOf(ZDrovMainWindow *window) const
{
    return m_masks.value(window);
}

void ZDrovCloudDocsPrintMgr::notifyOpenFileFinished(const QString &filePath)
{
    // Files that were not opened for printing end here, so an ordinary document never enters print
    // preview through this notice.
    if (!m_fileIdOfPath.contains(filePath))
        return;
    m_fileState[filePath] = Opened;
    log(QStringLiteral("ZDrovCloudDocsPrintMgr::notifyOpenFileFinished filePath:%1").arg(filePath));
    ZDrovArdoSubPage *subPage = ZDrovArdoPage::findShowingSubPage(filePath);
    if (!subPage)
        return;
    subPage->zlumodlgCall("enterPrintPreviewMode", {{"localPath", filePath}});
    // The call above may have led to the state being cleared. Assigning without this check would
    // create the entry anew and leave isPrintFileBusy true for a print that is over.
    if (m_fileState.contains(filePath))
        m_fileState[filePath] = EnteringPreview;
    log(QStringLiteral("ZDrovCloudDocsPrintMgr::notifyOpenFileFinished begin enterPrintPreviewMode filePath:%1")
            .arg(filePath));
}

void ZDrovCloudDocsPrintMgr::closePrintPreviewLoadingMask(const QString &filePath)
{
    // Set before the masks hide, so that a beforeHide handled during the hiding finds the preview
    // reached and reports no failure.
    m_fileState[filePath] = PreviewShown;
    for (const QPointer<ZDrovToggleModeLoadingMask> &mask : m_masks) {
        if (mask)
            mask->hideLoadingMask(QStringLiteral("close after enter print preview"));
    }
    clearCurrentFileState();
}

void ZDrovCloudDocsPrintMgr::shortcutClosePrintPreview(const QString &filePath)
{
    // The print copy's own tab closes, wherever it is, and no other.
    ZDrovArdoSubPage *subPage = ZDrovArdoPage::findShowingSubPage(filePath);
    ZDrovTab *tab = subPage ? subPage->getTab() : nullptr;
    if (!tab)
        return;
    tab->tryClose();
    log(QStringLiteral("ZDrovCloudDocsPrintMgr::shortcutClosePrintPreview filePath:%1").arg(filePath));
}

void ZDrovCloudDocsPrintMgr::onLoadingMaskBeforeHide(const QString &reason)
{
    const QString id = fileIdByPath(m_currentPath);
    // A copy of the callback, so it stays valid even if the map changes while it runs.
    const std::function<void(const QJsonObject &)> callback = m_callbacks.value(id);
    if (!callback) {
        clearCurrentFileState();
        log("ZDrovCloudDocsPrintMgr::onLoadingMaskTimeout callback is nullptr");
        return;
    }
    if (reason != QLatin1String(TimeoutReason))
        return;
    const auto state = m_fileState.constFind(m_currentPath);
    if (state == m_fileState.constEnd())
        return;
    // Still Opening means that no finished notice came, so there is no copy to close: the caller
    // is told and the state goes. From Opened or EnteringPreview the copy is closed first, and the
    // caller hears of the failure once the tab has been dealt with. PreviewShown needs nothing.
    if (*state == Opening) {
        fail(callback, "open file timeout");
        clearCurrentFileState();
        log("ZDrovCloudDocsPrintMgr::onLoadingMaskTimeout open file timeout");
    } else if (*state == Opened || *state == EnteringPreview) {
        closeCurSubPageAndActiveNextPage();
        fail(callback, "enter print preview timeout");
        log("ZDrovCloudDocsPrintMgr::onLoadingMaskTimeout enter print preview timeout");
    }
}

void ZDrovCloudDocsPrintMgr::closeCurSubPageAndActiveNextPage()
{
    ZDrovArdoSubPage *printCopy = ZDrovArdoPage::findShowingSubPage(m_currentPath);
    ZDrovTab *tab = printCopy ? printCopy->getTab() : nullptr;
    ZDrovTabAssistant *assistant = tab ? tab->tabAssisant() : nullptr;
    if (!assistant)
        return;
    const QString id = fileIdByPath(m_currentPath);
    if (id.isEmpty()) {
        log("ZDrovCloudDocsPrintMgr::activeNextSubPage fileid isEmpty");
        return;
    }
    const QPointer<ZDrovSubPage> previous = m_returnSubPages.value(id);
    if (!previous) {
        log("ZDrovCloudDocsPrintMgr::activeNextSubPage subPage is nullptr");
        return;
    }
    // Everything that can be missing has been checked by now, so the copy is closed only when
    // there is a sub page to return to. That sub page is attached to the tab before it is
    // activated.
    assistant->close(false);
    tab->reAttachSubPage(previous);
    previous->activate(QString(), true);
    log("ZDrovCloudDocsPrintMgr::closeCurSubPageAndActiveNextPage");
}

void ZDrovCloudDocsPrintMgr::onSubPageRemoved(ZDrovSubPage *subPage)
{
    auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
    if (!document)
        return;
    const QString path = document->getDocPath();
    // The id is read before the mapping is removed, since it is needed below to find the cloud
    // document's tab. A document that was no print copy has no id here, and no tab is activated
    // for it.
    const QString id = fileIdByPath(path);
    m_fileIdOfPath.remove(QDir::toNativeSeparators(path));
    clearCurrentFileState();
    if (!id.isEmpty())
        activateCloudFileTab(id);
}

void ZDrovCloudDocsPrintMgr::activateCloudFileTab(const QString &fileId)
{
    if (!drovApp)
        return;
    const QMap<QString, QString> keys{{"historyid", QString()}, {"fileId", fileId}};
    for (ZDrovMainWindow *window : drovApp->mainWindows()) {
        ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
        for (ZDrovPage *page : area ? area->pages() : QList<ZDrovPage *>()) {
            bool sameName = false;
            auto *documents = qobject_cast<ZDrovArdoPage *>(page);
            if (ZDrovArdoSubPage *found = documents ? documents->findSubPage(keys, sameName) : nullptr) {
                found->activate(QString(), true);
                // The document may be in another window than the closed copy, so its window is
                // brought forward too. The first match ends the search through all windows.
                window->showToFront(true, true, false);
                return;
            }
        }
    }
}

QString ZDrovCloudDocsPrintMgr::fileIdByPath(const QString &path) const
{
    return m_fileIdOfPath.value(QDir::toNativeSeparators(path));
}

// m_currentPath itself stays, so isPrintFileBusy with an empty path still asks about the latest
// print and now gets false. Clearing twice does no harm.
void ZDrovCloudDocsPrintMgr::clearCurrentFileState()
{
    m_fileState.remove(m_currentPath);
}

void ZDrovCloudDocsPrintMgr::removePrintTempFolder()
{
    // The print copies are the shell's own: a link in their folder's place, which may lead to a folder of the user's,
    // stays with all that it leads to.
    if (const QString folder = printTempFolder(); !folder.isEmpty())
        os::removeOwnFolder(folder);
}

void ZDrovCloudDocsPrintMgr::watchSubPages(ZDrovMainWindow *window)
{
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    // A window may come here both from the constructor and from mainWindowAdded. The unique
    // connection keeps onSubPageRemoved from running twice for one closed sub page; it works with
    // a member function as the slot, not with a lambda.
    if (ZDrovCentralSubPages *subPages = area ? area->subPages() : nullptr)
        connect(subPages, &ZDrovSubPages::subPageRemoved, this, &ZDrovCloudDocsPrintMgr::onSubPageRemoved,
                Qt::UniqueConnection);
}

void ZDrovCloudDocsPrintMgr::onDrovMainWindowAdded(ZDrovMainWindow *window)
{
    watchSubPages(window);
}

void ZDrovCloudDocsPrintMgr::onMaskDestory(QObject *mask)
{
    for (auto it = m_masks.begin(); it != m_masks.end();) {
        // Guarded pointers are already null when destroyed is emitted, so the dead mask's entry is
        // found by its null value. When a replaced mask dies, the window's entry holds the new
        // mask, which is neither null nor equal, and stays.
        if (!it.value() || it.value() == mask)
            it = m_masks.erase(it);
        else
            ++it;
    }
}

void ZDrovCloudDocsPrintMgr::onAppQuit()
{
    removePrintTempFolder();
}

void ZDrovCloudDocsPrintMgr::onLoginStatusChanged()
{
    removePrintTempFolder();
}
