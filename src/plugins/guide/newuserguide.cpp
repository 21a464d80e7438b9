#include "newuserguide.h"

#include "guidelibrary.h"
#include "util/settings/zdrovsettings.h"
#include "util/system/zdrovcmdline.h"

#include <QCoreApplication>

namespace {

constexpr char ShownKey[] = "newGuideShow";
constexpr char DownloadLanguageSwitch[] = "download_lang_on_start";
constexpr char LanguageSwitch[] = "lang";

QString carouselLanguage()
{
    ZDrovCmdLine commandLine;
    commandLine.parseVector(QCoreApplication::arguments(), true);
    if (commandLine.hasSwitch(DownloadLanguageSwitch) && commandLine.hasSwitch(LanguageSwitch))
        return commandLine.value(LanguageSwitch);
    return {};
}

} // namespace

void showNewGuideAfterSplash()
{
    ZDrovCommonSettings settings;
    const bool show = !settings.value(ShownKey, "0").toBool();
    const QString language = carouselLanguage();
    if (!show)
        return;
    // A start that cannot load the carousel leaves it owed to the next.
    IZDrovNewUserGuide *guide = newUserGuide();
    if (!guide)
        return;
    // At once, so that a carousel cut short is not shown again either.
    settings.setValue(ShownKey, "1");
    guide->showCarousel(language);
}
