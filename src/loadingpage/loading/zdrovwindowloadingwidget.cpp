/*
 * Keeps a record for each document id and shows the one of m_currentId on the local or the cloud
 * panel. addLoadingPage creates the record and chooses how the document is fetched, showLoading
 * brings a record to the front, and stopLoading cancels its work and removes it. Documents in the
 * background share the widgets with the current one, so shownRecord and shownRing answer null for
 * them.
 */
#include "zdrovwindowloadingwidget.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "cloud/files/zdrovcloudfiledownload.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zliteui.h"
#include "loadingpage/failure/failurepage.h"
#include "zdrovloadingtipsproxy.h"
#include "zdrovringsprogressbar.h"
#include "zrt/settings.h"

#include <QAccessible>
#include <QLabel>
#include <QPropertyAnimation>
#include <QStackedWidget>

namespace {

// With the ring's default Config this is the last frame but one of 6 + 50 + 14 = 70. It lies in
// the leaving part and reads as a progress of (68 - 6) * 100 / 50 = 124.
constexpr int NearlyDoneFrame = 68;

int relayLabelTimeout()
{
    constexpr int LeastMs = 3000;
    // Read once per run, so a changed setting counts from the next start. It can only lengthen the
    // wait: 5000 stays 5000, while 1000 or a text that is no number ends as 3000.
    static const int timeout = zrt::ZPluginsSettings().value("zdrovworkarea/relay_label_timeout", LeastMs).toInt();
    return std::max(timeout, LeastMs);
}

} // namespace

ZDrovWindowLoadingWidget::ZDrovWindowLoadingWidget(QWidget *parent, int pageType, bool)
    : QWidget(parent)
    , m_pageType(pageType)
{
    // Drawn in the main window's picture: the page hides the document's window while this is in front of it.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(QAccessible::NoRole));
    initUi();

    if (const auto *service = drovApp->cloudService())
        connect(service, &ZCloudSvrProxy::loginStatusChanged, this, &ZDrovWindowLoadingWidget::onLoginStatusChanged);
    connect(ZDrovWorkAreaManagerProxy::instance(), &ZDrovWorkAreaManagerProxy::sigFileLabelMessageNotice, this,
            &ZDrovWindowLoadingWidget::onFileLabelMessageNotice);
}

ZDrovWindowLoadingWidget::~ZDrovWindowLoadingWidget()
{
    bool fetching = false;
    // keys() is a copy, so the loop does not depend on what a cancel does to the map. The
    // downloading flag is read before the cancel, to catch the state in which the page found the
    // record.
    for (const int id : m_mapInfo.keys()) {
        fetching = fetching || m_mapInfo.value(id).downloading;
        cancelDownload(id);
    }
    // A start that the service has not answered yet is cancelled when its answer names the task: the downloads
    // outlive the page until then.
    ZDrovCloudSvrProxy *service = drovApp ? drovApp->cloudService() : nullptr;
    // As a child of this widget the object would be deleted right after this body; the service as
    // its parent keeps it alive. Without a service, as late in shutdown, it stays where it is.
    if (m_cloudDownload && (fetching || m_cancelledAny) && service)
        m_cloudDownload->setParent(service);
}

// The pointer leads into the map itself and is dead once the record is removed, so it must not be
// kept across stopLoading.
LoadingInfo *ZDrovWindowLoadingWidget::record(int id)
{
    const auto found = m_mapInfo.find(id);
    return found == m_mapInfo.end() ? nullptr : &*found;
}

QString ZDrovWindowLoadingWidget::fetchStatus(int id, bool *failed) const
{
    *failed = false;
    const auto found = m_mapInfo.constFind(id);
    if (found == m_mapInfo.cend() || !found->usesCloudPanel())
        return {};
    const LoadingInfo &info = *found;
    // A Retry leaves the record failed until its download reports progress.
    const bool busy = info.downloading || info.coopChecking || info.enterCooperation;
    switch (info.state) {
    case LoadingInfo::Failed:
        // Leaves the switch for the loading or cooperation text below, with failed still false.
        if (busy)
            break;
        *failed = true;
        return info.errorMessage;
    case LoadingInfo::Opening:
        return tr("Opening file...");
    case LoadingInfo::Relay:
        return tr("geting file status...");
    case LoadingInfo::Loading:
    case LoadingInfo::Downloading:
        break;
    }
    // The source text "Loading " ends in a space, which trimmed() takes off, also from a
    // translation.
    return (info.enterCooperation ? tr("Enter Cooperation") : tr("Loading ")).trimmed();
}

