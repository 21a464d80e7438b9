#pragma once

#include "dozovov/widgets/zliteuidelayinit.h"

#include <QWidget>

/// What the temporary login in use means, shown in the temporary-login menu while the account is logged in so.
class ZDrovTempLoginTypeWidget : public ZLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    using ZLiteUiDelayInit<QWidget>::ZLiteUiDelayInit;

    /// The heading that it shows, which names its menu's item for a screen reader before it is made.
    static QString heading();

protected:
    void initUi() override;
};
