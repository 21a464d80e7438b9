#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "util/unimplemented.h"
#include "whatsnewpage.h"

namespace {
/// Tells the module that the tab bar has asked for its page.
constexpr int RequestedByTabBar = 2;
} // namespace

void ZDrovTabBar2024Private::ensureWhatsNewButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onAppFirstMainWindowShown(ZDrovMainWindow *, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::executeTasteNewPageTask(const TasteNewPageParam &param)
{
    if (drovApp)
        drovApp->setProperty("ztastenewpage", RequestedByTabBar);
    scheduleTask(Q_FUNC_INFO, 0, [param] { showTasteNewPage(param); });
}
