#include "tabbar/core/zdrovtabbar2024_p.h"

#include "tabs/tab/zdrovtab.h"
#include "util/unimplemented.h"

bool ZDrovTabBar2024Private::ensurePromotionButton(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTabBar2024Private::onShowStartupPopWinFinish(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::watchPromotionTab(ZDrovTab *tab, const QString &id)
{
    connect(tab, &ZDrovTab::tabTryClose, this, [this, id] {
        emit q->promotionTabClicked({{"id", id}, {"action", "close"}, {"alreadyActivate", true}});
    });
}
