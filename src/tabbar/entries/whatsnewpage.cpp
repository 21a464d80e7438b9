#include "whatsnewpage.h"

#include "dozovov/remote/zlantrel.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zlibrary.h"

#include <QJsonDocument>

namespace {

void storeGroup(const QString &key, qint64 project, qint64 group)
{
    const QJsonObject config = ZLantrel::groupConfig(group, project);
    if (!config.isEmpty())
        zrt::ZPluginsSettings().setValue("zwhatsnewpage/" + key, QJsonDocument(config).toJson(QJsonDocument::Compact));
}

} // namespace

void showTasteNewPage(TasteNewPageParam param)
{
    static const QString path = zrt::dirs::getLibRelativePath("ztastenewpage");
    zrt::zsafe::ZLibrary library(path);
    if (!library.loadFramework())
        return;
    if (const auto create = library.resolve<void(TasteNewPageParam *)>("CreateTasteNewPageWidget"))
        create(&param);
}

void storeWhatsNewConfig(qint64 project, qint64 group)
{
    storeGroup("config", project, group);
}

void storeWhatsNewCompetitorConfig(qint64 project, qint64 group)
{
    storeGroup("competitor", project, group);
}
