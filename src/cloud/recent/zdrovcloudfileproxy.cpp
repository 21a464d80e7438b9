/*
 * Keeps an in-memory list of the document centre's recent records and passes changes between it
 * and the service. init() connects the service's notices and then asks for the list; the reply is
 * decoded, turned into entries and replaces the cache whole, while notices of created or altered
 * files, and removals, edit it in place. Readers get sorted copies. The list is guarded by one
 * mutex, and recordsChanged() goes out after that mutex is released. Additions and removals are
 * sent to the service without waiting for an answer.
 */
#include "zdrovcloudfileproxy.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/core/zfilefilter.h"
#include "dozovov/core/zxloggerlite.h"
#include "zrt/product.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <limits>

namespace {

constexpr char GetListMethod[] = "getRecentRecordList";
constexpr char AddMethod[] = "addRecentRecord";
constexpr char RemoveLocalMethod[] = "removeLocalRecord";
constexpr char RemoveRemoteMethod[] = "removeRemoteRecord";
// Handed to the service as text, so the compiler does not tie it to the slot: it has to stay equal
// to the name of onGetRecentRecordListFinished(), or the list's reply finds no receiver.
constexpr char ListReplySlot[] = "onGetRecentRecordListFinished";
// The component type of the PDF application.
constexpr int PdfComponent = 3;

// Null without the application object or when that has no service. It is looked up anew for each
// use, so callers test the result each time.
IZdcSvrProxy *service()
{
    return drovApp ? drovApp->zdcService() : nullptr;
}

bool isLocal(const RecordInfo &record)
{
    return record.type == RecordType::LocalFolder || record.type == RecordType::LocalFile;
}

// An empty key names no record: local records have no file id, and a file id may be unknown yet.
template <typename Entry>
bool matches(const Entry &entry, const QString &key)
{
    // The entry's type is a template parameter because Entry is private to the class and could not
    // be named here. One key may be a file id, a folder or a full path, so callers need not know
    // which kind they hold.
    return !key.isEmpty() && (entry.fileId == key || entry.folderPath == key || entry.info.filePath == key);
}

QString text(const std::string &bytes)
{
    return QString::fromStdString(bytes);
}

std::string bytes(const QString &text)
{
    return text.toStdString();
}

// The record's times are seconds since 1970, of which the low 32 bits count.
QDateTime timeOf(int64_t seconds)
{
    // The cast wraps: 4294967356, which is 2^32 + 60, gives 60 and so one minute after the start
    // of 1970.
    return QDateTime::fromSecsSinceEpoch(qint64(quint32(seconds)));
}

// A time that 32 unsigned bits of seconds cannot hold, or none, is taken as now.
int64_t secondsOf(const QDateTime &time)
{
    // An invalid time becomes -1 and so falls under the same test as times before 1970. 4294967295
    // is the last value kept; 4294967296 would come back from timeOf() as 0, and is replaced by
    // the present.
    const qint64 seconds = time.isValid() ? time.toSecsSinceEpoch() : -1;
    if (seconds < 0 || seconds > qint64(std::numeric_limits<quint32>::max()))
        return QDateTime::currentSecsSinceEpoch();
    return seconds;
}

struct SuffixApp
{
    const char *suffix;
    const char *app;
};

// Suffixes stand without their dot, as appNameForSuffix() receives them. Several may lead to one
// application, as "otl" and "motl" do.
constexpr SuffixApp SuffixApps[] = {
    {"pof", "po_mind"},   {"pom", "po_flow"}, {"ardonote", "ardonote"}, {"ckt", "ckt"},
    {"otl", "otl"},       {"motl", "otl"},    {"dbt", "dbt"},           {"kw", "kw"},
    {"ardosc", "ardosc"}, {"xmind", "xmind"}, {"pos", "pos"},           {"vsd", "vsd"},
    {"vsdx", "vsdx"},
};

void sendWithoutReply(IZdcSvrProxy *zdc, const char *method, const QVariant &argument)
{
    zdc->asyncCall(QString::fromLatin1(method), argument);
}

} // namespace

