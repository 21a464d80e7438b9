#include "innerhlayout.h"

#include "classiclook.h"
#include "dozovov/theme/zrtlhelper.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "zdrovtabbarimpl.h"

InnerHLayout::InnerHLayout(int spacing)
    : m_spacing(spacing)
{
    setContentsMargins({});
    // To the toolkit a negative spacing means the style's.
    setSpacing(qMax(0, spacing));
}

void InnerHLayout::setGeometry(const QRect &rect)
{
    const auto *bar = qobject_cast<ZDrovTabBarImpl *>(parentWidget());
    const QRect row = rect.marginsRemoved(ZRTLHelper::toVisualMargins({0, 0, bar ? bar->reservedWidth() : 0, 0}));
    QHBoxLayout::setGeometry(row);
    if (bar && ZDrovUtils::usingFatTabBar())
        overlapItems(row, bar);
}

void InnerHLayout::overlapItems(const QRect &row, const ZDrovTabBarImpl *bar)
{
    const QRect body = isFatLayout() && bar->tabAt(0) ? tabBodyRect(bar->tabAt(0)) : QRect();
    int x = contentsMargins().left();
    for (int index = 0; index < count(); ++index) {
        QLayoutItem *item = itemAt(index);
        if (item->isEmpty())
            continue;
        const bool isNewTabButton = qobject_cast<ZDrovNewTabButton *>(item->widget());
        const int shift = isNewTabButton ? m_spacing * (bar->flexibleTabCount() > 0 ? 1 : 2) : 0;
        QRect place = item->geometry();
        place.moveCenter(isNewTabButton && body.isValid() ? body.center() : row.center());
        place.moveLeft(x - shift);
        item->setGeometry(ZRTLHelper::toVisualRect(place, bar->rect()));
        x += place.width() + m_spacing;
    }
}
