#include "zlangswitchmanager.h"

#include "util/unimplemented.h"

namespace zmultilang {

ZLangSwitchManager *ZLangSwitchManager::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZLangSwitchManager::loadLangSettingFile()
{
    DROV_UNIMPLEMENTED();
}

} // namespace zmultilang
