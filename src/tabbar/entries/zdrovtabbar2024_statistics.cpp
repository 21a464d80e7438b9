/*
 * Posts named statistics events with text parameters and logs each one it posts. Without an
 * application or its info object the event is dropped with a log entry, so callers need no check
 * of their own.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/stats/zdcinfoc.h"
#include "tabbar/common/tabbarutil.h"
#include "util/shelllog.h"

void ZDrovTabBar2024Private::postCollectInfoEvent(const QString &name, const QHash<QString, QString> &params)
{
    ZPerfScope perf("ZDrovTabBar2024Private::postCollectInfoEvent");
    if (!drovApp) {
        DROV_LOG_WARNING("No app.");
    } else if (!drovApp->getDcInfo()) {
        DROV_LOG_ERROR("`drovApp->getDcInfo` returns nullptr.");
    } else {
        DROV_LOG_INFO(QString("eventName: %1, params: %2.").arg(name, toLogString(params)));
        dozovov::postEvent(name, params);
    }
}

// Tab launch events share one name and differ in their parameters, such as the action "show"
// followed by "click" for the same id.
void ZDrovTabBar2024Private::postCollectTabLaunchEvent(const QString &type, const QString &id, const QString &action)
{
    postCollectInfoEvent("zdrovane_tab_launch", {{"type", type}, {"id", id}, {"action", action}});
}
