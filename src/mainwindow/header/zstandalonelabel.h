#pragma once

#include "dozovov/widgets/zlitelabel.h"

/// A label by which its window can be dragged.
class ZStandaloneLabel : public ZLiteLabel
{
    Q_OBJECT

public:
    using ZLiteLabel::ZLiteLabel;

protected:
    bool event(QEvent *event) override;
};
