#include "zprivilegeresource.h"

#include "zquorvinfileservice.h"

#include <QFileInfo>

IZQuorvinService *ZPrivilegeResource::GetQuorvinService()
{
    if (!QFileInfo::exists(ZQuorvinFileService::configFilePath()))
        return nullptr;
    static ZQuorvinFileService service;
    return &service;
}

QIcon ZPrivilegeResource::getCommonIcon(const QString &name)
{
    // A name is one file of the folder, never a path into another.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith('.'))
        return {};
    const QString path = QStringLiteral(":/icons_svg/privilege/%1.svg").arg(name);
    if (!QFileInfo::exists(path))
        return {};
    return QIcon(path);
}
