#include "zdcinfoc.h"

#include "dozovov/core/zrotatingfile.h"
#include "os/paths.h"
#include "zdcinfocdetail.h"
#include "zrt/product.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

#include <atomic>

namespace {

constexpr qint64 MaxFileSize = 2 * 1024 * 1024;
// With a stalled disk, further events are dropped rather than piled up.
constexpr int MaxWaitingEvents = 10'000;
constexpr int ExitWaitMs = 1000;

QByteArray toRecord(const QString &name, const ZDcFields &fields, ZDcProbability probability, qint64 time)
{
    QJsonObject values;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        values.insert(field.key(), field.value());
    const QJsonObject record = {{"name", name}, {"time", time}, {"sampling", int(probability)}, {"fields", values}};
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

} // namespace

struct ZDcInfoC::Private
{
    ZRotatingFile file{os::dataDir() + "/statistics/events.jsonl", MaxFileSize};
    QThreadPool writer;
    std::atomic_int waitingEvents = 0;
};

ZDcInfoC::ZDcInfoC()
    : d(new Private)
{
    // One thread keeps the events in order.
    d->writer.setMaxThreadCount(1);
    qAddPostRoutine([] { instance()->flush(ExitWaitMs); });
}

ZDcInfoC *ZDcInfoC::instance()
{
    // Never destroyed: events are posted until the very end.
    static auto *service = new ZDcInfoC;
    return service;
}

void ZDcInfoC::ensurePolished()
{
    ZDcInfoCDetail::getGuid();
}

void ZDcInfoC::postGeneralEvent(const QString &name, const ZDcFields &fields, ZDcProbability probability)
{
    if (d->waitingEvents >= MaxWaitingEvents || zrt::product::isDisableGlobalInfocollect())
        return;
    ++d->waitingEvents;
    d->writer.start([this, name, fields, probability, time = QDateTime::currentMSecsSinceEpoch()] {
        d->file.appendLine(toRecord(name, fields, probability, time));
        --d->waitingEvents;
    });
}

void ZDcInfoC::postAppEndEvent(int waitMs)
{
    postGeneralEvent("app_end", {{"app", QCoreApplication::applicationName()}});
    flush(waitMs);
}

bool ZDcInfoC::canSendByCurUser(ZDcProbability probability)
{
    return qHash(ZDcInfoCDetail::getGuid()) % uint(probability) == 0;
}

bool ZDcInfoC::flush(int waitMs)
{
    return d->writer.waitForDone(waitMs);
}

QString ZDcInfoC::filePath() const
{
    return d->file.path();
}

void dozovov::postEvent(const QString &name, const ZDcFields &fields, ZDcProbability probability)
{
    if (QCoreApplication::instance())
        ZDcInfoC::instance()->postGeneralEvent(name, fields, probability);
}
