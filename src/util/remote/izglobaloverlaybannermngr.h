#pragma once

#include <QString>

// What the banner module's entry "getGlobalOverlayBannerMngr" returns. The module keeps the object.
class IZGlobalOverlayBannerMngr
{
public:
    // The text of a JSON object, or empty.
    virtual void setConfig(const QString &data) = 0;

protected:
    ~IZGlobalOverlayBannerMngr() = default;
};
