/*
 * Sets up the presentation page and decides about its loading UI.
 */
#include "zdrovslydwindowcontainerpage.h"

#include "containerpages.h"
#include "zrt/zcmc.h"

ZDrovSlydWindowContainerPage::ZDrovSlydWindowContainerPage(QWidget *parent)
    : ZDrovArdoPage(parent, pageSlyd)
{
}

bool ZDrovSlydWindowContainerPage::IsEnableUnifiedLoadingUI() const
{
    // Evaluated once; later calls return the first result.
    static const bool enabled = zrt::zcmc::support("SlydOpenEnableLumoLoading") && isOpenProgressConfigured("slyd");
    return enabled;
}
