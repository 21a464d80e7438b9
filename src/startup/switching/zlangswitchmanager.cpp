#include "zlangswitchmanager.h"

#include "util/unimplemented.h"

namespace zmultilang {

namespace {

const LanguageInfo &emptyLanguage()
{
    static const LanguageInfo Empty;
    return Empty;
}

} // namespace

ZLangSwitchManager *ZLangSwitchManager::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZLangSwitchManager::loadLangSettingFile()
{
    DROV_UNIMPLEMENTED();
}

bool ZLangSwitchManager::isSupportLanguageSetting() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

const QList<LanguageInfo> &ZLangSwitchManager::languageInfos() const
{
    DROV_UNIMPLEMENTED();
    static const QList<LanguageInfo> None;
    return None;
}

const LanguageInfo &ZLangSwitchManager::languageInfo(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return emptyLanguage();
}

bool ZLangSwitchManager::setLanguage(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZLangSwitchManager::restartProcess()
{
    DROV_UNIMPLEMENTED();
}

} // namespace zmultilang
