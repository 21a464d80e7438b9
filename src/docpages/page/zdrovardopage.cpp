#include "zdrovardopage_p.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/stats/openfilerecords.h"
#include "diagnostics/stats/zdrovopenfilesourceinfocollectmgr.h"
#include "diagnostics/stats/zdrovsavefilesourceinfocollectmgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "loadingpage/failure/zdrovcrashwidgetgetter.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "util/account/cloudfolders.h"
#include "util/settings/zdrovsettings.h"
#include "util/settings/zdrovutils.h"
#include "zdrovardosubpages.h"
#include "zdrovopenpreviewloadhelper.h"
#include "zrt/product.h"

#include <QFileInfo>

using Private = ZDrovArdoPagePrivate;

ZDrovArdoPagePrivate::ZDrovArdoPagePrivate(ZDrovArdoPage *page)
    : q(page)
{
}

ZDrovArdoPage::ZDrovArdoPage(QWidget *parent, WidgetType type)
    : ZDrovPage(parent)
    , m_type(type)
    , d(std::make_unique<ZDrovArdoPagePrivate>(this))
{
    // The page has no window of its own: only its container, which the document's window goes into, needs one, and
    // that one must not make the page and its ancestors native. Each native window is made, mapped, exposed and drawn
    // into apart from the main window's, in the first frame of a start with a file too.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    if (!drovApp->isDrovShelllessMode())
        ZDrovMainWindow::setCompatibleWindowClassName(this, ZDrovMainWindow::CompatibleFrame);
    installEventFilter(d.get());
    d->initWidget(ClientWindow);

    d->connectProcessHost();
    if (ZDrovClientProcessProxy *proxy = getClientProcessProxy())
        connect(proxy, &ZDrovClientProcessProxy::applicationDestroyed, d.get(), &Private::on_applicationDestroyed);
    connect(this, &ZDrovArdoPage::containedWindowAdded, d.get(), &Private::on_containedWindowAdded);
    if (ZDrovBackupManager *backup = drovApp->getBackupMgr()) {
        connect(this, &ZDrovArdoPage::containedWindowAdded, backup, &ZDrovBackupManager::onSyncDrovBackupInfo,
                Qt::QueuedConnection);
    }
    d->followFakeHide();
    d->crashWidgetGetter = new ZDrovCrashWidgetGetter(this);
}

ZDrovArdoPage::~ZDrovArdoPage()
{
    Private::log("ZDrovArdoPage::~ZDrovArdoPage");
    if (ZDrovCloudSvrProxy *cloud = d->loadingWidgetInLumoDlg ? currentCloudService() : nullptr)
        cloud->deleteLoadingWidget(this);
    // The container calls back into the page, so it must not be left to QWidget's destructor.
    delete std::exchange(d->container, nullptr);
}

