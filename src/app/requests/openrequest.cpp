#include "openrequest.h"

#include "app/zdrovapplication.h"
#include "update/helper/openurlasync.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>

namespace {

bool openIfMediaFile(const QString &path)
{
    static const QStringList mediaFileSuffixes = {"mp3", "wav",  "mid", "aif", "au",  "ram", "wma", "mmf", "amr",
                                                  "aac", "flac", "ra",  "mp4", "3pg", "avi", "wmv", "rm",  "rmvb",
                                                  "mov", "gif",  "fla", "swf", "mpg", "fli", "flc"};
    // A symbolic link is what a shortcut is elsewhere: the file that it leads to decides.
    const QFileInfo chosen(path);
    const QString target = chosen.isSymLink() ? chosen.canonicalFilePath() : path;
    return mediaFileSuffixes.contains(QFileInfo(target).suffix().toLower())
           && zrt::zsafe::ZProcess::checkLocalFileSafe(target) && openUrlAsync(QUrl::fromLocalFile(target));
}

} // namespace

ZDrovPage::ProxyStrategy defaultProxyStrategy()
{
    return drovApp && drovApp->isDrovShelllessMode() ? ZDrovPage::ActivateEach : ZDrovPage::ActivateLast;
}

ZDrovPage::ProxyStrategy openRequestProxyStrategy(const QVariantMap &options)
{
    const QByteArray action = QByteArray::fromBase64(options.value("operateAction").toString().toUtf8());
    if (action.isEmpty())
        return defaultProxyStrategy();
    const QVariantMap members = QJsonDocument::fromJson(action).object().toVariantMap();
    return ZDrovPage::ProxyStrategy(members.value("proxyStrategy", int(ZDrovPage::ActivateLast)).toInt());
}

ZDrovPluginWidget::WidgetType openRequestPageType(const QStringList &files, const QString &appName)
{
    const QString first = files.value(0);
    if (first.endsWith(".pos"))
        return ZDrovPluginWidget::pageProcessonlocal;
    if ((first.endsWith(".eml") || first.endsWith(".msg")) && zrt::zcmc::support("EmailFileCapability"))
        return ZDrovPluginWidget::pageEmailFile;
    return ZDrovPluginWidget::appName2WidgetType(appName);
}

QStringList takeExtendedCommand(QStringList files, QVariantMap &options)
{
    const QLatin1String prefix("extcmd:");
    for (QString &entry : files) {
        if (entry.startsWith(prefix))
            options.insert("extcmd", std::exchange(entry, {}).mid(prefix.size()));
    }
    return files;
}

void openMediaFilesWithSystem(QStringList &files)
{
    files.erase(std::remove_if(files.begin(), files.end(), openIfMediaFile), files.end());
}