LoadingInfo *ZDrovWindowLoadingWidget::shownRecord(int id)
{
    return id == m_currentId ? record(id) : nullptr;
}

void ZDrovWindowLoadingWidget::addLoadingPage(int id, const QString &fileName, const QString &filePath,
                                              const QString &loadingTips, bool downloadFile,
                                              const ZDrovCloudFileInfo &cloudInfo, bool newCreate, int pageType,
                                              const QString &from, bool skipOnlineModeStatusChecking, bool isResource,
                                              const QVariantMap &params, bool skipFinalFileStatusChecking, int,
                                              const QString &, const QVariantMap &extra)
{
    ZPerfScope perf("ZDrovWindowLoadingWidget::addLoadingPage");
    // Set before the check for a known id: adding a document again makes it the current one but
    // leaves its record and its running download alone.
    m_currentId = id;
    if (m_mapInfo.contains(id))
        return;

    LoadingInfo info;
    info.fileName = fileName;
    info.filePath = filePath;
    info.loadingTips = loadingTips;
    info.newCreate = newCreate;
    info.downloadFile = downloadFile;
    info.isResource = isResource;
    info.cloudInfo = cloudInfo;
    info.permission = cloudInfo.permission;
    info.requestedVersion = quint64(cloudInfo.openVersion);
    info.pageType = pageType;
    info.from = from;
    info.params = params;
    info.extra = extra;
    if (m_fileKey.compare("workarea_relay", Qt::CaseInsensitive) == 0)
        info.state = LoadingInfo::Relay;
    // The map takes a copy, so the relay state has to be set before this. The record must be in
    // place before the steps below, which go by the id; the local info keeps the values of the
    // moment of adding.
    m_mapInfo.insert(id, info);

    if (downloadFile) {
        _initCloudUI();
        // A relay goes ahead of both the cooperation check and the download. Otherwise the
        // download starts at once only if no check was started.
        if (info.state == LoadingInfo::Relay)
            startRelay(id, extra);
        else if (!checkCooperation(id, skipOnlineModeStatusChecking, skipFinalFileStatusChecking))
            startCloudDownload();
    } else if (isResource) {
        _initCloudUI();
        downloadSmartResource(params);
    } else {
        _initLocalUI();
    }
    addLoadingtips(info, newCreate);
}

void ZDrovWindowLoadingWidget::startRelay(int id, const QVariantMap &extra)
{
    if (!m_relayTimer) {
        m_relayTimer = new QTimer(this);
        m_relayTimer->setSingleShot(true);
        connect(m_relayTimer, &QTimer::timeout, this, &ZDrovWindowLoadingWidget::onLabelRelayTimeout);
    }
    // Each relay waits its own time, for the document that it was started for.
    m_relayId = id;
    m_relayTimedOut = false;
    // Starting a timer that still runs begins its time anew, so an earlier relay's wait ends here.
    // It is started before the query, so that an answer finds the wait already running.
    m_relayTimer->start(relayLabelTimeout());
    ZDrovWorkAreaManagerProxy::instance()->queryDocumentStatus(extra, this, "onSoftBussQueryDocumentStatus");
}

