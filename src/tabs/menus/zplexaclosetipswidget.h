#pragma once

#include "zstoreclosetipswidget.h"

/// The close-forever row of the template store's menus.
class ZPlexaCloseTipsWidget : public ZStoreCloseTipsWidget
{
    Q_OBJECT

public:
    explicit ZPlexaCloseTipsWidget(QWidget *parent);

    /// Also what the keyboard's focus reads out.
    void setText(const QString &text) override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
