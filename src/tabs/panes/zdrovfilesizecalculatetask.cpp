#include "zdrovfilesizecalculatetask.h"

#include <QFileInfo>

ZDrovFileSizeCalculateTask::ZDrovFileSizeCalculateTask(const QString &path, const QMap<QString, QString> &record)
    : m_path(path)
    , m_record(record)
{
}

ZDrovFileSizeCalculateTask::~ZDrovFileSizeCalculateTask() = default;

void ZDrovFileSizeCalculateTask::runTask()
{
    if (m_path.isEmpty() || m_record.isEmpty())
        return;
    const QFileInfo file(m_path);
    if (!file.exists())
        return;
    m_size = file.size();
    m_record.insert(QStringLiteral("fileSize"), QString::number(m_size));
}

void ZDrovFileSizeCalculateTask::onRunComplete()
{
    emit sigCalculateFinished(m_path, m_record);
}
