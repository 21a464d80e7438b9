#include "zdrovardopage_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/edition.h"
#include "dozovov/remote/zdomainmgr.h"
#include "loadingpage/failurepages.h"
#include "loadingpage/loading/zdrovwindowloadingwidget.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "util/account/cloudfolders.h"
#include "util/settings/zdrovutils.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QDateTime>
#include <QLabel>

using Private = ZDrovArdoPagePrivate;

namespace {

bool prefersCloudLoadingWidget()
{
    static const bool preferred = [] {
        if (dozovov::isSupported(dozovov::FeatureV7Cloud))
            return true;
        const ZDomainMgr *domains = drovApp->getDomainMgr();
        if (zrt::zcmc::support("CheckUseLoadingWidgetInLumoDlg") && !(domains && domains->isIntranet()))
            return true;
        return zrt::product::getFuncSwitchState("useLoadingWidgetInLumoDlg", true);
    }();
    return preferred;
}

bool isCloudRequest(const QVariantMap &args)
{
    const int mode = args.value("filemode").toInt();
    return mode == ZDrovArdoSubPage::OpenCloudMode || mode == ZDrovArdoSubPage::NewCloudMode
           || (!args.value("downloadfile").toBool()
               && ZDrovUtils::supportDriveLocalFileOnLoadingPage(args.value("filepath").toString()));
}

ZDrovCloudFileInfo cloudFileOf(const QVariantMap &args)
{
    ZDrovCloudFileInfo file;
    file.roamingId = args.value("roamingid").toString();
    file.fileId = args.value("fileid").toString();
    file.groupId = args.value("groupid").toString();
    file.historyId = args.value("historyid").toString();
    file.fileName = args.value("filename").toString();
    file.permission = args.value("permission").toString();
    file.openVersion = qint64(args.value("fver").toULongLong());
    return file;
}

QVariantMap cloudExtrasOf(const QVariantMap &args)
{
    QVariantMap extra{{"fileName", args.value("filename")}};
    for (const char *key :
         {"appId", "userId", "deviceId", "deviceName", "ftype", "fileid", "uuid", "relayBrand", "source"})
        extra.insert(key, args.value(key));
    if (args.contains("linkId"))
        extra.insert("linkId", args.value("linkId"));
    return extra;
}

void prestartProcess(int pageType)
{
    const ZDrovResourceManager *resources = drovApp->resourceManager();
    if (ZDrovClientProcessManager *manager = resources ? resources->clientProcessMgr() : nullptr)
        manager->prestartClient(pageType);
}

} // namespace

QWidget *ZDrovArdoPagePrivate::loadingWidget() const
{
    return loadingWidgetInLumoDlg ? cloudLoadingWidget.data() : ownLoadingWidget;
}

bool ZDrovArdoPagePrivate::isLoadingWidgetVisible() const
{
    return loadingWidget() && loadingWidget()->isVisible();
}

void ZDrovArdoPagePrivate::initLoadingWidget()
{
    if (!initCloudLoadingWidget()) {
        using Widget = ZDrovWindowLoadingWidget;
        ownLoadingWidget = new Widget(q, q->type(), isNewCreate);
        log("create loading widget in ZDrovane");
        connect(ownLoadingWidget, &Widget::signalDownFinished, this, &Private::onDownCloudFileFinished);
        connect(ownLoadingWidget, &Widget::signalEnforceEditFlag, this, &Private::onDocEnforceEditFlag);
        connect(ownLoadingWidget, &Widget::signalDownloadFinished, this, &Private::onDownloadFileSuccess);
        connect(ownLoadingWidget, &Widget::signalDownloadFailed, this, &Private::slot_downloadFailed);
    }
    addToLayout(loadingWidget());
}

bool ZDrovArdoPagePrivate::initCloudLoadingWidget()
{
    ZDrovCloudSvrProxy *cloud = currentCloudService();
    if (!cloud || !prefersCloudLoadingWidget() || !cloud->isSupportUseLoadingWidget())
        return false;
    cloudLoadingWidget = cloud->createLoadingWidget(q, q->type(), isNewCreate);
    if (!cloudLoadingWidget)
        return false;
    loadingStartTime = QDateTime::currentMSecsSinceEpoch();
    loadingWidgetInLumoDlg = true;
    log("create loading widget in ZLumoDlg");

    const auto forward = [this](const char *signal, const char *slot) {
        dozovov::connectByName(cloudLoadingWidget, signal, this, slot);
    };
    forward(SIGNAL(signalDownFinished(QString, QString, QString, QString, QString, int, qint64, bool, QString)),
            SLOT(onDownCloudFileFinished(QString, QString, QString, QString, QString, int, qint64, bool, QString)));
    forward(SIGNAL(signalDownFinishedV2(QVariantMap)), SLOT(onDownCloudFileFinishedV2(QVariantMap)));
    forward(SIGNAL(signalEnforceEditFlag(QString, QString, QString)),
            SLOT(onDocEnforceEditFlag(QString, QString, QString)));
    forward(SIGNAL(signalDownloadFinished(QString, int)), SLOT(onDownloadFileSuccess(QString, int)));
    forward(SIGNAL(signalDownloadFailed(int, QString)), SLOT(slot_downloadFailed(int, QString)));
    return true;
}

