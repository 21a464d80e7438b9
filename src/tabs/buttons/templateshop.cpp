#include "templateshop.h"

#include "zrt/settings.h"
#include "zrt/zcmc.h"

bool isTempleteShopTabShow()
{
    const int mode = zrt::zcmc::intValue("TempleteShop", "value");
    return (mode == 1 || mode == 2)
           && zrt::ZPluginsSettings().value("ztempleteshop/templeteShopTabShow", true).toBool();
}

void setTempleteShopTabShow(bool show)
{
    zrt::ZPluginsSettings().setValue("ztempleteshop/templeteShopTabShow", show);
}
