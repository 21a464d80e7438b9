#include "ztempleteshopfakebtntabmenu.h"

#include "ztempleteshopclosetipswidget.h"

ZTempleteShopFakeBtnTabMenu::ZTempleteShopFakeBtnTabMenu(QWidget *parent)
    : ZStoreFakeBtnTabMenu(parent, {"templateShopTabMenu_close", "templeteShopTabMenu_closeForever",
                                    "templeteShopTabMenu_closeForeverTipsWidget"})
{
}

ZStoreCloseTipsWidget *ZTempleteShopFakeBtnTabMenu::createCloseTipsRow()
{
    return new ZTempleteShopCloseTipsWidget(this);
}
