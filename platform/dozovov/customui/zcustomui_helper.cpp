/*
 * Loads an icon for a plug-in by comparing canonical paths before it opens the picture.
 */
#include "zcustomui_helper.h"

#include "dozovov/plugin/zplugin.h"
#include "dozovov/theme/zdrawhelper.h"

#include <QDir>

QIcon ZCustomUi_Helper::getImage(const QObject *owner, const QString &name)
{
    const auto *plugin = qobject_cast<const ZPlugin *>(owner);
    if (!plugin)
        return {};
    const QDir folder(plugin->localPath());
    const QString path = QFileInfo(folder, name).canonicalFilePath();
    // The added slash keeps a folder `ab` from matching a neighbour `abc`.
    return path.startsWith(folder.canonicalPath() + '/') ? ZDrawHelper::loadFullPathIcon(path) : QIcon();
}
