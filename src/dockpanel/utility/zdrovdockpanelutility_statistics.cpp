#include "zdrovdockpanelutility.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zlitestyle.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidget.h"

#include <QSize>

namespace {

/// The event names and click operations of the two panels that have them.
struct PanelEvents
{
    const char *entryClick;
    const char *show;
    const char *duration;
    const char *open;
    const char *close;
};

const PanelEvents *eventsOf(int type)
{
    static constexpr PanelEvents WebIM{"document_imentry_click", "document_imshow", "document_imduration", "openIM",
                                       "closeIM"};
    static constexpr PanelEvents MsgCenter{"document_mcentry_click", "document_mcshow", "document_mcduration", "openMC",
                                           "closeMC"};
    switch (type) {
    case ZDrovPanel::WebIMPanel:
        return &WebIM;
    case ZDrovPanel::MsgCenterPanel:
        return &MsgCenter;
    default:
        return nullptr;
    }
}

QString pageTypeName(const ZDrovSubPage *subPage)
{
    return ZDrovPluginWidget::convertWidgetType(subPage ? subPage->pageType() : ZDrovPluginWidget::invalidWidgetType);
}

void post(const QString &name, const ZDcFields &fields)
{
    const ZCoreApplication *app = ZCoreApplication::instance();
    ZDcInfoC *stats = app ? app->getDcInfo() : nullptr;
    if (!name.isEmpty() && !fields.isEmpty() && stats)
        stats->postGeneralEvent(name, fields, ZDcProbability::All);
}

} // namespace

void ZDrovDockPanelUtility::postDockEntryClickEvent(int type, const ZDrovSubPage *subPage, bool opens,
                                                    const QHash<QString, QString> &extra)
{
    const PanelEvents *events = eventsOf(type);
    if (!events)
        return;
    ZDcFields fields{{"operation", opens ? events->open : events->close},
                     {"open_position", "mainframe"},
                     {"pagetype", pageTypeName(subPage)}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        fields.insert(it.key(), it.value());
    post(events->entryClick, fields);
}

void ZDrovDockPanelUtility::postDockPanelShowEvent(int type, const ZDrovSubPage *subPage)
{
    if (const PanelEvents *events = eventsOf(type)) {
        post(events->show, {{"action", "show"}, {"open_position", "mainframe"}, {"pagetype", pageTypeName(subPage)}});
    }
}

void ZDrovDockPanelUtility::postDockPanelResizeEvent(int type, const ZDrovSubPage *subPage, const QSize &size)
{
    if (const PanelEvents *events = eventsOf(type)) {
        post(events->show, {{"action", "resize"},
                            {"dpi", QString::number(ZLiteStyle::dpi(), 'g', 6)},
                            {"size", QString("%1x%2").arg(size.width()).arg(size.height())},
                            {"open_position", "mainframe"},
                            {"pagetype", pageTypeName(subPage)}});
    }
}

void ZDrovDockPanelUtility::postDockPanelDurationEvent(int type, qint64 duration)
{
    if (const PanelEvents *events = eventsOf(type))
        post(events->duration, {{"duration", QString::number(duration)}});
}