ZDrovCloudFileProxy *ZDrovCloudFileProxy::instance()
{
    // Created at the first call and never deleted, so the pointer stays valid up to the end of the
    // process, also for code that runs during static destruction.
    static ZDrovCloudFileProxy *const cache = new ZDrovCloudFileProxy;
    return cache;
}

void ZDrovCloudFileProxy::init()
{
    if (m_initialised)
        return;
    // Set before anything is connected: a second pass would connect each notice twice, and its
    // slot would then run twice for one signal.
    m_initialised = true;
    IZdcSvrProxy *zdc = service();
    if (QObject *source = zdc ? zdc->eventObject() : nullptr) {
        // The source is known only as a QObject, so the signals are matched by their text when
        // this runs. A parameter type that differs from the declared one leaves that notice
        // unconnected, with no more than a warning at run time.
        connect(source, SIGNAL(signalRecentRecordsChanged(QString, QMap<QString, QString>)), this,
                SLOT(onRecentRecordsChanged(QString, QMap<QString, QString>)));
        connect(source, SIGNAL(signalNotifyFileCreation(NotifyDocFileCreationArg)), this,
                SLOT(onNotifyFileCreation(NotifyDocFileCreationArg)));
        connect(source, SIGNAL(signalNotifyFileAction(NotifyDocFileActionArg)), this,
                SLOT(onNotifyFileAction(NotifyDocFileActionArg)));
        connect(source, SIGNAL(signalNotifyFilePropertyChanged(NotifyDocFilePropertyArg)), this,
                SLOT(onNotifyFilePropertyChanged(NotifyDocFilePropertyArg)));
        connect(source, SIGNAL(signalLoginStatusChanged()), this, SLOT(onLoginStatusChanged()));
    }
    // Asked for after the connections are made, so that changes announced while the request is
    // under way are heard.
    getRecentRecordList();
}

bool ZDrovCloudFileProxy::getRecentRecordList()
{
    IZdcSvrProxy *zdc = service();
    if (!zdc)
        return false;
    // Returns before the answer is there; true means that the request went out. The cache stays as
    // it is until the slot has read the reply.
    zdc->asyncCall(QString::fromLatin1(GetListMethod), QVariant::fromValue(zdc::GetRecentRecordListArg()), this,
                   QString::fromLatin1(ListReplySlot));
    return true;
}

bool ZDrovCloudFileProxy::decodeRecordListResult(const std::string &bytes, zdc::GetRecentRecordListResult &result)
{
    try {
        zdc::decodeBinary(bytes, result);
        return true;
    } catch (const apache::thrift::protocol::TProtocolException &error) {
        // TProtocolException derives from TException, so its handler has to come first; the other
        // way round, the error type would never be logged.
        ZxLoggerLite::writeError(
            QStringLiteral("dozovov"),
            QStringLiteral("Thrift deserializeStruct failed, TProtocolException error type is %1, msg is %2")
                .arg(int(error.getType()))
                .arg(QString::fromUtf8(error.what())));
    } catch (const apache::thrift::TException &error) {
        ZxLoggerLite::writeError(
            QStringLiteral("dozovov"),
            QStringLiteral("Thrift deserializeStruct failed, msg is %1").arg(QString::fromUtf8(error.what())));
    }
    return false;
}

void ZDrovCloudFileProxy::onGetRecentRecordListFinished(bool ok, const QString &, const std::string &bytes)
{
    if (!service())
        return;
    // A result that cannot be read whole says nothing about the list: the cache keeps what it has.
    zdc::GetRecentRecordListResult result;
    // Decoding comes first, so bytes that cannot be read are logged even when the call itself
    // reports failure. A readable result with state 0 and no records is valid and empties the
    // cache.
    if (!decodeRecordListResult(bytes, result) || !ok || result.state != 0)
        return;
    // Converted before the mutex is taken, so that readers on other threads wait only for the
    // assignment.
    Entries records;
    records.reserve(int(result.recordList.size()));
    for (const zdc::RecentFileItem &item : result.recordList)
        records << toRecordInfo(item);
    {
        QMutexLocker lock(&m_listMutex);
        m_records = records;
    }
    // Emitted outside the lock: a directly connected slot may call recentRecords(), which takes
    // the same mutex, and that mutex is not recursive.
    emit recordsChanged();
}

