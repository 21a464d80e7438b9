#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "cloud/official/officialdocument.h"
#include "componentprocess.h"
#include "diagnostics/trace/ztrace.h"
#include "filetypes.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "startpageaccess.h"
#include "zrt/zcmc.h"

namespace {

using AppType = ZDrovStartup::IndependentAppType;

QStringList handOverArguments(AppType appType, const TypedFileItem &item, const QVariantMap &options)
{
    QStringList arguments;
    if (const QString command = options.value(OpenOption::ExtendedCommand).toString(); !command.isEmpty())
        arguments << "/extcmd=" + command;
    if (item.params.value(OpenOption::DispatchFinal).toString() == "true") {
        arguments << "/smartdispatch_final=true";
        if (const int pageType = ZDrovStartup::independentAppType2WidgetType(appType); pageType >= 0)
            arguments << "/smartdispatch_target_wt=" + QString::number(pageType);
    }
    if (const QString format = item.params.value(OpenOption::DispatchRealFormat).toString(); !format.isEmpty())
        arguments << "/smartdispatch_real_format=" + format;
    return arguments;
}

/// Official documents and ordinary ones have a writer process each: hands the others over, and returns the records that
/// belong in this one. \a official holds what the packages said, in the records' order.
TypedFileItems handOverToOtherWriter(const TypedFileItems &items, const QVector<bool> &official)
{
    TypedFileItems staying;
    for (int index = 0; index < items.size(); ++index) {
        const TypedFileItem &item = items[index];
        if (official.value(index) == drovApp->isOfficialIndepentComponent())
            staying << item;
        else
            runIndependentProcess(AppType::Writer, item.file,
                                  official.value(index) ? QStringList{"/official"} : QStringList());
    }
    return staying;
}

} // namespace

void ZDrovMainWindowPrivate::_openFilesIndependentMode(const TypedFileItems &items, const OpenPlacement &placement)
{
    const ZTraceSpanScope span("drov.ZDrovMainWindow.openFilesIndependentMode");
    QMap<AppType, TypedFileItems> groups = _classifyFileList(items, q);
    const TypedFileItems own = groups.take(servedAppType());
    if (servedAppType() != AppType::Writer || !zrt::zcmc::support("OfficialComponent"))
        return openIndependentGroups(own, own, groups, placement);

    // Which writer a file belongs to is read from its package, off this thread: a package of many parts, or a slow
    // disk, held the window up for as long as it took. The files open once it is known, in the order in which they
    // came: those that need no read wait for the reads asked before them.
    QStringList paths;
    for (const TypedFileItem &item : own)
        paths << item.file;
    findOfficialDocumentFiles(paths, zrt::zcmc::support("OfficialDocUseUOF"), q,
                              [this, own, groups, placement](const QVector<bool> &official) {
                                  openIndependentGroups(own, handOverToOtherWriter(own, official), groups, placement);
                              });
}

void ZDrovMainWindowPrivate::openIndependentGroups(const TypedFileItems &asked, const TypedFileItems &own,
                                                   QMap<AppType, TypedFileItems> groups, const OpenPlacement &placement)
{
    const QPointer<ZDrovMainWindow> alive(q);
    const TypedFileItems withoutApplication = groups.take(AppType::None);
    if (alive && !asked.isEmpty())
        openOwnGroup(own, placement);
    if (alive && !withoutApplication.isEmpty()) {
        // Behind the window's own documents these do not take the focus; a placement that the request chose itself,
        // such as activating every tab, is kept.
        OpenPlacement behind = placement;
        if (!asked.isEmpty() && behind.strategy == ZDrovPage::ActivateLast)
            behind.strategy = ZDrovPage::ActivateNone;
        _openFiles(withoutApplication, behind);
    }
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        for (const TypedFileItem &item : group.value())
            runIndependentProcess(group.key(), item.file, handOverArguments(group.key(), item, placement.options));
    }
}

void ZDrovMainWindowPrivate::openOwnGroup(const TypedFileItems &items, const OpenPlacement &placement)
{
    const QPointer<ZDrovMainWindow> alive(q);
    _openFiles(items, placement);
    // Every file may have gone to the other writer, which leaves nothing to show.
    if (alive && drovApp->isOfficialIndepentComponent() && centralArea && centralArea->subPages()->count() == 1)
        activateStartPageTab(q);
}
