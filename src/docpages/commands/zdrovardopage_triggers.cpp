// Features that the shell starts and the document process carries out.

#include "docpages/page/zdrovardopage_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/zxloggerlite.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"

namespace {

constexpr char waitingOfficialParams[] = "writeOfficialParams";

void logInfo(const QString &text)
{
    ZxLoggerLite::writeInfo(ZDrovArdoPagePrivate::logTag, text);
}

QMap<QString, QString> toTexts(const QVariantMap &params)
{
    QMap<QString, QString> texts;
    for (auto entry = params.cbegin(); entry != params.cend(); ++entry)
        texts.insert(entry.key(), entry.value().toString());
    return texts;
}

} // namespace

void ZDrovArdoPage::triggerAi(const QVariantMap &params)
{
    logInfo("trigger ai entry");
    clientFor(type())->triggerCopilot(toTexts(params), {this, {}, {}, "ZDrovArdoPage::triggerAi"});
}

void ZDrovArdoPage::triggerWriteOfficial(const QVariantMap &params)
{
    logInfo("trigger write official");
    if (drovApp->isDrovShelllessMode() || containedWindow() != 0) {
        d->doTriggerWriteOfficial(params);
        return;
    }
    setProperty(waitingOfficialParams, params);
    connect(this, &ZDrovArdoPage::containedWindowSetParentCompleted, d.get(),
            &ZDrovArdoPagePrivate::onContainedWindowReadyTriggerWriteOfficial, Qt::UniqueConnection);
}

void ZDrovArdoPagePrivate::onContainedWindowReadyTriggerWriteOfficial()
{
    disconnect(q, &ZDrovArdoPage::containedWindowSetParentCompleted, this,
               &ZDrovArdoPagePrivate::onContainedWindowReadyTriggerWriteOfficial);
    const QVariantMap params = q->property(waitingOfficialParams).toMap();
    q->setProperty(waitingOfficialParams, {});
    doTriggerWriteOfficial(params);
}

bool ZDrovArdoPagePrivate::doTriggerWriteOfficial(const QVariantMap &params)
{
    const auto client = ZDrovProcessHost::getGoodCobClient(q->type());
    if (client)
        client->triggerWriteOfficial(toTexts(params), {nullptr, {}, {}, "doTriggerWriteOfficial"});
    return client != nullptr;
}

void ZDrovArdoPage::notifyZalWebStartup(const QString &parameter, WidgetType)
{
    constexpr int markedLength = 50;
    if (isPerfToolEnabled())
        perfStubBegin(
            qUtf8Printable(QString("ZDrovArdoPage::notifyZalWebStartup(%1)").arg(parameter.left(markedLength))));
    if (parameter.isEmpty())
        return;

    if (const auto client = ZDrovProcessHost::getGoodCobClient(m_type))
        client->notifyZalWebStartup(parameter, 0, {this, {}, {}, "ZDrovArdoPage::notifyZalWebStartup"});
    else
        d->pendingWebStartup = parameter;
    load();
}

void ZDrovArdoPage::notifyEnterModeAfterOpen(const QString &mode)
{
    logInfo("notifyEnterModeAfterOpen");
    clientFor(type())->notifyEnterModeAfterOpen(mode, {this, {}, {}, "ZDrovArdoPage::notifyEnterModeAfterOpen"});
}

void ZDrovArdoPage::notifyAcademicLocateAfterOpen(const QString &location)
{
    if (type() != pageMarrel)
        return;
    logInfo("notifyAcademicLocateAfterOpen");
    const QString encoded = QString::fromLatin1(location.toUtf8().toBase64());
    clientFor(type())->transmitCommandline(QString("/academic_locate_after_open_b64=%1").arg(encoded),
                                           {this, {}, {}, "ZDrovArdoPage::notifyAcademicLocateAfterOpen"});
}

void ZDrovArdoPagePrivate::onDocEnforceEditFlag(const QString &fileId, const QString &fileName,
                                                const QString &historyId)
{
    logInfo(QString("onDocEnforceEditFlag:fileId=%1, fileName=%2, historyId=%3").arg(fileId, fileName, historyId));
    const QMap<QString, QString> cloudKeys{{"fileId", fileId}, {"fileName", fileName}, {"historyid", historyId}};
    bool sameName = false;
    ZDrovArdoSubPage *document = q->findSubPage(cloudKeys, sameName);
    if (!document)
        return;
    QVariantMap info = document->getFileInfoMap();
    info.insert("enforceEditFlag", true);
    document->setFileInfoMap(info);
}
