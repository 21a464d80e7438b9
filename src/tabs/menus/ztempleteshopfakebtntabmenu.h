#pragma once

#include "zstorefakebtntabmenu.h"

/// The right-click menu of the template shop's tab-like button.
class ZTempleteShopFakeBtnTabMenu : public ZStoreFakeBtnTabMenu
{
    Q_OBJECT

public:
    explicit ZTempleteShopFakeBtnTabMenu(QWidget *parent);

protected:
    ZStoreCloseTipsWidget *createCloseTipsRow() override;
};
