#include "zdrovcentralarea_p.h"

#include "util/unimplemented.h"

ZDrovPage *ZDrovCentralArea::addPage(WidgetType, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovPage *ZDrovCentralArea::addAppPage(WidgetType, const ZAppContext &, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovPage *ZDrovCentralArea::addContainerPage(WidgetType, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovPage *ZDrovCentralArea::addBrowserPage(const QString &, bool, WidgetType, ZDrovSubPage *, const QVariantMap &,
                                            const QString &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovPage *ZDrovCentralArea::addNimbraPage(const QString &, const QString &, bool, ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovCentralArea::addPage(ZDrovPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCentralArea::addStartProxySubPage()
{
    DROV_UNIMPLEMENTED();
}