void ZDrovArdoPagePrivate::showLoadingWidget(const QVariantMap &args)
{
    if (!loadingWidgetInLumoDlg && !ownLoadingWidget)
        initWidget(ZDrovArdoPage::LoadingWidget);

    // The source tells whether this document is being relayed, whatever those before it were.
    QString source = args.value("source").toString();
    if (cloudLoadingWidget)
        emit q->sigGetSource(source);
    else if (ownLoadingWidget)
        ownLoadingWidget->setFileKey(source);

    const int documentId = args.value("drovaneDocId").toInt();
    const bool needInit = args.value("needInit").toBool();
    if (needInit)
        addLoadingPage(documentId, args);
    if (!loadingWidget())
        return;

    logLoadingStep("switchPage");
    if (ownLoadingWidget)
        ownLoadingWidget->showLoading(documentId, needInit);
    else
        emit q->sigSwitchLoadingPage(documentId, needInit, isNewCreate);
    if (QWidget *widget = loadingWidget())
        makeCurrent(widget);
}

void ZDrovArdoPagePrivate::addLoadingPage(int documentId, const QVariantMap &args)
{
    const auto text = [&args](const char *key) { return args.value(key).toString(); };
    const auto flag = [&args](const char *key) { return args.value(key).toBool(); };

    const bool isCloud = isCloudRequest(args);
    if (isCloud) {
        // The process starts while the file is being fetched.
        if (!q->containedWindow())
            prestartProcess(q->type());
        emit q->signalLoadingFile(documentId);
    }
    if (!loadingWidget())
        return;

    const ZDrovCloudFileInfo cloudFile = isCloud ? cloudFileOf(args) : ZDrovCloudFileInfo();
    const QVariantMap extra = isCloud ? cloudExtrasOf(args) : QVariantMap();
    const bool isDownload = args.value("filemode").toInt() == ZDrovArdoSubPage::DownloadMode;
    const QVariantMap urlInfo = isDownload ? QVariantMap{{"url", text("url")},
                                                         {"filepath", text("filepath")},
                                                         {"downloadKey", text("downloadKey")},
                                                         {"fileName", text("fileName")}}
                                           : QVariantMap();
    const int pageType = args.value("pageType").toInt();
    const int syncResult = args.value("fileSyncResult").toInt();
    const bool skipOnlineCheck = flag("skiponlinemodestatuschecking");
    const bool skipFinalCheck = flag("skipfinalfilestatuschecking");

    logLoadingStep("addLoadingPage");
    if (ownLoadingWidget) {
        ownLoadingWidget->addLoadingPage(documentId, text("filename"), text("filepath"), text("loadingtips"), isCloud,
                                         cloudFile, isNewCreate, pageType, text("from"), skipOnlineCheck, isDownload,
                                         urlInfo, skipFinalCheck, syncResult, text("fileFullPath"), extra);
    } else {
        emit q->sigAddLoadingPage(documentId, text("filename"), text("filepath"), text("loadingtips"), isCloud,
                                  cloudFile, isNewCreate, pageType, text("from"), flag("enterreadingmode"),
                                  skipOnlineCheck, isDownload, urlInfo, skipFinalCheck, syncResult,
                                  text("fileFullPath"), extra);
    }
}

void ZDrovArdoPagePrivate::logLoadingStep(const char *step) const
{
    if (loadingWidget())
        log(QString("%1:loading widget in %2").arg(step, loadingWidgetInLumoDlg ? "ZLumoDlg" : "ZDrovane"));
}

void ZDrovArdoPage::stopLoading(int documentId)
{
    d->logLoadingStep("stopLoading");
    if (d->cloudLoadingWidget)
        emit sigStopLoading(documentId);
    else if (d->ownLoadingWidget)
        d->ownLoadingWidget->stopLoading(documentId);
}

void ZDrovArdoPage::stopLoadingtips()
{
    d->logLoadingStep("stopLoadingtips");
    if (d->cloudLoadingWidget)
        emit sigStopLoadingTips();
    else if (d->ownLoadingWidget)
        d->ownLoadingWidget->stopLoadingtips();
}

void ZDrovArdoPage::updateLoadingProcess(int documentId)
{
    if (d->cloudLoadingWidget)
        emit sigUpdateLoadingProcess(documentId);
    else if (d->ownLoadingWidget)
        d->ownLoadingWidget->updateLoadingProcess(documentId);
}

bool ZDrovArdoPage::isUseLoadingWidgetInLumoDlg(bool &inLumoDlg) const
{
    if (!d->loadingWidget())
        return false;
    inLumoDlg = d->loadingWidgetInLumoDlg;
    return true;
}

QString ZDrovArdoPage::fetchStatus(int documentId, bool *failed) const
{
    *failed = false;
    return d->ownLoadingWidget ? d->ownLoadingWidget->fetchStatus(documentId, failed) : QString();
}

QString ZDrovArdoPage::failureHeading() const
{
    if (d->currentWidgetType != CrashWidget)
        return {};
    const QWidget *shown = d->stackedLayout->currentWidget();
    const auto *heading = shown ? shown->findChild<QLabel *>(ZDrovFailurePageHeading) : nullptr;
    return heading ? heading->text().simplified() : QString();
}

bool ZDrovArdoPage::isLabelRelaying() const
{
    if (!d->isLoadingWidgetVisible())
        return false;
    if (d->ownLoadingWidget)
        return d->ownLoadingWidget->isLabelRelaying();
    ZDrovCloudSvrProxy *cloud = currentCloudService();
    return cloud && cloud->isLabelRelaying(d->q);
}