void ZDrovArdoPagePrivate::connectProcessHost()
{
    using Host = ZDrovProcessHost;
    const Host *host = drovApp->processHost();
    if (!host)
        return;

    connect(host, &Host::applicationConnected, this, &Private::on_applicationConnected);
    connect(host, &Host::blockPagesEmptyAutoClose, this, &Private::on_processHost_blockPagesEmptyAutoClose);
    connect(host, &Host::notifyNotAutoCloseWhenEmpty, this, &Private::on_processHost_notifyNotAutoCloseWhenEmpty);

    connect(host, &Host::mainWindowActivated, this, &Private::on_processHost_mainWindowActivated);
    connect(host, &Host::mainWindowVisible, this, &Private::on_processHost_mainWindowVisible);
    connect(host, &Host::mainWindowSetGeometry, this, &Private::on_processHost_mainWindowSetGeometry);
    connect(host, &Host::mainWindowMinimumSizeChanged, this, &Private::on_processHost_mainWindowMinimumSizeChanged);
    connect(host, &Host::changeMainWindowWindowState, this, &Private::on_processHost_changeMainWindowWindowState);
    connect(host, &Host::changeInnerWindowPosition, this, &Private::on_processHost_changeContainedWindowPosition);
    connect(host, &Host::changeFloatingCtrlsState, this, &Private::on_processHost_changeFloatingCtrlsState);
    connect(host, &Host::notifyCaptionChanged, this, &Private::on_processHost_notifyCaptionChanged);
    connect(host, &Host::notifyDocumentModified, this, &Private::on_processHost_notifyDocumentModified);

    connect(host, &Host::sendCommand, this, &Private::on_processHost_sendCommand);
    connect(host, &Host::sendDrovDockMessage, this, &Private::on_processHost_sendDrovDockMessage);
    connect(host, &Host::notifyDrovOpenCloudFile, this, &Private::on_processHost_notifyDrovOpenCloudFile);
    connect(host, &Host::notifyDrovOpen3rdCloudFile, this, &Private::on_processHost_notifyDrovOpen3rdCloudFile);
    connect(host, &Host::notifyGetZdcResult, this, &Private::on_processHost_notifyGetZdcResult);

    connect(host, &Host::signalSendDrovStageMessage, this, &Private::onReceiveStageMessage);
    connect(host, &Host::signalNotifyDrovHandleFileOpenningInfo, this, &Private::onReceiveHandleFileOpenningInfo);
    connect(host, &Host::signalNotifyDrovHandleFileSavingInfo, this, &Private::onReceiveHandleFileSavingInfo);
}

void ZDrovArdoPagePrivate::followFakeHide()
{
    if (const ZDrovMainWindow *window = mainWindow()) {
        on_mainWindowFakeHideChanged(window->isFakeHidden());
        connect(window, &ZDrovMainWindow::fakeHideChanged, this, &Private::on_mainWindowFakeHideChanged);
    }
}

void ZDrovArdoPage::init(const QVariantMap &)
{
    ZPerfScope perf("ZDrovArdoPage::init");
    Private::log("init");
    m_subPages = new ZDrovArdoSubPages(this);
    connect(m_subPages, &ZDrovSubPages::subPageRemoved, d.get(), &Private::on_subpages_subPageRemoved);
    connect(m_subPages, &ZDrovSubPages::subPageAdded, d.get(), [d = d.get()] { d->holdsOnlyFailedMove = false; });
}

void ZDrovArdoPage::load()
{
    Private::log("load");
    if (containedWindow() || isLoading())
        return;
    d->crashedBeforeReload = std::exchange(d->clientCrashed, false);
    setLoading(true);
    d->container->load();
}

QString ZDrovArdoPage::getPageTitle() const
{
    return d->isNewCreate ? getDefaultPageTitle() : d->pageTitle;
}

void ZDrovArdoPage::setPageTitle(const QString &title)
{
    d->pageTitle = title;
}

QString ZDrovArdoPage::getDefaultPageTitle() const
{
    QString title;
    switch (m_type) {
    case pageArdo:
    case pageOfd:
        title = tr("newdoc.docx");
        break;
    case pageCalq:
        title = tr("newdoc.xlsx");
        break;
    case pageSlyd:
        title = tr("newdoc.pptx");
        break;
    case pageMarrel:
        title = tr("newdoc.pdf");
        break;
    default:
        return {};
    }

    // The process numbers its documents, and only the number of the first can be foreseen.
    const ZDrovClientProcessProxy *proxy =
        ZDrovUtils::needPredictFirstAttachNewTabText() && isDocumentPage(m_type) ? getClientProcessProxy() : nullptr;
    return proxy && !proxy->hasFirstAttachedToNewTab() ? title + '1' : title;
}

QString ZDrovArdoPage::caption() const
{
    return d->caption;
}

void ZDrovArdoPage::setCaption(const QString &caption)
{
    d->caption = caption;
}

bool ZDrovArdoPage::isNewCreate() const
{
    return d->isNewCreate;
}

int ZDrovArdoPage::nextDocumentID()
{
    constexpr quint32 ShellIdMark = 0x80000000;
    static quint32 s_documentIDGenerator = 0;
    return int(++s_documentIDGenerator | ShellIdMark);
}

