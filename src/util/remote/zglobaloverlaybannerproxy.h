#pragma once

#include <QObject>

class IZGlobalOverlayBannerMngr;

// Loads the banner module once the online configuration holds a banner and a user is logged in, and from then on
// hands it every version of the banner's data.
class ZGlobalOverlayBannerProxy : public QObject
{
    Q_OBJECT

public:
    explicit ZGlobalOverlayBannerProxy(QObject *parent);

private slots:
    void notifyOnlineConfig();

private:
    void startBanner();
    void onBannerLoginStatusChanged();
    void loadModule();

    IZGlobalOverlayBannerMngr *m_bannerManager = nullptr;
    bool m_moduleLoaded = false;
    QMetaObject::Connection m_loginConnection;
};
