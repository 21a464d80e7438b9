#include "zdrovcloudfilesmgr.h"

#include "app/zdrovapplication.h"
#include "cloudopenhelpers.h"
#include "cloudopenlink.h"
#include "diagnostics/stats/zdrovopenfilesourceinfocollectmgr.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/recent/zdcrecords.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "update/helper/openurlasync.h"
#include "util/remote/remotefeatures.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <thrift/protocol/TProtocolException.h>

#include <QUrl>

namespace {

using WidgetType = ZDrovPluginWidget::WidgetType;

constexpr int CloudDocsPageType = 48;
constexpr quint64 SecDocSentOutward = 1;

/// The request as the document page's look-up and reopen take it: booleans as "true" and "false", numbers in decimal.
QMap<QString, QString> textForm(const QVariantMap &request)
{
    QMap<QString, QString> texts;
    for (auto item = request.begin(); item != request.end(); ++item)
        texts.insert(item.key(), item.value().toString());
    return texts;
}

void reportCloudOpen(const QVariantMap &request)
{
    if (ZDrovOpenFileSourceInfoCollectMgr *collector = drovApp ? drovApp->getOpenFileSourceInfoCollectMgr() : nullptr)
        collector->sendDocOpenSourceInfo(request.value("fileName").toString(), "cloud", request);
}

/// Brings an open document of the cloud file forward, as the request asks.
void reuseSubPage(ZDrovArdoPage *page, ZDrovArdoSubPage *subPage, const QVariantMap &request,
                  const QMap<QString, QString> &texts)
{
    traceSetAttrString("ardo.open.reuse_subpage", "true");
    reportCloudOpen(request);
    if (request.value("reuseSubPage").toBool()) {
        page->docReopen(texts);
        return;
    }
    page->updateFileLastRecord(subPage, true, QVariant(texts.value("fromStartPage")).toBool(),
                               QVariant(texts.value("IgnoreWriteLastRecord")).toBool());
    ZDrovMainWindow *holder = ZDrovApplication::findRelativeDrovMainWindow(subPage);
    if (holder && !holder->isActiveWindow())
        holder->showToFront(true, true, false);

    const quint64 control = request.value("secdoccontrol").toULongLong();
    subPage->setSecDocControl(qint64(control));
    subPage->activate(QString(), true);
    if (control == SecDocSentOutward)
        subPage->notifyDocOutWard();

    const QString from = request.value("from").toString();
    if (from.compare("clouddriver", Qt::CaseInsensitive) == 0)
        subPage->zlumodlgCall("checkNewVersionWhenPageActive", {{"fileId", request.value("fileId").toString()},
                                                                {"filePath", subPage->getDocPath()},
                                                                {"subScene", "activateFile"}});
    if (from.contains("sharepanel"))
        subPage->checkSharePanelExportAction(from);
    if (request.value("isDeepLinkCall").toBool())
        page->triggerAi(request);

    ZTraceSpanScope success("drov.CloudFilesMgr.openWithArdo.success", ZTraceKind::Marker);
    if (request.value("activateCuravelTab").toBool())
        subPage->triggerCmd("ActivateCuravelTab");
}

} // namespace

void ZDrovCloudFilesMgr::_openWithArdo(ZDrovPluginWidget::WidgetType pageType, const QVariantMap &request,
                                       ZDrovMainWindow *window)
{
    ZTraceSpanScope span("drov.CloudFilesMgr.openWithArdo", ZTraceKind::Step);
    traceNumberAttr("ardo.open.widget_type", pageType);
    ZDrovMainWindow *target = window ? window : (drovApp ? drovApp->currentDrovMainWindow() : nullptr);
    if (!target) {
        traceRecordError(ZTraceError::Environment, "no available main window");
        return;
    }

    if (ZDrovPage::isMatchMode(pageType)) {
        const QMap<QString, QString> texts = textForm(request);
        ZDrovCentralArea *area = target->centralArea();
        if (!area) {
            traceRecordError(ZTraceError::Environment, "central area is null");
            return;
        }
        ZDrovPage *page = area->addPage(pageType, QString(), {});
        if (!page) {
            traceRecordError(ZTraceError::Environment, "page is null");
            return;
        }
        if (auto *ardoPage = qobject_cast<ZDrovArdoPage *>(page)) {
            bool sameName = false;
            if (ZDrovArdoSubPage *subPage = ardoPage->findSubPage(texts, sameName)) {
                reuseSubPage(ardoPage, subPage, request, texts);
                return;
            }
            if (!request.value("isSwitch").toBool()) {
                if (ZDrovMainWindow *other = target->findOrCreateMainWindow(ZDrovMainWindow::HeaderBarType(0), false))
                    target = other;
            }
        }
    }

    const QString fileId = request.value("fileId").toString();
    if (isCooperationSyncAssistEnabled() && !fileId.isEmpty() && _switchToPageByFileId(fileId, request)) {
        if (request.value("openFrom").toInt() != 0)
            postStartPageMenuActionStat("showExistPage");
        reportCloudOpen(request);
        traceSetAttrString("ardo.open.route", "switchToPageByFileId");
        traceMarker("drov.CloudFilesMgr.openWithArdo.switchToPageByFileId");
        return;
    }

    if (pageType == 38 && !window && drovApp) {
        if (ZDrovMainWindow *ofd = drovApp->getOfdDrovMainWindow())
            target = ofd;
    }
    target->notifyOpenCloudFile(request, pageType);
}

