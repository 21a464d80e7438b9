#include "filenames.h"

#include <QObject>

QString lastPathComponent(const QString &path)
{
    const QString slashed = path.startsWith('/') ? path : QString(path).replace('\\', '/');
    const QString trimmed = slashed.endsWith('/') ? slashed.chopped(1) : slashed;
    const int separator = trimmed.lastIndexOf('/');
    return separator < 0 ? path : trimmed.mid(separator + 1);
}

QString chopLastSuffix(const QString &name)
{
    const int dot = name.lastIndexOf('.');
    return dot < 0 ? name : name.left(dot);
}

QString fileIdProperty(const QObject *object)
{
    const QString id = object ? object->property("File_ID").toString() : QString();
    return id == QLatin1String("-1") ? QString() : id;
}

QString fileIdFromArgs(const QVariantMap &arguments)
{
    const QString id = arguments.value("fileId").toString();
    return id.isEmpty() ? arguments.value("fileid").toString() : id;
}

bool isPreviewOrRadarSource(const QString &source)
{
    static const QStringList sources{"preview_pane", "file_radar", "radar"};
    return sources.contains(source);
}
