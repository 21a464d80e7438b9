#include "zdrovtabwebappmenu.h"

#include "util/unimplemented.h"

void ZDrovTabWebAppMenu::addRefreshAction()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabWebAppMenu::addFeedBackAction()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabWebAppMenu::addReportAction()
{
    DROV_UNIMPLEMENTED();
}
