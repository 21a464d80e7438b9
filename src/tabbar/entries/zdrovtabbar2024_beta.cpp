#include "tabbar/core/zdrovtabbar2024_p.h"

#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitepopupwidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/unimplemented.h"

namespace {
constexpr QPoint BetaToolTipOffset(-306, 0);
} // namespace

void ZDrovTabBar2024Private::ensureBetaButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureBetaToolTip()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::showBetaToolTip()
{
    ensureBetaToolTip();
    auto *tip = qobject_cast<ZLitePopupWidget *>(entries.betaToolTip);
    if (!tip)
        return;
    tip->setImmutableRelatedWindow(mainWindow());
    tip->setAnchorOffset(ZLiteStyle::dpiScaledPoint(BetaToolTipOffset));
    tip->popup(entries.betaButton);
}
