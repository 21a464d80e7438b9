#include "zdrovstartup_p.h"

#include "util/unimplemented.h"

bool ZDrovStartup::canNewInstance() const
{
    return d->canNewInstance;
}

bool ZDrovStartup::isNeedNewInstance() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovStartup::isLaunchedAsNewInstance() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

int ZDrovStartup::getAppMode() const
{
    return d->appMode;
}

bool ZDrovStartup::isEmbedingMode() const
{
    return d->appMode & EmbeddingMode;
}

bool ZDrovStartup::isPreviewMode() const
{
    return d->appMode & PreviewMode;
}

bool ZDrovStartup::isIndependentMode() const
{
    return d->independentMode;
}

ZDrovStartup::IndependentAppType ZDrovStartup::getIndependentAppType() const
{
    return d->independentAppType;
}

QString ZDrovStartup::getAssociateAppName() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovStartup::OpenMode ZDrovStartup::hostOpenMode() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovStartup::PrestartType ZDrovStartup::prestartType() const
{
    return d->prestartType;
}

bool ZDrovStartup::isPrestartInUse() const
{
    return d->prestartInUse;
}

bool ZDrovStartup::isOfficialStart() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovStartup::isDrovQuickstart() const
{
    return d->drovQuickstart;
}

bool ZDrovStartup::isJsAutomation() const
{
    return d->jsAutomation;
}

bool ZDrovStartup::isPrintMode() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovStartup::isChartMode() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovStartup::isWebShapeMode() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovStartup::isSilentMode() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovStartup::isSlienceMode() const
{
    return d->silenceMode;
}

bool ZDrovStartup::isCloudUDiskStartUp() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovStartup::isPostInstallAutostart() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovStartup::isFirstInstall()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovStartup::hasSurFace() const
{
    return !d->noSurface;
}

bool ZDrovStartup::isNeedSplash() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovStartup::isEnableStartPage() const
{
    return d->enableStartPage;
}

bool ZDrovStartup::shouldInitStartPage() const
{
    DROV_UNIMPLEMENTED();
    return true;
}

bool ZDrovStartup::shouldNewFile() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovStartup::isNeedOpenFile() const
{
    return d->needOpenFile;
}

const QStringList &ZDrovStartup::getFileList() const
{
    return d->fileList;
}

bool ZDrovStartup::isSupportShowMainWindowToFront() const
{
    DROV_UNIMPLEMENTED();
    return true;
}

bool ZDrovStartup::isEnforceTopInAppActive() const
{
    return d->enforceTop;
}

bool ZDrovStartup::needShowMinimized() const
{
    return d->showMinimized;
}

void ZDrovStartup::resetNeedShowMinimized()
{
    d->showMinimized = false;
}

bool ZDrovStartup::isSupportShowLoginDialog() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovStartup::isNeedOpenMsgCenter() const
{
    return d->openMsgCenter;
}

QString ZDrovStartup::getOpenMsgCenterPage() const
{
    return d->msgCenterPage;
}

QString ZDrovStartup::getOpenMsgCenterSource() const
{
    return d->msgCenterSource;
}

bool ZDrovStartup::isNeedOpenSkinCenter() const
{
    return d->openSkinCenter;
}

QString ZDrovStartup::getOpenSkinCenterPage() const
{
    return d->skinCenterPage;
}

QString ZDrovStartup::getOpenSkinCenterSource() const
{
    return d->skinCenterSource;
}

QString ZDrovStartup::getForcedSkinName() const
{
    return d->forcedSkinName;
}

bool ZDrovStartup::needStorePaletteName() const
{
    return d->storePaletteName;
}

QString ZDrovStartup::getSwitchToLogin() const
{
    return d->switchToLogin;
}

QString ZDrovStartup::getTargetPosition() const
{
    return d->targetPosition;
}

QString ZDrovStartup::getAiIntentionType() const
{
    return d->aiIntentionType;
}

QString ZDrovStartup::getAiOutlinePath() const
{
    return d->aiOutlinePath;
}

QString ZDrovStartup::getAiThemePath() const
{
    return d->aiThemePath;
}

QString ZDrovStartup::getChartOlePipeName() const
{
    return d->chartOlePipeName;
}

QString ZDrovStartup::getCvtOfdPipeName() const
{
    return d->cvtOfdPipeName;
}

QString ZDrovStartup::getSlydOutlinePipeName() const
{
    return d->slydOutlinePipeName;
}

QString ZDrovStartup::getDoc2PptPipeName() const
{
    return d->doc2PptPipeName;
}

QStringList ZDrovStartup::getComponentSwitchTabInfo() const
{
    return d->componentSwitchTabInfo;
}

void ZDrovStartup::setComponentSwtichTab(const QStringList &info)
{
    d->componentSwitchTabInfo = info;
}

QString ZDrovStartup::getPluginActionInfoEx() const
{
    return d->pluginActionInfoEx;
}

void ZDrovStartup::setPluginActionInfoEx(const QString &info)
{
    d->pluginActionInfoEx = info;
}

QString ZDrovStartup::getSoftbusAction() const
{
    return d->softbusAction;
}

void ZDrovStartup::setSoftbusAction(const QString &action)
{
    d->softbusAction = action;
}

void ZDrovStartup::setDrovDockMsg(const QString &message)
{
    d->drovDockMsg = message;
}

QString ZDrovStartup::launchChannel() const
{
    return d->launchChannel;
}

void ZDrovStartup::setLaunchChannel(const QString &channel)
{
    d->launchChannel = channel;
}

QString ZDrovStartup::launchFilePath() const
{
    return d->launchFilePath;
}

void ZDrovStartup::setLaunchFilePath(const QString &path)
{
    d->launchFilePath = path;
}

QString ZDrovStartup::launchSource() const
{
    return d->launchSource;
}

void ZDrovStartup::setLaunchSource(const QString &source)
{
    d->launchSource = source;
}

QString ZDrovStartup::smartDispatchFinal() const
{
    return d->smartDispatchFinal;
}

void ZDrovStartup::setSmartDispatchFinal(const QString &value)
{
    d->smartDispatchFinal = value;
}

QString ZDrovStartup::smartDispatchRealFormat() const
{
    return d->smartDispatchRealFormat;
}

void ZDrovStartup::setSmartDispatchRealFormat(const QString &format)
{
    d->smartDispatchRealFormat = format;
}

QString ZDrovStartup::smartDispatchTargetWt() const
{
    return d->smartDispatchTargetWt;
}

void ZDrovStartup::setSmartDispatchTargetWt(const QString &pageType)
{
    d->smartDispatchTargetWt = pageType;
}