bool ZDrovCloudFilesMgr::_switchToPageByFileId(const QString &fileId, const QVariantMap &request)
{
    ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return false;
    for (int i = 0; i < area->pageCount(); ++i) {
        ZDrovPage *page = area->pageAt(i);
        if (!page || page->type() != CloudDocsPageType)
            continue;
        const QString shown = page->property("File_ID").toString();
        if (shown.isEmpty() || shown != fileId)
            continue;

        area->setCurrentPage(page);
        if (ZDrovSubPage *initial = page->initialSubPage())
            initial->activate(QString(), true);
        else
            page->newDocument(QString(), {}, ZDrovPage::ActivateLast, nullptr, {});

        const QMap<QString, QString> notify = _getNotifyMap(request);
        if (!notify.isEmpty()) {
            const QString address = page->property("File_Url").toString().section('&', 0, 0);
            const QString command = appendQueryToUrl(address, notify);
            if (!command.isEmpty())
                page->notify(command);
        }
        window->showToFront(true, true, false);
        return true;
    }
    return false;
}

QMap<QString, QString> ZDrovCloudFilesMgr::_getNotifyMap(const QVariantMap &request)
{
    const QString from = request.value("from").toString();
    if (!from.contains("sharepanel"))
        return {};
    const int separator = from.indexOf('_');
    return {{"cmd", separator < 0 ? QString() : from.mid(separator + 1)}};
}

void ZDrovCloudFilesMgr::checkLocalEdit(const QVariantMap &request)
{
    const QString fileId = request.value("fileId").toString();
    // A later check of the same file replaces the request that waits.
    m_pendingLocalEditChecks.insert(fileId, request);
    zdc::ZdcIpcArg argument;
    argument.argMap["fileId"] = fileId.toStdString();
    if (IZdcSvrProxy *zdc = drovApp ? drovApp->zdcService() : nullptr)
        zdc->asyncCall("checkLocalEdit", QVariant::fromValue(argument), this, "onCheckLocalEditFinished");
}

void ZDrovCloudFilesMgr::onCheckLocalEditFinished(bool ok, const QString &, const std::string &bytes)
{
    ZTraceSpanScope span("drov.CloudFilesMgr.onCheckLocalEditFinished", ZTraceKind::Step);
    if (!drovApp || !drovApp->zdcService()) {
        traceRecordError(ZTraceError::Environment, "zdcService is null");
        return;
    }
    zdc::ZdcIpcResult result;
    // A failed call carries no result, and bytes that end early fail in the transport rather than the protocol.
    bool decoded = false;
    try {
        if (ok) {
            zdc::decodeBinary(bytes, result);
            decoded = true;
        }
    } catch (const apache::thrift::protocol::TProtocolException &error) {
        ZxLoggerLite::writeError("dozovov", QString("Thrift deserializeStruct failed, TProtocolException error type is "
                                                    "%1, msg is %2")
                                                .arg(int(error.getType()))
                                                .arg(QString::fromUtf8(error.what())));
    } catch (const apache::thrift::TException &error) {
        ZxLoggerLite::writeError(
            "dozovov", QString("Thrift deserializeStruct failed, msg is %1").arg(QString::fromUtf8(error.what())));
    }
    if (!decoded || result.state != 0) {
        traceRecordError(ZTraceError::Environment, "deserializeResult failed");
        return;
    }

    const auto textOf = [&result](const char *key) {
        const auto found = result.resultMap.find(key);
        return found == result.resultMap.end() ? QString() : QString::fromStdString(found->second);
    };
    const QString fileId = textOf("fileId");
    if (fileId.isEmpty()) {
        traceRecordError(ZTraceError::InvalidParameter, "fileId is empty");
        return;
    }
    if (textOf("isSecControlOpen") == "1") {
        // A file under security control opens only through the document centre; nothing opens when its address is
        // refused.
        m_pendingLocalEditChecks.remove(fileId);
        const QString address = secureOpenLink(fileId);
        if (!zrt::zsafe::ZProcess::checkUrl(address)) {
            traceRecordError(ZTraceError::Environment, "secure open refused");
            return;
        }
        openUrlAsync(QUrl(address, QUrl::TolerantMode));
        traceSetAttrString("ardo.open.route", "openUrl");
        return;
    }
    if (!m_pendingLocalEditChecks.contains(fileId)) {
        traceRecordError(ZTraceError::InvalidParameter, "fileId not found");
        return;
    }
    const QVariantMap request = m_pendingLocalEditChecks.take(fileId);
    if (zrt::zcmc::boolValue("CommercialCategory", "isOstrelVersion") && request.value("from").toString() == "vodavevi"
        && !request.value("cloudedit").toBool())
        _openWithOtherProgram(request);
    else
        _openWithArdo(WidgetType(request.value("appType").toInt()), request, nullptr);
}