void ZDrovCloudFileProxy::onRecentRecordsChanged(const QString &, const QMap<QString, QString> &)
{
    getRecentRecordList();
}

void ZDrovCloudFileProxy::onLoginStatusChanged()
{
    getRecentRecordList();
}

void ZDrovCloudFileProxy::onNotifyFileAction(const NotifyDocFileActionArg &notice)
{
    for (const zdc::DocFileActionItem &item : notice.actionList)
        removeCachedRecord(text(item.key));
}

void ZDrovCloudFileProxy::onNotifyFileCreation(const NotifyDocFileCreationArg &notice)
{
    // Collects the items that the cache lacks. Looking and appending happen under one lock, so no
    // other change to the list can come between them. An item whose file id is already cached
    // leaves the cached entry untouched.
    Entries taken;
    {
        QMutexLocker lock(&m_listMutex);
        for (const zdc::RecentFileItem &item : notice.itemList) {
            const Entry record = toRecordInfo(item);
            const auto known = [&](const Entry &cached) { return matches(cached, record.fileId); };
            if (std::none_of(m_records.cbegin(), m_records.cend(), known))
                taken << record;
        }
        m_records << taken;
    }
    if (!taken.isEmpty())
        emit recordsChanged();
}

void ZDrovCloudFileProxy::onNotifyFilePropertyChanged(const NotifyDocFilePropertyArg &notice)
{
    bool changed = false;
    {
        QMutexLocker lock(&m_listMutex);
        for (const zdc::RecentFileItem &item : notice.itemList) {
            // The first entry that matches the file id is replaced whole, its keys included, and
            // keeps its position; an item that matches none is skipped, not added.
            const QString key = text(item.fileId);
            const auto found = std::find_if(m_records.begin(), m_records.end(),
                                            [&](const Entry &cached) { return matches(cached, key); });
            if (found == m_records.end())
                continue;
            *found = toRecordInfo(item);
            changed = true;
        }
    }
    if (changed)
        emit recordsChanged();
}

// Drops at most one record, the first that matches. With no match, as for an empty key, nothing is
// signalled.
void ZDrovCloudFileProxy::removeCachedRecord(const QString &key)
{
    {
        QMutexLocker lock(&m_listMutex);
        const auto found =
            std::find_if(m_records.begin(), m_records.end(), [&](const Entry &cached) { return matches(cached, key); });
        if (found == m_records.end())
            return;
        m_records.erase(found);
    }
    emit recordsChanged();
}

void ZDrovCloudFileProxy::addRecentRecord(const QVariantMap &record)
{
    IZdcSvrProxy *zdc = service();
    if (!zdc)
        return;
    const int recordType = record.value(QStringLiteral("recordType")).toInt();
    const QString appName = record.value(QStringLiteral("appName")).toString();
    const QString path = record.value(QStringLiteral("filePath")).toString();
    if (dozovov::checkIsCloudFile(path))
        return;
    // The service gets native separators: on Windows "C:/docs/a.pom" is sent with backslashes,
    // with its folder "C:\docs" as filePath and "a.pom" as fileName. The whole native path serves
    // as record id too. The cache is not touched here, so the record shows once a notice or a new
    // fetch brings it.
    const QString nativePath = QDir::toNativeSeparators(path);
    const QFileInfo file(path);

    zdc::AddRecentRecordArg argument;
    zdc::RecentFileItem &item = argument.record;
    item.fileAccessTime = secondsOf(record.value(QStringLiteral("accessTime")).toDateTime());
    item.fileType = int64_t(recordType);
    item.appType = bytes(appName);
    item.filePath = bytes(QDir::toNativeSeparators(file.path()));
    item.fileName = bytes(file.fileName());
    item.fileSize = file.exists() ? file.size() : 0;
    item.fileAbsPath = bytes(nativePath);
    item.recordId = bytes(nativePath);
    sendWithoutReply(zdc, AddMethod, QVariant::fromValue(argument));
}

void ZDrovCloudFileProxy::removeRecentRecord(const QString &key)
{
    // The cache goes first, so the lists lose the record without waiting for the service. The same
    // key then goes out as the local deletion key and as the remote file id.
    removeCachedRecord(key);
    removeLocalRecord(key);
    removeRemoteRecord(key);
}

