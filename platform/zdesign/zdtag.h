#pragma once

#include "zdlabel.h"

namespace zd {

// A word on a small tinted plate.
class ZDTag : public ZDLabel
{
    Q_OBJECT

public:
    explicit ZDTag(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zd
