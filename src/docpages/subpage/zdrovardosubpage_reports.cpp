#include "openperfmarks.h"
#include "zdrovardosubpage_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovopenfilesourceinfocollectmgr.h"
#include "dozovov/core/edition.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "dozovov/stats/zintranetinfocollector.h"
#include "pages/model/zdrovpage.h"

#include <QFileInfo>

using namespace ArdoSubPage;

namespace {

QString textOr(const QVariantMap &map, const char *key, const char *fallback)
{
    const QString text = map.value(key).toString();
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

/// Only the first writer document of a run counts.
void reportIntranetAppStart(int pageType, const QString &icv, const QString &cloudFileId)
{
    static bool sent = false;
    if (!dozovov::isSupported(dozovov::FeatureV7Cloud) || pageType != ZDrovPage::pageArdo || std::exchange(sent, true))
        return;
    ZIntranetInfoCollector *collector = ZIntranetInfoCollector::getInstance();
    collector->sendCommonInfo("app_start", {});
    collector->postDcEvent("ardo_start", {{"icv", icv}, {"cloud_file_id", cloudFileId}});
}

} // namespace

int ZDrovArdoSubPage::openRecordId() const
{
    return m_documentID != 0 ? m_documentID : m_lastDocumentID;
}

OpenReport ZDrovArdoSubPage::describeOpen(OpenKeyPoint keyPoint) const
{
    OpenReport report(openRecordId(), pageType(), keyPoint);
    const QString fileId = m_cloudFileInfo.value("fileId");
    report.describeFile(m_strDocPath, fileId.isEmpty() ? m_fileInfoMap.value("fileId").toString() : fileId);
    return report;
}

void ZDrovArdoSubPage::closeOpenRecord() const
{
    if (m_documentID == 0)
        dismissOpenRecord(m_lastDocumentID, m_pageType);
    else
        discardOpenFileRecord(m_documentID, ZDrovPage::pageTypeToAppName(m_pageType));
}

QString ZDrovArdoSubPage::perfDocKey() const
{
    return makePerfDocKey(m_pageType, m_strDocPath, m_fileInfoMap.value("iscloudfile").toString());
}

void ZDrovArdoSubPage::sendNewDocInfo() const
{
    if (!drovApp || !drovApp->getDcInfo())
        return;
    const QString typeName = ZDrovPage::convertWidgetType(pageType());
    const QString from = textOr(m_fileInfoMap, "from", "unknown");
    dozovov::postEvent("zdrovane_doc_new", {{"pagetype", typeName}, {"from", from}, {"file", m_strDocPath}});

    ZDrovOpenFileSourceInfoCollectMgr *sources = drovApp->getOpenFileSourceInfoCollectMgr();
    if (sources && m_openDocMode != RecoverAsNewMode)
        sources->sendDocOpenSourceInfo(typeName, "local", {{"openSource", from}});
    reportIntranetAppStart(pageType(), m_fileIcv, m_cloudFileInfo.value("fileId"));
}

void ZDrovArdoSubPage::sendOpenDocInfoColl() const
{
    if (!drovApp || !drovApp->getDcInfo())
        return;
    const QString givenName = m_fileInfoMap.value("fileName").toString();
    const QString path = givenName.isEmpty() ? m_strDocPath : givenName;
    const QFileInfo file(path);
    const bool exists = !m_bClosed && file.exists();
    constexpr qint64 Kilobyte = 1024;

    ZDcFields fields = {
        {"pagetype", ZDrovPage::convertWidgetType(pageType())},
        {"suffix", exists ? file.suffix() : QString()},
        {"filesize", QString::number(exists ? (file.size() + Kilobyte - 1) / Kilobyte : 0)},
        {"from", textOr(m_fileInfoMap, "from", "unkown")},
        {"iscloudfile", textOr(m_fileInfoMap, "iscloudfile", "0")},
        {"clouddoctype", m_fileInfoMap.value("clouddoctype").toString()},
    };
    if (!ZDcInfoCDetail::isFirebasePlatform()) {
        fields["filename"] = mixUpDocOpenInfoText(exists ? file.fileName() : givenName);
        fields["fullname"] = mixUpDocOpenInfoText(path);
    }
    if (m_fileInfoMap.contains("fileId"))
        fields["fileid"] = m_fileInfoMap.value("fileId").toString();
    dozovov::postEvent("zdrovane_doc_open", fields,
                       isGeneralDocOpenInfoFullColEnabled() ? ZDcProbability::All : ZDcProbability::OneIn1000);
    reportIntranetAppStart(pageType(), m_fileIcv, m_cloudFileInfo.value("fileId"));
}

void ZDrovArdoSubPage::sendRecoverInfo(bool recovered) const
{
    if (!drovApp)
        return;
    const QString typeName = ZDrovPage::convertWidgetType(pageType());
    const QString fileId = m_cloudFileInfo.value("fileId");
    ZDrovOpenFileSourceInfoCollectMgr *sources = drovApp->getOpenFileSourceInfoCollectMgr();
    if (sources && !m_fileInfoMap.contains("fileOpenEntrance")) {
        sources->sendDocOpenSourceInfo(typeName, fileId.toLongLong() > 0 ? "cloud" : "local",
                                       {{"openSource", "recoverSource"}});
    }
    if (property(CrashedBeforeLoadProperty).toBool()) {
        dozovov::postEvent("zdrovane_component_recovered",
                           {{"pagetype", typeName}, {"recovered", recovered ? "1" : "0"}});
    }
    reportIntranetAppStart(pageType(), m_fileIcv, fileId);
}
