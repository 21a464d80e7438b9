/*
 * Gives the shared store menu its translated texts, item names and check row, and leaves the
 * building and handling of the items to it.
 */
#include "ztempleteshopfakebtntabmenu.h"

#include "ztempleteshopclosetipswidget.h"

ZTempleteShopFakeBtnTabMenu::ZTempleteShopFakeBtnTabMenu(QWidget *parent)
    : ZStoreFakeBtnTabMenu(parent, {tr("close"),
                                    tr("No longer the default display (the plexa mall updates the template, picture "
                                       "and other materials from time to time)"),
                                    "templateShopTabMenu_close", "templeteShopTabMenu_closeForever",
                                    "templeteShopTabMenu_closeForeverTipsWidget"})
{
}

// The base class sets the row's names, width and text after this call.
ZStoreCloseTipsWidget *ZTempleteShopFakeBtnTabMenu::createCloseTipsRow()
{
    return new ZTempleteShopCloseTipsWidget(this);
}
