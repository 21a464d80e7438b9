#include "docpages/page/zdrovardopage_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "docpages/container/zdrovwindowblankenter.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/edition.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "openfilesrequest.h"
#include "util/account/cloudfolders.h"
#include "util/account/zdrovaccountutil.h"
#include "util/settings/zdrovutils.h"
#include "zrt/zcmc.h"

#include <QFileInfo>

namespace {

bool isSlideShowFile(const QString &path)
{
    static const QStringList suffixes{"pps", "ppsx", "ppsm"};
    return suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

void showAccountNotice(ZDrovMainWindow *window)
{
    constexpr auto source = ZDrovMainWindow::GuestNoticeSource::OpenFile;
    if (zrt::zcmc::support("openFileShowAccoutPanel"))
        window->openFileShowAccoutPanel(source);
    else if (!ZDrovAccountUtil::enable2019ForceLoginStyle() && !dozovov::isSupported(dozovov::FeatureNoGuestNotice))
        window->delayShowGuestNoticeDlg(source);
}

QVariantMap dockNoticeFor(const ZDrovArdoSubPage *subPage)
{
    constexpr int LocalDocumentOpen = 2;
    QVariantMap notice{{"docId", QString::number(subPage->documentID())},
                       {"filePath", subPage->getDocPath()},
                       {"pageType", docOpenTypeName(LocalDocumentOpen)}};
    const QVariantMap info = subPage->getFileInfoMap();
    const QVariant shared = info.value("extendParam").toMap().value("roamingFileShareFlag");
    if (shared.isValid() && ZDrovArdoPagePrivate::isPDF(info.value("fileName").toString()))
        notice.insert("cooperationStatus", shared.toBool() ? "open" : "close");
    return notice;
}

} // namespace

bool ZDrovArdoPage::newDocument(const QString &file, const QList<QVariant> &, ProxyStrategy strategy,
                                ZDrovSubPage *relative, const QVariantMap &extra)
{
    ZPerfScope perf("ZDrovArdoPage::newDocument");
    if (!isMatchMode(m_type))
        return false;
    d->log("newDocument");

    ZDrovArdoSubPage *subPage = d->prepareSubPage(nextDocumentID(), true);
    subPage->setOpenDocMode(ZDrovArdoSubPage::NewDocumentMode);
    subPage->setFileInfoMap(extra);
    connect(subPage, &ZDrovArdoSubPage::newDocumentFinished, d.get(), &ZDrovArdoPagePrivate::on_newDocumentFinished);
    subPage->setWindowTitle(getPageTitle());
    subPage->setDocPath(file);
    subPage->setPassword(extra.value("password").toString());

    constexpr int StartTabAndThis = 2;
    const bool added = d->addSubPage(subPage, strategy, relative);
    if (added && centralArea()->subPages()->count() == StartTabAndThis && isSlideShowFile(file) && d->mainWindow())
        d->mainWindow()->showToFront();

    const ZDrovWindowBlankEnter blank(this, subPage->getID() == 0);
    if (strategy != ActivateNone)
        subPage->activate();
    if (extra.value("isDeepLinkCall").toBool())
        triggerAi(extra);
    return true;
}

bool ZDrovArdoPage::openFiles(const QStringList &files, const QList<QVariant> &args, ProxyStrategy strategy,
                              ZDrovSubPage *relative, const QVariantMap &extra, bool showFront)
{
    ZPerfScope perf("ZDrovArdoPage::openFiles");
    ZTraceSpanScope span("drov.ArdoPage.openFiles");
    traceNumberAttr("pageType", m_type);
    traceNumberAttr("strategy", strategy);
    if (!drovApp) {
        traceRecordError(ZTraceError::Environment, "empty drovApp");
        return false;
    }
    if (!isMatchMode(m_type)) {
        traceRecordError(ZTraceError::InvalidParameter, "not match mode");
        return false;
    }
    d->log("openFiles");
    return OpenFilesRequest(d.get(), args, strategy, relative, extra, showFront).run(files);
}

bool ZDrovArdoPage::openPlexaTemp(const QString &file, const QList<QVariant> &, ProxyStrategy strategy,
                                  ZDrovSubPage *relative, const QVariantMap &extra)
{
    ZPerfScope perf("ZDrovArdoPage::openPlexaTemp");
    if (!isMatchMode(m_type))
        return false;
    const int documentId = nextDocumentID();
    bool sameName = false;
    if (ZDrovArdoSubPage *open = findSubPage(file, sameName)) {
        open->setFileInfoMap(extra);
        return true;
    }

    ZDrovArdoSubPage *subPage = d->prepareSubPage(documentId, true);
    subPage->setOpenDocMode(ZDrovArdoSubPage::PlexaTemplateMode);
    subPage->setFileInfoMap(extra);
    subPage->setWindowTitle(getPageTitle());
    subPage->setDocPath(file);
    if (!d->addSubPage(subPage, strategy, relative))
        return false;
    if (strategy == ActivateEach || strategy == ActivateLast) {
        subPage->activate();
        d->makePageCurrent();
    }
    return true;
}

ZDrovArdoSubPage *ZDrovArdoPagePrivate::prepareSubPage(int documentId, bool newCreate)
{
    ZDrovArdoSubPage *subPage = q->createSubPage(q->subPages(), 0);
    subPage->setDocumentID(documentId);
    subPage->setIsNewCreate(newCreate);
    isNewCreate = newCreate;
    return subPage;
}

bool ZDrovArdoPagePrivate::addSubPage(ZDrovArdoSubPage *subPage, ProxyStrategy strategy, ZDrovSubPage *relative)
{
    q->subPages()->addSubPage(subPage);
    const ZDrovCentralArea *area = q->centralArea();
    if (area)
        area->subPages()->addSubPage(subPage, strategy, relative);
    return area;
}

bool ZDrovArdoPagePrivate::hasVisibleSubPage() const
{
    const QList<QPointer<ZDrovSubPage>> subPages = q->subPages()->subPageList();
    if (!drovApp->isDrovShelllessMode())
        return !subPages.isEmpty();
    return std::any_of(subPages.begin(), subPages.end(),
                       [](const QPointer<ZDrovSubPage> &subPage) { return subPage && subPage->isVisible(); });
}

void ZDrovArdoPagePrivate::makePageCurrent()
{
    if (ZDrovCentralArea *area = q->centralArea())
        area->setCurrentPage(q);
}

/// Whether the main window has taken the occasion to ask the user to log in.
bool ZDrovArdoPagePrivate::guideLogin()
{
    static const QHash<int, QString> components{{ZDrovPage::pageArdo, "ardo"},
                                                {ZDrovPage::pageCalq, "calq"},
                                                {ZDrovPage::pageSlyd, "slyd"},
                                                {ZDrovPage::pageMarrel, "pdf"}};
    const QString component = components.value(q->type());
    ZDrovMainWindow *window = mainWindow();
    return window && !component.isEmpty() && window->openFileGuideLogin(loadingStartTime, component);
}

void ZDrovArdoPagePrivate::on_newDocumentFinished()
{
    if (drovApp)
        guideLogin();
}

void ZDrovArdoPagePrivate::on_openFilesFinished(ZDrovArdoSubPage *subPage)
{
    if (!drovApp)
        return;
    // The login prompt may run an event loop.
    const QPointer<ZDrovArdoSubPage> document = subPage;
    const QPointer<ZDrovArdoPagePrivate> self = this;
    const QPointer<ZDrovMainWindow> window = mainWindow();
    if (!guideLogin() && window)
        showAccountNotice(window);
    if (!self || !document)
        return;

    const QString path = document->getDocPath();
    const QVariantMap info = document->getFileInfoMap();
    const QVariantMap notice = dockNoticeFor(document);
    postHandleExtendedFunc(path);
    if (ZDrovUtils::supportDriveLocalFileOnLoadingPage(path))
        reportCloudDriveOpenFile(path);
    if (const QString location = info.value("academicLocateAfterOpen").toString(); !location.isEmpty())
        q->notifyAcademicLocateAfterOpen(location);
    if (ZDrovDockPanelUtility *dock = window ? window->getDockPanelUtility() : nullptr)
        dock->notifyActiveDocOpenFinished(notice.value("docId").toString(), notice);
    if (const QVariantMap aiParams = info.value("aiRunParmas").toMap(); !aiParams.isEmpty())
        q->triggerAi(aiParams);
}
