#include "zdrovtabbar.h"

#include "util/unimplemented.h"

ZDrovTabBar::ZDrovTabBar(QWidget *parent)
    : QWidget(parent)
{
}

void ZDrovTabBar::newTab(const QVariantMap &, ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovTab *ZDrovTabBar::lastDocumentTab() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTabBar::activateNeighbourTab()
{
    DROV_UNIMPLEMENTED();
}

int ZDrovTabBar::currentPageType() const
{
    DROV_UNIMPLEMENTED();
    return -1;
}

QList<QPainterPath> ZDrovTabBar::activeTabPaths(const QWidget *) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovHeaderBar *ZDrovTabBar::headerBar() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTabBar::setDisableNCHitTest(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTabBar::isPlexaTabButtonVisible() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTabBar::isPlexaTabButtonHovered() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTabBar::event(QEvent *event)
{
    return QWidget::event(event);
}

ZDrovMainWindow *ZDrovTabBar::mainWindow() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovCentralArea *ZDrovTabBar::centralArea() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTabBar::rememberInHistory(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar::onTabTryClose(const ZDrovTab *, int)
{
    DROV_UNIMPLEMENTED();
}
