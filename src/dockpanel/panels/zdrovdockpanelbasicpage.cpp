#include "zdrovdockpanelbasicpage.h"

#include "util/unimplemented.h"

ZDrovDockPanelBasicPage::ZDrovDockPanelBasicPage(QWidget *parent)
    : QWidget(parent)
{
}

void ZDrovDockPanelBasicPage::setTitleBarVisible(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelBasicPage::setTitleButtonVisible(TitleActionButton, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelBasicPage::setTitleActionButtonVisible(int button, bool visible)
{
    setTitleButtonVisible(TitleActionButton(button), visible);
}

void ZDrovDockPanelBasicPage::setPanelType(ZDrovPanel::eDockPanelType)
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovDockPanelBasicPage::titleActionButton(TitleActionButton) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
