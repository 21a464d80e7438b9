#pragma once

#include "zstorefakebtntabmenu.h"

/// The right-click menu of the template store's tab-like button.
class ZPlexaFakeBtnTabMenu : public ZStoreFakeBtnTabMenu
{
    Q_OBJECT

public:
    explicit ZPlexaFakeBtnTabMenu(QWidget *parent);

protected:
    ZStoreCloseTipsWidget *createCloseTipsRow() override;
};