bool ZDrovCloudFileProxy::removeLocalRecord(const QString &key)
{
    IZdcSvrProxy *zdc = service();
    if (!zdc)
        return false;
    zdc::RemoveLocalRecordArg argument;
    argument.deletionKey = bytes(key);
    sendWithoutReply(zdc, RemoveLocalMethod, QVariant::fromValue(argument));
    // Says that the request was sent, not that a record was removed; no reply is asked for.
    return true;
}

bool ZDrovCloudFileProxy::removeRemoteRecord(const QString &key)
{
    IZdcSvrProxy *zdc = service();
    if (!zdc)
        return false;
    zdc::RemoveRemoteRecordArg argument;
    argument.fileId = bytes(key);
    sendWithoutReply(zdc, RemoveRemoteMethod, QVariant::fromValue(argument));
    return true;
}

RecordInfoList ZDrovCloudFileProxy::recentRecords() const
{
    QMutexLocker lock(&m_listMutex);
    // Sorts the cache itself, which is why m_records is mutable and the lock is needed even for
    // reading. Records with equal access times keep their order, so lists do not jump between
    // calls.
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](const Entry &a, const Entry &b) { return a.info.accessTime > b.info.accessTime; });
    RecordInfoList records;
    records.reserve(m_records.size());
    for (const Entry &entry : qAsConst(m_records))
        records << entry.info;
    return records;
}

RecordInfoList ZDrovCloudFileProxy::localRecords() const
{
    RecordInfoList local;
    // recentRecords() takes the lock and returns a copy, so this loop needs no lock; holding the
    // mutex around the call would deadlock.
    for (const RecordInfo &record : recentRecords()) {
        if (isLocal(record))
            local << record;
    }
    return local;
}

ZDrovCloudFileProxy::Entry ZDrovCloudFileProxy::toRecordInfo(const zdc::RecentFileItem &item)
{
    // The item's filePath is the folder and goes into the entry's keys, while the full path in
    // fileAbsPath becomes the record's filePath.
    Entry entry{{}, text(item.fileId), text(item.filePath)};
    RecordInfo &record = entry.info;
    record.type = RecordType(int32_t(item.fileType));
    record.displayName = text(item.fileName);
    record.filePath = text(item.fileAbsPath);
    record.accessTime = timeOf(item.fileAccessTime);
    record.fixed = item.isFixed;
    record.appName = text(item.appType);
    // A name outweighs the application sent by the service, even when its suffix gives none:
    // "plan.v2.xmind" is looked up as "xmind", and "README" ends with an empty appName. The sent
    // application stays only for a record without a name.
    if (!record.displayName.isEmpty()) {
        const int dot = record.displayName.lastIndexOf('.');
        record.appName = appNameForSuffix(dot < 0 ? QString() : record.displayName.mid(dot + 1));
    }
    return entry;
}

QString ZDrovCloudFileProxy::appNameForSuffix(const QString &suffix)
{
    if (suffix.isEmpty())
        return {};
    const ZFileFilter *filter = ZFileFilter::instance();
    const std::pair<ZFileFilter::FileFilterType, QString> kinds[] = {
        {ZFileFilter::Writer, QStringLiteral("ardo")},       {ZFileFilter::Spreadsheet, QStringLiteral("calq")},
        {ZFileFilter::Presentation, QStringLiteral("slyd")}, {ZFileFilter::Pdf, zrt::componentTypeName(PdfComponent)},
        {ZFileFilter::Ofd, QStringLiteral("ofd")},
    };
    // The filter's kinds are tried in this order and before the table, so a suffix that the filter
    // supports never reaches the table's row.
    for (const auto &[kind, app] : kinds) {
        if (filter && filter->isSupportExt(kind, suffix))
            return app;
    }
    for (const SuffixApp &row : SuffixApps) {
        // Compares with case: "xmind" is found here, "XMIND" is not and gives an empty name.
        if (suffix == QLatin1String(row.suffix))
            return QString::fromLatin1(row.app);
    }
    return {};
}
