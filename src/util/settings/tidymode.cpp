#include "tidymode.h"

#include "app/zdrovapplication.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovaero.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "style/skin/zdrovskin.h"
#include "style/skin/zdrovskincenterproxy.h"
#include "util/settings/zdrovsettings.h"

namespace {

enum RibbonCategoryLayout { NormalRibbon = 1, TidyRibbon = 4 };
enum DocumentNotice { TidyModeOn = 25, TidyModeOff = 26 };

const QLatin1String LogTag("ZDrovUtils");
const QLatin1String LogContext("`anonymous-namespace'::informDrovSkinTidyModeStatus");

void inform(ZDrovSkinCenterProxy *skinCenter, TidyModeSetting setting)
{
    skinCenter->informTidyModeSettingChange(skinCenter->getTidyModeSettingChangeType(int(setting)));
}

void useDefaultSkin(ZDrovSkin *skin, ZDrovSkinCenterProxy *skinCenter)
{
    if (!skin->isDefaultSkin() || skin->isDarkSkin())
        skin->switchSkin(skin->getDefaultSkinInfo().name, true, true, false);
    if (skin->isFollowSystemTheme()) {
        setSkinFollowSystemSetting(false);
        inform(skinCenter, TidyModeSetting::FollowSystem);
    }
}

void followSystemTheme(ZDrovSkin *skin, ZDrovSkinCenterProxy *skinCenter)
{
    if (!skin->isSupportFollowSystem()) {
        ZxLoggerLite::writeWarning(
            LogTag, QStringLiteral("%1, ZDrovSkin->isFollowSystemTheme is not support!").arg(LogContext));
    } else if (skin->isFollowSystemTheme()) {
        ZxLoggerLite::writeInfo(LogTag, QStringLiteral("%1, ZDrovSkin->isFollowSystemTheme is true").arg(LogContext));
    } else {
        setSkinFollowSystemSetting(true);
        skin->followSystemThem();
        inform(skinCenter, TidyModeSetting::FollowSystem);
    }
}

void informDrovSkinTidyModeStatus(bool on)
{
    ZDrovSkin *skin = drovApp->drovSkin();
    ZDrovSkinCenterProxy *skinCenter = skin ? skin->getSkinCenterProxy() : nullptr;
    if (!skinCenter)
        return;
    const QVariantMap status = skinCenter->getDrovTidyModeStatus();
    if (status.isEmpty()) {
        const QString pattern =
            "%1, bOn: %2, ZDrovSkin->getDrovTidyModeStatus return is empty, ensureSkinCenter failed!";
        ZxLoggerLite::writeWarning(LogTag, pattern.arg(LogContext).arg(on));
        return;
    }

    if (status.value("isHideText").toBool() != on) {
        skinCenter->notifyStartpageOfficeNavEntryHideText(on);
        inform(skinCenter, TidyModeSetting::HideText);
    }
    if (status.value("isCompactLayoutMode").toBool() != on) {
        skinCenter->notifyStartpageListCompactLayout(on);
        inform(skinCenter, TidyModeSetting::CompactLayout);
    }
    if (drovApp->aero() && status.value("isGaussianBlurEffectMode").toBool() != on) {
        drovApp->aero()->setGaussianBlurEffectEnabled(on);
        inform(skinCenter, TidyModeSetting::GaussianBlur);
    }

    if (on)
        useDefaultSkin(skin, skinCenter);
    else
        followSystemTheme(skin, skinCenter);
}

bool hasRibbon(ZDrovPluginWidget::WidgetType type)
{
    return type == ZDrovPluginWidget::pageArdo || type == ZDrovPluginWidget::pageCalq
           || type == ZDrovPluginWidget::pageSlyd || type == ZDrovPluginWidget::pageMarrel;
}

void notifyDocuments(ZDrovMainWindow *mainWindow, DocumentNotice notice)
{
    ZDrovCentralArea *area = mainWindow ? mainWindow->centralArea() : nullptr;
    if (!area || !area->subPages())
        return;
    for (ZDrovSubPage *subPage : area->subPages()->subPageList()) {
        auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
        if (document && hasRibbon(document->pageType()))
            document->drovJsapiPage(notice, int(document->getID()), 0);
    }
}

void setClosedStartPageSetting(const QString &key, bool value)
{
    ZDrovMainWindow *mainWindow = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    ZDrovCentralArea *area = mainWindow ? mainWindow->centralArea() : nullptr;
    if (area && !area->pageByType(ZDrovPluginWidget::pageStartPage))
        ZDrovPluginSettings().setValue("zstartpage/styleMode/" + key, value);
}

} // namespace

void applyTidyMode(bool on)
{
    if (!drovApp)
        return;
    informDrovSkinTidyModeStatus(on);
    setRibbonCategoryLayout(on);
    for (ZDrovMainWindow *mainWindow : drovApp->drovMainWindows())
        notifyDocuments(mainWindow, on ? TidyModeOn : TidyModeOff);
}

void applyStartPageStyleMode(TidyModeSetting setting, bool value)
{
    switch (setting) {
    case TidyModeSetting::HideText:
        setClosedStartPageSetting("hideTextMode", value);
        break;
    case TidyModeSetting::CompactLayout:
        setClosedStartPageSetting("listCompactLayoutMode", value);
        break;
    case TidyModeSetting::GaussianBlur:
    case TidyModeSetting::HideMemberColor:
        break;
    case TidyModeSetting::RibbonLayout:
        setRibbonCategoryLayout(value);
        break;
    case TidyModeSetting::FollowSystem:
        setSkinFollowSystemSetting(value);
        break;
    }
}

void setRibbonCategoryLayout(bool tidy)
{
    const int wanted = tidy ? TidyRibbon : NormalRibbon;
    zrt::ZVersionSettings settings;
    for (const char *editor : {"ardo", "slyd", "calq", "pdf"}) {
        const QString key = QStringLiteral("%1/%2%3").arg(editor, editor, "ruzuziv") + "/RbCategoryLayout";
        if (settings.value(key, int(NormalRibbon)).toInt() != wanted)
            settings.setValue(key, wanted);
    }
}

void setSkinFollowSystemSetting(bool follow)
{
    zrt::ZPluginsSettings().setValue("zskincenter/followSystem", follow);
}
