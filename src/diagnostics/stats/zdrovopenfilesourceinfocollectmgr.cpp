#include "zdrovopenfilesourceinfocollectmgr.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/core/zxloggerlite.h"
#include "openfailurereport.h"
#include "openfilerecords.h"
#include "relateid.h"
#include "storedopenrecords.h"
#include "util/remote/cloudmoduleswitches.h"
#include "util/settings/zdrovsettings.h"

#include <QUuid>

#include <algorithm>

namespace {

constexpr int RelateMemorySize = 100;

bool areFailuresReported()
{
    return ZDrovOpenFileSourceInfoCollectMgr::isAllowSendFileSrcInfo() && isDocOpenFailedReportAllowed();
}

/// Later maps win.
QVariantMap merged(std::initializer_list<QVariantMap> maps)
{
    QVariantMap all;
    for (const QVariantMap &map : maps)
        all.insert(map);
    return all;
}

void appendLinks(QVariantMap &links, const QVariantMap &additions)
{
    for (auto link = additions.cbegin(); link != additions.cend(); ++link) {
        if (link.key().isEmpty())
            continue;
        const QString before = links.contains(link.key()) ? links[link.key()].toString() + '|' : QString();
        links.insert(link.key(), before + link->toString());
    }
}

void postStoredRecords(const QStringList &keys)
{
    for (const QString &key : keys) {
        QVariantMap record = storedOpenFileRecord(key);
        if (record.isEmpty())
            continue;
        if (!validateStoredOpenFileRecord(record))
            return;
        record.remove("appName");
        record.remove("pid");
        record.insert("detail", "source:startup_report");
        postDocOpenFailedEvent(int(OpenFileStageCode::FalsePositive), record);
    }
}

} // namespace

ZDrovOpenFileSourceInfoCollectMgr::ZDrovOpenFileSourceInfoCollectMgr(QObject *parent)
    : QObject(parent)
{
}

ZDrovOpenFileSourceInfoCollectMgr::~ZDrovOpenFileSourceInfoCollectMgr() = default;

bool ZDrovOpenFileSourceInfoCollectMgr::isAllowSendFileSrcInfo()
{
    static const bool allowed = ZDrovCommonSettings().value("ICAllowSendFileSrcInfo", "true").toBool();
    return allowed;
}

void ZDrovOpenFileSourceInfoCollectMgr::processOpenFileInfo(const QString &key, HandleMode mode,
                                                            const QVariantMap &data)
{
    if (key.isEmpty() || !areFailuresReported())
        return;
    switch (mode) {
    case Discard:
        return dropRecord(key);
    case Stage:
        return addStage(key, data);
    case Finish:
        return finishRecord(key, data);
    }
}

void ZDrovOpenFileSourceInfoCollectMgr::addStage(const QString &key, const QVariantMap &data)
{
    const bool isInit = data["isInit"].toBool();
    if (!isInit && !m_records.contains(key))
        return;

    const QVariantMap basic = data["basic"].toMap();
    if (isInit && basic.contains("opentimestamp"))
        createRelateId(basic["pagetype"].toString());

    Record &record = m_records[key];
    record.basic.insert(basic);
    record.other.insert(data["other"].toMap());
    appendLinks(record.link, data["link"].toMap());

    if (data["needPersist"].toBool())
        storeOpenFileRecord(key, merged({record.basic, {{"pid", QCoreApplication::applicationPid()}}, record.link}));
}

void ZDrovOpenFileSourceInfoCollectMgr::finishRecord(const QString &key, const QVariantMap &data)
{
    if (!m_records.contains(key))
        return;

    const Record record = m_records[key];
    const int code = data["code"].toInt();
    QVariantMap flat = merged({record.basic, record.link, record.other, data["basic"].toMap(), data["other"].toMap()});
    if (code == int(OpenFileStageCode::ProcessCrashed) && !flat.contains("relateid")) {
        if (const QString relateId = getRelateId(record.appName()); !relateId.isEmpty())
            flat.insert("relateid", relateId);
    }
    flat.remove("appName");
    sendOpenFileFailureInfoCollect(code, flat);
    dropRecord(key);
}

void ZDrovOpenFileSourceInfoCollectMgr::dropRecord(const QString &key)
{
    removeStoredOpenFileRecord(key);
    const QString appName = m_records.take(key).appName();

    // An id that outlived the application's last open would make every later crash look like one while opening.
    const auto isOfApplication = [&appName](const Record &record) { return record.appName() == appName; };
    if (std::none_of(m_records.cbegin(), m_records.cend(), isOfApplication))
        getRelateId(appName);
}

void ZDrovOpenFileSourceInfoCollectMgr::sendOpenFileFailureInfoCollect(int code, const QVariantMap &record)
{
    if (!m_lock && areFailuresReported() && !record.isEmpty())
        runAfterStartup([code, record] { postDocOpenFailedEvent(code, record); });
}

void ZDrovOpenFileSourceInfoCollectMgr::sendOpenFileStorageInfo()
{
    if (!isDocOpenFailedReportAllowed()) {
        removeAllStoredOpenFileRecords();
        return;
    }

    const QStringList keys = collectStaleOpenFileRecordKeys();
    if (keys.size() > docOpenInfoThreshold()) {
        ZxLoggerLite::writeInfo("ZDrovOpenFileSourceInfoCollectMgr",
                                "sendOpenFileStorageInfo openFileSettings size exceed threshold");
    } else {
        postStoredRecords(keys);
    }
    for (const QString &key : keys)
        removeStoredOpenFileRecord(key);
}

void ZDrovOpenFileSourceInfoCollectMgr::createRelateId(const QString &appName)
{
    if (appName.isEmpty())
        return;

    std::unique_ptr<os::SharedMemory> &memory = m_relateMemories[appName];
    if (!memory || !memory->data())
        memory = std::make_unique<os::SharedMemory>(relateIdMemoryName(appName), RelateMemorySize);
    else if (*memory->data() != '\0')
        return;

    const QByteArray relateId = QUuid::createUuid().toByteArray();
    if (relateId.size() < memory->size())
        qstrcpy(memory->data(), relateId.constData());
}

QString ZDrovOpenFileSourceInfoCollectMgr::getRelateId(const QString &appName)
{
    const auto entry = m_relateMemories.find(appName);
    if (entry == m_relateMemories.end() || !entry->second->data())
        return {};
    const QString relateId = relateIdIn(*entry->second);
    *entry->second->data() = '\0';
    return relateId;
}

void ZDrovOpenFileSourceInfoCollectMgr::runAfterStartup(const std::function<void()> &work)
{
    ZThreadTiming *timing = zcoreApp ? zcoreApp->getThreadTiming() : nullptr;
    if (timing && !timing->isThreadTimingFinished())
        connect(timing, &ZThreadTiming::threadTiming, this, work, Qt::QueuedConnection);
    else
        work();
}
