#include "zdrovdockpanelutility_p.h"

#include "util/unimplemented.h"

ZDrovDockPanelUtility::ZDrovDockPanelUtility(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<ZDrovDockPanelUtilityPrivate>())
{
    DROV_UNIMPLEMENTED();
}

ZDrovDockPanelUtility::~ZDrovDockPanelUtility() = default;

void ZDrovDockPanelUtility::ensureMainCentralArea(QWidget *, QWidget *)
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovDockPanelUtility::getMainCentralArea() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovDockPanelUtility::isDockContainerInnerMode() const
{
    DROV_UNIMPLEMENTED();
    return true;
}

bool ZDrovDockPanelUtility::isDockContainerVisible() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QRect ZDrovDockPanelUtility::getDockContainerGeometry() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

int ZDrovDockPanelUtility::getDockContainerAreaWidth() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QPixmap ZDrovDockPanelUtility::grabDockContainerPixmap() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QPointer<QWidget> ZDrovDockPanelUtility::findRelativeDrovMainWindow(int)
{
    DROV_UNIMPLEMENTED();
    return {};
}
