/*
 * Passes the stages of a document's opening to the application's collector. Each submission
 * derives the record's key from the open id and application name, then sends a map as a Stage,
 * Finish or Discard step. Without a collector the stages and the finish are dropped, while a
 * discard falls back to the record stored in the settings. The other functions read the switches
 * for collecting and prepare values for the reports.
 */
#include "openfilerecords.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/fileutils.h"
#include "openfailurereport.h"
#include "storedopenrecords.h"
#include "zdrovopenfilesourceinfocollectmgr.h"
#include "zrt/product.h"
#include "zrt/zcc.h"

#include <QDateTime>

namespace {

using Collector = ZDrovOpenFileSourceInfoCollectMgr;

Collector *openFileCollector()
{
    return drovApp ? drovApp->getOpenFileSourceInfoCollectMgr() : nullptr;
}

QVariantMap basicEntries(const OpenFileBasicInfo &info)
{
    // drovApp is used without a test here, so the caller must first have obtained the collector,
    // which exists only with it.
    QVariantMap basic = {{"isinpreviewmode", drovApp->isInPreviewMode() ? "true" : "false"},
                         {"pagetype", info.appName}};
    const std::pair<const char *, QString> texts[] = {{"fileext", info.fileExt},
                                                      {"fileid", info.fileId},
                                                      {"filetype", info.fileType},
                                                      {"real_filetype", info.realFileType}};
    // Texts that are not known are left out, so a stage does not carry empty entries for them.
    for (const auto &[key, text] : texts) {
        if (!text.isEmpty())
            basic.insert(key, text);
    }
    if (info.isInit)
        basic.insert("opentimestamp", QString::number(QDateTime::currentSecsSinceEpoch()));
    return basic;
}

} // namespace

QString openFileRecordKey(int openId, const QString &appName)
{
    // The id is written as unsigned: 7 gives "ardo_7" and -1 gives "ardo_4294967295". Storing and
    // looking up must both use this form to meet the same record.
    return appName.isEmpty() ? QString() : appName + '_' + QString::number(quint32(openId));
}

void submitOpenFileBasicInfo(int openId, const OpenFileBasicInfo &info)
{
    Collector *collector = openFileCollector();
    if (!collector || info.appName.isEmpty())
        return;

    QVariantMap data = {{"basic", basicEntries(info)}, {"isInit", info.isInit}, {"needPersist", info.needPersist}};
    if (info.keyPoint != 0) {
        data.insert("link", QVariantMap{{"keypointlist", 'P' + QString::number(info.keyPoint)},
                                        {"keypointlinelist", QString::number(info.keyPointLine)}});
    }
    collector->processOpenFileInfo(openFileRecordKey(openId, info.appName), Collector::Stage, data);
}

void submitOpenFileStageCode(int openId, const QString &appName, OpenFileStageCode code, const QString &detail)
{
    Collector *collector = openFileCollector();
    if (!collector)
        return;
    const QVariantMap other = detail.isEmpty() ? QVariantMap() : QVariantMap{{"detail", detail}};
    collector->processOpenFileInfo(openFileRecordKey(openId, appName), Collector::Finish,
                                   {{"other", other}, {"code", QString::number(int(code))}});
}

void discardOpenFileRecord(int openId, const QString &appName)
{
    const QString key = openFileRecordKey(openId, appName);
    if (Collector *collector = openFileCollector()) {
        // With no collector to end it, a record left in the settings is posted here with code 0
        // and the detail "False Positive", and then removed so that it is not found again.
        collector->processOpenFileInfo(key, Collector::Discard, {});
    } else if (QVariantMap record = storedOpenFileRecord(key); !record.isEmpty()) {
        record.insert("detail", "False Positive");
        postDocOpenFailedEvent(int(OpenFileStageCode::FalsePositive), record);
        removeStoredOpenFileRecord(key);
    }
}

QString fileStorageType(const QString &fileId, const QString &path)
{
    // An id that is not a number converts to 0, so the file then counts as local unless its path
    // is a cloud file's.
    const bool cloud = (!path.isEmpty() && dozovov::checkIsCloudFile(path)) || fileId.toLongLong() > 0;
    return cloud ? QStringLiteral("cloud") : QStringLiteral("local");
}

bool isOpenDocInfoCollectEnabled(const QString &appName)
{
    const QHash<QString, QString> keys = {
        {"ardo", zrt::zcc::commonPerfix() + "OpenDocInfoCol/enableDrov"},
        {"slyd", "ardooffice/slyd/OpenDocInfoCol/enableDrov"},
        {zrt::componentTypeName(zrt::ComponentPdf), "ardooffice/pdf/OpenDocInfoCol/enableDrov"},
        {"calq", "ardooffice/calq/OpenDocInfoCol/enableDrov"},
    };
    // An application missing from the table is off, without any setting being read.
    return keys.contains(appName) && zrt::zcc::value(keys[appName], false).toBool();
}

bool isGeneralDocOpenInfoFullColEnabled()
{
    // Read once, so a changed switch takes effect in the next process.
    static const bool enabled = zrt::zcc::value("ardooffice/GeneralDocOpenInfoFullCol/enable", false).toBool();
    return enabled;
}

QString mixUpDocOpenInfoText(const QString &text)
{
    static const bool enabled = zrt::zcc::value("ardooffice/GeneralDocOpenInfoMixedUpCol/enable", false).toBool();
    if (!enabled)
        return text;

    // Each digit stands for the one at the opposite end, so the substitution is its own inverse.
    const QByteArray digits = "0123456789abcdefABCDEF";
    // Base64 first reduces any text to ASCII, so the swap works on single characters; those
    // outside the table stay as they are. "doc" encodes to "ZG9j", where "9" at index 9 of 22
    // changes places with "c" at index 12, giving "ZGcj". Swapping again and decoding restores the
    // text.
    QByteArray mixed = text.toUtf8().toBase64();
    for (char &character : mixed) {
        if (const int index = digits.indexOf(character); index >= 0)
            character = digits[digits.size() - 1 - index];
    }
    return QString::fromLatin1(mixed);
}
