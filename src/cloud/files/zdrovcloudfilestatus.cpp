#include "zdrovcloudfilestatus.h"

#include "util/unimplemented.h"

ZDrovCloudFileStatus::ZDrovCloudFileStatus(QObject *parent, const QString &path)
    : QObject(parent)
    , m_filePath(path)
{
}

QString ZDrovCloudFileStatus::filePath() const
{
    return m_filePath;
}

void ZDrovCloudFileStatus::initState(int)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovCloudFileStatus::requestEntry() const
{
    return m_filePath + QStringLiteral("|false|false|") + m_taskId;
}

void ZDrovCloudFileStatus::updateState(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFileStatus::refreshState()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFileStatus::notifyIfChanged()
{
    DROV_UNIMPLEMENTED();
}

QMap<QString, QString> ZDrovCloudFileStatus::stateMap() const
{
    DROV_UNIMPLEMENTED();
    return {};
}
