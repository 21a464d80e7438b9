#pragma once

#include "dozovov/widgets/zliteuidelayinit.h"

#include <QWidget>

/// What the temporary login in use means, shown in the temporary-login menu while the account is logged in so.
class ZDrovTempLoginTypeWidget : public ZLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    using ZLiteUiDelayInit<QWidget>::ZLiteUiDelayInit;

protected:
    void initUi() override;
};
