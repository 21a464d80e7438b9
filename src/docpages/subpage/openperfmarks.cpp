#include "openperfmarks.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/page/zdrovardopage.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"

using W = ZDrovPluginWidget;

static bool isAnyWindowHosted(W::WidgetType pageType)
{
    for (const ZDrovMainWindow *window : drovApp->mainWindows()) {
        const ZDrovCentralArea *area = window->centralArea();
        const auto *page = area ? qobject_cast<ZDrovArdoPage *>(area->pageByType(pageType)) : nullptr;
        if (page && page->containedWindow())
            return true;
    }
    return false;
}

QString makePerfDocKey(W::WidgetType pageType, const QString &path, const QString &isCloudFile)
{
    if (!isPerfToolEnabled() || !drovApp)
        return {};
    const QStringList fields = {W::convertWidgetType(pageType).toLower(), os::pathKey(path),
                                isAnyWindowHosted(pageType) ? "1" : "0",
                                isCloudFile.isEmpty() ? "0" : isCloudFile.toLower()};
    return QString::fromLatin1(fields.join('|').toUtf8().toBase64());
}

void markClientProcessPerfHits(W::WidgetType pageType)
{
    if (!isPerfToolEnabled() || !drovApp || !drovApp->resourceManager())
        return;
    const ZDrovClientProcessProxy *process =
        drovApp->resourceManager()->clientProcessMgr()->getClientProcessProxy(pageType);
    if (!process)
        return;
    if (process->prestartType() == ZDrovClientProcessProxy::PreStartByShell)
        perfStubBegin("DrovaneDelayPrestartHit");
    if (process->isDelayQuited())
        perfStubBegin("DrovaneDelayQuitHit");
}

ZDrovStartupCounter::AppType startupCounterApp(W::WidgetType pageType)
{
    switch (pageType) {
    case W::pageArdo:
        return ZDrovStartupCounter::Writer;
    case W::pageCalq:
        return ZDrovStartupCounter::Spreadsheet;
    case W::pageSlyd:
        return ZDrovStartupCounter::Presentation;
    case W::pageMarrel:
        return ZDrovStartupCounter::Pdf;
    default:
        return ZDrovStartupCounter::NoApp;
    }
}
