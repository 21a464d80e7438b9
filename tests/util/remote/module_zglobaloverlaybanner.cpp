// Stands in for the banner module: lists what it is handed in the application's property "bannerConfigs".

#include "util/remote/izglobaloverlaybannermngr.h"

#include <QCoreApplication>
#include <QVariant>

namespace {

class RecordingBanner final : public IZGlobalOverlayBannerMngr
{
    void setConfig(const QString &data) override
    {
        qApp->setProperty("bannerConfigs", qApp->property("bannerConfigs").toStringList() << data);
    }
};

} // namespace

extern "C" IZGlobalOverlayBannerMngr *getGlobalOverlayBannerMngr()
{
    static RecordingBanner banner;
    return &banner;
}