bool ZDrovArdoPage::isActiveAfterOpenDocument()
{
    static const bool active = ZDrovSettings().value("IsActiveAfterOpenDocumentReg", false).toBool();
    return active;
}

QString ZDrovArdoPage::exceptionComponentName() const
{
    switch (m_type) {
    case pageArdo:
        return "ARDO";
    case pageCalq:
        return "CALQ";
    case pageSlyd:
        return "SLYD";
    case pageMarrel:
        return "PDF";
    default:
        return {};
    }
}

ZDrovArdoSubPage *ZDrovArdoPage::createSubPage(ZDrovSubPages *list, qint64 id)
{
    return new ZDrovArdoSubPage(list, id);
}

ZDrovOpenPreviewLoadHelper *ZDrovArdoPage::getOpenPreviewLoadHelper()
{
    if (!d->openPreviewLoadHelper)
        d->openPreviewLoadHelper = new ZDrovOpenPreviewLoadHelper(this);
    return d->openPreviewLoadHelper;
}

ZDrovSaveFileSourceInfoCollectMgr *ZDrovArdoPage::getSaveFileSourceInfoCollectMgr()
{
    if (!d->saveFileSourceCollector)
        d->saveFileSourceCollector = new ZDrovSaveFileSourceInfoCollectMgr(this);
    return d->saveFileSourceCollector;
}

void ZDrovArdoPagePrivate::onReceiveStageMessage(int type, int stage)
{
    if (type == q->type() && !drovApp->isDrovShelllessMode())
        q->updateStageMessage(ClientProcessKeyStage(stage));
}

void ZDrovArdoPagePrivate::onReceiveHandleFileOpenningInfo(int type, int handleMode, quint32 number,
                                                           const QString &json)
{
    using Collector = ZDrovOpenFileSourceInfoCollectMgr;
    if (Collector *collector = type == q->type() ? drovApp->getOpenFileSourceInfoCollectMgr() : nullptr) {
        const QString key = openFileRecordKey(int(number), ZDrovPage::pageTypeToAppName(q->type()));
        collector->processOpenFileInfo(key, Collector::HandleMode(handleMode),
                                       JsonHelper::stringValueToVariantMap(json));
    }
}

void ZDrovArdoPagePrivate::onReceiveHandleFileSavingInfo(int type, int handleMode, const QString &json)
{
    if (type != q->type())
        return;
    q->getSaveFileSourceInfoCollectMgr()->processSaveFileInfo(ZDrovSaveFileSourceInfoCollectMgr::HandleMode(handleMode),
                                                              JsonHelper::stringValueToVariantMap(json));
}

void ZDrovArdoPagePrivate::log(const QString &message)
{
    ZxLoggerLite::writeInfo(logTag, message);
}

ZDrovMainWindow *ZDrovArdoPagePrivate::mainWindow() const
{
    return ZDrovApplication::findRelativeDrovMainWindow(q);
}

bool ZDrovArdoPagePrivate::isPDF(const QString &path)
{
    if (path.isEmpty())
        return drovApp->isDrovShelllessMode() && zrt::componentType() == zrt::ComponentPdf;
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "pdf" || suffix == "ofd";
}

bool ZDrovArdoPagePrivate::isLaunchedApplication() const
{
    return q->type() == ZDrovPage::appNameToPageType(drovApp->startupInfo()->getAssociateAppName());
}

bool ZDrovArdoPagePrivate::servesBackgroundLaunch() const
{
    const ZDrovStartup *startup = drovApp->startupInfo();
    return ((startup->getAppMode() & ZDrovStartup::EmbeddingMode) || startup->isSilentMode())
           && isLaunchedApplication();
}

bool ZDrovArdoPagePrivate::hasOtherPages() const
{
    const ZDrovMainWindow *window = mainWindow();
    const QList<ZDrovPage *> pages = window ? window->centralArea()->pages() : QList<ZDrovPage *>();
    return std::any_of(pages.begin(), pages.end(), [this](const ZDrovPage *page) {
        return page->type() != ZDrovPage::pageStartPage && page->type() != q->type();
    });
}
