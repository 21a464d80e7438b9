#pragma once

#include "dozovov/customui/zcustomui_base.h"

/// The shell's handler for the interface entries that plug-ins describe.
class ZCustomUi_Drov : public ZCustomUi_Base
{
    Q_OBJECT

public:
    using ZCustomUi_Base::ZCustomUi_Base;

    ZCustomUi_CustomUIBase *createCustomUi(QObject *parent, IJSApiBrowsersGroup *browsers) override;
    QString name() const override { return "ardooffice"; }
    QWidget *hostWindow() const override;
};
