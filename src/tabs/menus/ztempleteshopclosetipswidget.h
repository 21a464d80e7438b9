#pragma once

#include "zstoreclosetipswidget.h"

/// The close-forever row of the template shop's menus.
class ZTempleteShopCloseTipsWidget : public ZStoreCloseTipsWidget
{
    Q_OBJECT

public:
    explicit ZTempleteShopCloseTipsWidget(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
