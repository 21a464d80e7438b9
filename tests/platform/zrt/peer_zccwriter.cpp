#include "zrt/zcc.h"

int main()
{
    using namespace zrt::zcc;
    const bool ok = ZCCCommonSettings().setValue("flag", true)
                    && flushWrite(pluginPerfix() + "map", QVariantMap{{"a/B", 3}}) && setValue("zone", "CET", {"7"});
    return ok ? 0 : 1;
}