void ZDrovWindowLoadingWidget::addLoadingtips(const LoadingInfo &info, bool newCreate)
{
    ZPerfScope perf("ZDrovWindowLoadingWidget::addLoadingtips");
    ZDrovLoadingTipsProxy *tips = ZDrovLoadingTipsProxy::instance();
    if (!tips)
        return;
    ZxLoggerLite::writeInfo("ZDrovLoadingTipsProxy", QStringLiteral("bNewCreate%1").arg(newCreate));
    // Recorded before the tips may be switched off below, so the opening is timed without them
    // too.
    tips->recordStartOpenFile(info);
    if (!tips->isAllEnabled() || newCreate) {
        m_defaultTips->hide();
        m_tipsHost->hide();
        return;
    }

    // This call has an effect: it moves the module's delayed loading on. New documents have
    // returned above and do not count as its first call.
    const bool fromPlugin = tips->isShowPluginTips();
    if (fromPlugin)
        tips->ensurePluginWidget(m_tipsHost, m_pageType, false);
    m_tipsStack->setCurrentWidget(fromPlugin ? m_tipsHost : m_defaultTips);
    // An earlier document may have hidden this widget explicitly, and setCurrentWidget does
    // nothing for a widget that is already current.
    m_tipsStack->currentWidget()->show();
}

void ZDrovWindowLoadingWidget::showLoading(int id, bool report)
{
    m_currentId = id;
    const LoadingInfo *info = record(id);
    if (!info)
        return;
    if (info->usesCloudPanel())
        showCloudPanel(id, report);
    else
        showLocalPanel(*info);
}

// The record is removed last, because the cancel and the choice of the panel still look it up. The
// relay timer is shared, so it is stopped only for the document that it waits for.
void ZDrovWindowLoadingWidget::stopLoading(int id)
{
    stopLoadingtips();
    if (id == m_relayId)
        stopRelayTimer();
    cancelDownload(id);
    // Only the document on show owns the panel's animation: ending another one leaves it turning.
    if (const LoadingInfo *info = shownRecord(id)) {
        const Panel &panel = info->usesCloudPanel() ? m_cloudPanel : m_localPanel;
        panel.animLabel->hide();
        panel.animation->stop();
    }
    m_mapInfo.remove(id);
}

void ZDrovWindowLoadingWidget::stopLoadingtips()
{
    if (ZDrovLoadingTipsProxy *tips = ZDrovLoadingTipsProxy::instance())
        tips->ensureStopCarousel(m_tipsHost);
}

void ZDrovWindowLoadingWidget::updateLoadingProcess(int id)
{
    // Progress is negative while the ring enters, so that part jumps ahead too; a ring that is
    // already leaving is not moved back. setFrame does not repaint, hence the update.
    if (ZDrovRingsProgressBar *ring = shownRing(id); ring && ring->progress() < 100) {
        ring->setFrame(NearlyDoneFrame);
        ring->update();
    }
}

bool ZDrovWindowLoadingWidget::isLabelRelaying() const
{
    // An unknown id yields a default record in the Loading state, so the answer is false.
    return m_mapInfo.value(m_currentId).state == LoadingInfo::Relay;
}

bool ZDrovWindowLoadingWidget::closeSubPageOf(int id)
{
    // Tabs are found through the parent, so under a parent of another type nothing is closed and
    // the answer is false.
    const auto *page = qobject_cast<ZDrovArdoPage *>(parent());
    ZDrovArdoSubPage *document = page ? page->findSubPage(id) : nullptr;
    if (document)
        document->close();
    return document != nullptr;
}

bool ZDrovWindowLoadingWidget::closeCurrentSubPage()
{
    ZDrovArdoSubPage *document = failurepage::currentDocument(qobject_cast<ZDrovArdoPage *>(parent()));
    if (document)
        document->close();
    return document != nullptr;
}

bool ZDrovWindowLoadingWidget::event(QEvent *event)
{
    // A hidden page needs no animation. Both are stopped, whichever panel was in front, and this
    // handler does not start them again on show.
    if (event->type() == QEvent::Hide) {
        m_localPanel.animation->stop();
        m_cloudPanel.animation->stop();
    }
    return QWidget::event(event);
}

void ZDrovWindowLoadingWidget::paintEvent(QPaintEvent *)
{
    // staticMetaObject names this class even for a derived object, so the background does not
    // change with a subclass.
    failurepage::paintBackground(this, staticMetaObject.className());
}
