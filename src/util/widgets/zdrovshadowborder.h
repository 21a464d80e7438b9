#pragma once

#include "dozovov/widgets/zliteshadowborder.h"

// The shadow of a frameless window, kept in place across screens of different scale.
class ZDrovShadowBorder : public ZLiteShadowBorder
{
    Q_OBJECT

public:
    ZDrovShadowBorder(QWidget *parent, QWidget *host, bool outlined, int thickness);

protected:
    QRect rectFromHost(const QRect &hostRect) override;
    void processOnHostFirstShown() override;

protected slots:
    void onScreenInfoRefresh();
};
