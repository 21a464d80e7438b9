#include "cooperationstats.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/zfilefilter.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"

#include <QDateTime>
#include <QFileInfo>

#include <thrift/async/TAsyncChannel.h>

namespace {

constexpr char CloudToLocalProperty[] = "CooperateInfoCollectCloudToLocal";
constexpr char LocalToCloudProperty[] = "CooperateInfoCollectLocalToCloud";
constexpr char ShowMaskStep[] = "showmask";

enum class Direction { CloudToLocal, LocalToCloud };

QObject *collector(Direction direction)
{
    if (!drovApp)
        return nullptr;
    const QVariant value =
        drovApp->property(direction == Direction::CloudToLocal ? CloudToLocalProperty : LocalToCloudProperty);
    return value.canConvert<QObject *>() ? value.value<QObject *>() : nullptr;
}

// The cloud-to-local collector times each step; the other takes the step alone.
void invokeStep(QObject *target, Direction direction, const QString &fileId, const QString &step)
{
    if (direction == Direction::CloudToLocal)
        QMetaObject::invokeMethod(target, "recordStep", Qt::AutoConnection, Q_ARG(QString, fileId),
                                  Q_ARG(QString, step), Q_ARG(quint64, quint64(QDateTime::currentMSecsSinceEpoch())));
    else
        QMetaObject::invokeMethod(target, "recordStep", Qt::AutoConnection, Q_ARG(QString, fileId),
                                  Q_ARG(QString, step));
}

void reportCooperationFinish(Direction direction, const char *method, const QString &fileId, const QString &step,
                             const QString &text, bool first, bool second)
{
    QObject *target = collector(direction);
    if (!target || fileId.isEmpty())
        return;
    if (!step.isEmpty())
        invokeStep(target, direction, fileId, step);
    QMetaObject::invokeMethod(target, method, Qt::AutoConnection, Q_ARG(QString, fileId), Q_ARG(bool, first),
                              Q_ARG(bool, second), Q_ARG(QString, text));
}

bool hasLiveProcess(int pageType)
{
    static const QList<int> editors{ZDrovPluginWidget::pageArdo, ZDrovPluginWidget::pageCalq,
                                    ZDrovPluginWidget::pageSlyd};
    ZDrovProcessHost *host = drovApp ? drovApp->processHost() : nullptr;
    if (!editors.contains(pageType) || !host)
        return false;
    const std::shared_ptr<ZDrovServicesCobClient> client = host->cobClient(pageType);
    const auto channel = client ? client->getChannel() : nullptr;
    return channel && channel->good();
}

void recordShowMaskStep(Direction direction, const QList<ZDrovPage *> &pages, int pageType, bool processCheck,
                        const QString &fileId)
{
    QObject *target = collector(direction);
    if (!target || pages.isEmpty() || pageType == -1 || fileId.isEmpty())
        return;
    invokeStep(target, direction, fileId, QString::fromLatin1(ShowMaskStep));
    bool exists = false;
    for (const ZDrovPage *page : pages) {
        if (page && page->type() == pageType) {
            exists = !processCheck || hasLiveProcess(pageType);
            break;
        }
    }
    QMetaObject::invokeMethod(target, "record", Qt::AutoConnection, Q_ARG(QString, fileId),
                              Q_ARG(QString, QStringLiteral("existpage")),
                              Q_ARG(QString, exists ? QStringLiteral("1") : QStringLiteral("0")));
}

int editorOfFilterType(ZFileFilter::FileFilterType type)
{
    switch (type) {
    case ZFileFilter::Writer:
        return ZDrovPluginWidget::pageArdo;
    case ZFileFilter::Presentation:
        return ZDrovPluginWidget::pageSlyd;
    case ZFileFilter::Spreadsheet:
        return ZDrovPluginWidget::pageCalq;
    default:
        return -1;
    }
}

} // namespace

void recordCloudToLocalStartInfo(const QString &fileId, const QString &text, quint64 startTime)
{
    QObject *target = collector(Direction::CloudToLocal);
    if (!target || fileId.isEmpty() || startTime == 0)
        return;
    QMetaObject::invokeMethod(target, "recordStartInfo", Qt::AutoConnection, Q_ARG(QString, fileId),
                              Q_ARG(QString, text), Q_ARG(quint64, startTime));
}

void recordCloudToLocalStep(const QString &fileId, const QString &step, quint64 time)
{
    QObject *target = collector(Direction::CloudToLocal);
    if (!target || fileId.isEmpty() || step.isEmpty())
        return;
    QMetaObject::invokeMethod(target, "recordStep", Qt::AutoConnection, Q_ARG(QString, fileId), Q_ARG(QString, step),
                              Q_ARG(quint64, time));
}

void recordLocalToCloudStep(const QString &fileId, const QString &step)
{
    QObject *target = collector(Direction::LocalToCloud);
    if (target && !fileId.isEmpty() && !step.isEmpty())
        invokeStep(target, Direction::LocalToCloud, fileId, step);
}

void reportCloudToLocalFinish(const QString &fileId, const QString &step, const QString &text, bool first, bool second)
{
    reportCooperationFinish(Direction::CloudToLocal, "reportCloudToLocalFinish", fileId, step, text, first, second);
}

void reportLocalToCloudFinish(const QString &fileId, const QString &step, const QString &text, bool first, bool second)
{
    reportCooperationFinish(Direction::LocalToCloud, "reportLocalToCloudFinish", fileId, step, text, first, second);
}

void recordCloudToLocalShowMask(ZDrovMainWindow *window, const QString &fileId, const QString &filePath)
{
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    const ZFileFilter *filter = ZFileFilter::instance();
    if (!area || fileId.isEmpty() || filePath.isEmpty() || !filter)
        return;
    const QString suffix = QFileInfo(filePath).completeSuffix();
    if (suffix.isEmpty())
        return;
    const int pageType = editorOfFilterType(filter->getFileFilterType(suffix));
    if (pageType == -1)
        return;
    recordShowMaskStep(Direction::CloudToLocal, area->pages(), pageType, true, fileId);
}

void recordLocalToCloudShowMask(ZDrovMainWindow *window, const QString &fileId)
{
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area || fileId.isEmpty())
        return;
    recordShowMaskStep(Direction::LocalToCloud, area->pages(), ZDrovPluginWidget::pageNimbraPreview, false, fileId);
}
