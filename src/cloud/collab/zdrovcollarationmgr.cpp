#include "zdrovcollarationmgr.h"

#include "app/zdrovapplication.h"
#include "cloud/collab/parallelclose.h"
#include "dozovov/core/zxloggerlite.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"

#include <QStringList>

#include <thrift/async/TAsyncChannel.h>

#include <exception>

namespace {

constexpr char SendTag[] = "ZDrovCollarationMgr::notifyHalvernOpenFromWeb";

QMap<QString, QString> textMap(const ZDrovCollarationMgr::Record &record)
{
    QMap<QString, QString> map;
    for (const auto &[key, value] : record)
        map.insert(QString::fromStdString(key), QString::fromStdString(value));
    return map;
}

} // namespace

ZDrovCollarationMgr::ZDrovCollarationMgr(QObject *parent)
    : QObject(parent)
{
    if (ZDrovProcessHost *host = drovApp ? drovApp->processHost() : nullptr)
        connect(host, &ZDrovProcessHost::halvernNotify, this, &ZDrovCollarationMgr::slot_halvernNotify);
}

void ZDrovCollarationMgr::setCollarationInfo(const QString &fileId, const Record &record)
{
    m_collarationChangeInfo.insert(fileId, record);
}

void ZDrovCollarationMgr::updateCooperationStatus(const QString &fileId, const Record &record)
{
    if (!isParallelClosing(fileId)) {
        m_cooperationStatusInfo.insert(fileId, record);
        return;
    }
    Record closed = record;
    closed["cooperationStatus"] = "close";
    m_cooperationStatusInfo.insert(fileId, closed);
    endParallelClose(fileId);
}

void ZDrovCollarationMgr::notifyHalvernOpenFromWeb(const std::string &method, const Record &record, int pageType)
{
    try {
        ZDrovProcessHost *host = drovApp ? drovApp->processHost() : nullptr;
        const std::shared_ptr<ZDrovServicesCobClient> client = host ? host->cobClient(pageType) : nullptr;
        const auto channel = client ? client->getChannel() : nullptr;
        if (channel && channel->good())
            client->ipcCall(QString::fromStdString(method), textMap(record), {nullptr, {}, {}, SendTag});
    } catch (const std::exception &error) {
        ZxLoggerLite::writeError(SendTag, QString::fromUtf8(error.what()));
    }
}

void ZDrovCollarationMgr::slot_halvernNotify(const QString &type, const QMap<QString, QString> &args)
{
    if (type == QLatin1String("getCollarationChangeInfo"))
        flushPendingInfo("collarationChangeInfoFromDrov", args, m_collarationChangeInfo);
    else if (type == QLatin1String("getCooperationStatusInfo"))
        flushPendingInfo("cooperationStatus", args, m_cooperationStatusInfo);
}

void ZDrovCollarationMgr::flushPendingInfo(const std::string &method, const QMap<QString, QString> &args,
                                           QMap<QString, Record> &table)
{
    if (method.empty() || args.isEmpty() || table.isEmpty())
        return;
    const QString fileId = args.value("fileId");
    const auto entry = table.constFind(fileId);
    if (entry == table.constEnd() || entry->empty())
        return;
    const Record record = *entry;
    const auto types = record.find("widgetTypes");
    const QString typeList = types == record.end() ? QString() : QString::fromStdString(types->second);
    for (const QString &type : typeList.split(';', Qt::SkipEmptyParts))
        notifyHalvernOpenFromWeb(method, record, type.toInt());
    table.remove(fileId);
}
