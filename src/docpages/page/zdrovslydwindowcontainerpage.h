#pragma once

#include "zdrovardopage.h"

/// The document page of the presentation program.
class ZDrovSlydWindowContainerPage : public ZDrovArdoPage
{
    Q_OBJECT

public:
    explicit ZDrovSlydWindowContainerPage(QWidget *parent);

    bool IsEnableUnifiedLoadingUI() const override;
};
