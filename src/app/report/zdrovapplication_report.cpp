#include "app/zdrovapplication_p.h"

#include "app/boot/zdrovsplashscreen.h"
#include "diagnostics/stats/zdrovappinfocollectmgr.h"
#include "diagnostics/stats/zdrovcloudcollectinfomgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztraceconfig.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "overseasstartevents.h"
#include "startup/core/zdrovstartup.h"
#include "tracingsetup.h"
#include "zrt/settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScreen>

namespace {

constexpr quint64 BytesPerMiB = 1024 * 1024;

QString sizeText(QSize size)
{
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

QString screenSizesText()
{
    QJsonArray sizes;
    for (const QScreen *screen : QGuiApplication::screens())
        sizes << sizeText(screen->size() * screen->devicePixelRatio());
    return QString::fromUtf8(QJsonDocument(sizes).toJson(QJsonDocument::Compact));
}

ZDcFields commonStartFields()
{
    const ZDrovCollectInfoHelper::ProcessInfo launch = ZDrovCollectInfoHelper::getProcessInfo();
    // A build has one version text and no other name for it, so the version's name is that text; the build's own
    // id follows as its sub-version.
    return {{"appname", QCoreApplication::applicationName()},
            {"vername", ZDcInfoCDetail::getVersion()},
            {"subvername", ZDcInfoCDetail::getSubVersionName()},
            {"languageid", ZDcInfoCDetail::getLanguage()},
            {"passport", cachedCloudUserId()},
            {"opentype", QString::number(launch.openType)},
            {"from", launch.from},
            {"parentprocessname", launch.parentProcessName},
            {"probability", "1"},
            {"primary_screen_dpi", QString::number(ZLiteStyle::dpi())}};
}

} // namespace

void ZDrovApplication::setOpenFileSource(const QString &filePath, const QString &source)
{
    if (filePath.isEmpty())
        return;
    QStringList parts = source.split('&');
    if (parts.size() < 3)
        parts = QStringList{"", "", ""};

    // Keyed by the cleaned path with its case: names that differ only in case are two files here.
    zrt::ZPluginsSettings settings;
    settings.beginGroup("halvern/filesource/" + QString::fromLatin1(os::pathKey(filePath).toUtf8().toBase64()));
    settings.setValues({{"module", parts[0]}, {"sub_module", parts[1]}, {"position", parts[2]}, {"method", "onsite"}});
}

void ZDrovApplicationPrivate::sendAppStartInfoColl()
{
    const ZPerfScope perf("ZDrovApplication::sendAppStartInfoColl");
    ZDcFields fields = commonStartFields();
    if (startup)
        fields.insert("multicomponent", startup->independentAppTypeDescriptionInfo());
    if (const ZDrovSplashScreen *splash = q->drovSplashScreen(); splash && splash->pluginShowCount() != 0)
        fields.insert("last_show_count", QString::number(splash->pluginShowCount()));
    if (const ZDrovMainWindow *window = q->currentDrovMainWindow())
        fields.insert("main_win_size", sizeText(window->size()));
    if (isTracingFeatureEnabled()) {
        const ZTraceMemoryGate memory = traceMemoryGateState();
        fields.insert("avail_phys_mb", QString::number(memory.availablePhysical / BytesPerMiB));
        fields.insert("total_phys_mb", QString::number(memory.totalPhysical / BytesPerMiB));
    }
    if (ZDcInfoCDetail::isFirebasePlatform())
        fields.insert("screen_size", screenSizesText());

    postOverseasStartEvents();
    dozovov::postEvent("zdrovane_app_start", fields);
    if (appInfoCollectMgr)
        appInfoCollectMgr->sendTabCoexistInfo();
}
