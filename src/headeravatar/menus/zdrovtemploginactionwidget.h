#pragma once

#include "dozovov/widgets/zliteuidelayinit.h"

#include <QWidget>

class ZLiteLabel;

/// What a temporary login does, shown in the temporary-login menu while the account is not temporarily logged in.
class ZDrovTempLoginActionWidget : public ZLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    using ZLiteUiDelayInit<QWidget>::ZLiteUiDelayInit;

    /// The heading that it shows, which names its menu's item for a screen reader before it is made.
    static QString heading();

public slots:
    void onSkinChanged();

protected:
    void initUi() override;

private:
    ZLiteLabel *m_iconLabel = nullptr;
    ZLiteLabel *m_titleLabel = nullptr;
    ZLiteLabel *m_contentLabel = nullptr;
    ZLiteLabel *m_shutdownLabel = nullptr;
    ZLiteLabel *m_cacheLabel = nullptr;
};

/// Whether a temporary login ends when the computer shuts down, as the cloud service's setting says.
bool tempLoginEndsAtShutdown();
