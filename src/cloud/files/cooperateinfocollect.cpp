#include "cooperateinfocollect.h"

#include "app/zdrovapplication.h"

#include <QDateTime>
#include <QWidget>

namespace {

constexpr char CollectorProperty[] = "CooperateInfoCollectCloudToLocal";
constexpr char MaskStep[] = "showmask";

QObject *collector()
{
    return drovApp ? drovApp->property(CollectorProperty).value<QObject *>() : nullptr;
}

} // namespace

void recordCooperateStartInfo(const QString &fileId, const QString &fileName, quint64 startTimeMs)
{
    QObject *target = collector();
    if (!target || fileId.isEmpty() || startTimeMs == 0)
        return;
    QMetaObject::invokeMethod(target, "recordStartInfo", Q_ARG(QString, fileId), Q_ARG(QString, fileName),
                              Q_ARG(quint64, startTimeMs));
}

void recordCooperateStep(const QString &fileId, const QString &step, quint64 timeMs)
{
    if (QObject *target = collector())
        QMetaObject::invokeMethod(target, "recordStep", Q_ARG(QString, fileId), Q_ARG(QString, step),
                                  Q_ARG(quint64, timeMs));
}

void recordCooperateMaskPageState(QWidget *, const QString &fileId, const QString &)
{
    recordCooperateStep(fileId, QString::fromLatin1(MaskStep), quint64(QDateTime::currentMSecsSinceEpoch()));
}

void reportCooperateCloudToLocalFinish(const QString &fileId, const QString &step, const QString &reason, bool first,
                                       bool second)
{
    QObject *target = collector();
    if (!target)
        return;
    if (!step.isEmpty())
        recordCooperateStep(fileId, step, quint64(QDateTime::currentMSecsSinceEpoch()));
    QMetaObject::invokeMethod(target, "reportCloudToLocalFinish", Q_ARG(QString, fileId), Q_ARG(bool, first),
                              Q_ARG(bool, second), Q_ARG(QString, reason));
}
