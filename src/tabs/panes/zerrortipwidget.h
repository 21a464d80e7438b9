#pragma once

#include "dozovov/widgets/zliteuidelayinit.h"

#include <QWidget>

/// The framed box of a large error tip.
class ZErrorTipWidget : public ZLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit ZErrorTipWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
