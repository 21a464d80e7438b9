/*
 * Answers questions about the start from the state in ZDrovStartupPrivate, the process arguments
 * and a few settings. Many answers are plain reads; the rest combine flags to decide on the
 * splash, the start page, a new document or bringing the window forward. They are worked out anew
 * on each call, so an answer can change as the launch is parsed or commands consume their values.
 * The setters replace a stored value and notify nobody.
 */
#include "zdrovstartup_p.h"

#include "app/zdrovapplication.h"
#include "pages/model/zdrovpage.h"
#include "startup/core/zdrovhoststartupinfo.h"
#include "util/settings/zdrovutils.h"
#include "zrt/product.h"
#include "zrt/settings.h"

namespace {

/// The application in a command line that begins "program /drovane /application".
QString associatedAppName(const QStringList &arguments)
{
    // value() yields an empty string past the end of the list, so short command lines need no
    // check. mid(1) drops the leading character: "program /drovane /ardo" gives "ardo".
    return arguments.value(1).mid(1) == "drovane" ? arguments.value(2).mid(1) : QString();
}

// Ignores case but compares the whole argument, so a longer one that merely contains the text does
// not count.
bool hasArgument(const QString &argument)
{
    return ZDrovUtils::appArguments().contains(argument, Qt::CaseInsensitive);
}

} // namespace

bool ZDrovStartup::canNewInstance() const
{
    return d->canNewInstance;
}

bool ZDrovStartup::isNeedNewInstance() const
{
    const QStringList arguments = QCoreApplication::arguments();
    const QStringList applications{"calq", "ardo", "slyd", zrt::componentTypeName(zrt::ComponentPdf)};
    // The size must be exactly 3: "program /drovane /slyd" qualifies, but the same line followed
    // by a file does not.
    return arguments.size() == 3 && applications.contains(associatedAppName(arguments));
}

bool ZDrovStartup::isLaunchedAsNewInstance() const
{
    return d->instanceRequest == ZDrovLaunchRequest::LaunchedAsNew;
}

int ZDrovStartup::getAppMode() const
{
    return d->appMode;
}

bool ZDrovStartup::isEmbedingMode() const
{
    // A bit test, so the answer stays true when other mode flags are set as well.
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
    return associatedAppName(ZDrovUtils::appArguments());
}

ZDrovStartup::OpenMode ZDrovStartup::hostOpenMode() const
{
    // Without a launcher's record there is no mode to report, and the answer is None.
    return d->hostStartupInfo ? d->hostStartupInfo->openMode : OpenMode::None;
}

ZDrovStartup::PrestartType ZDrovStartup::prestartType() const
{
    return d->prestartType;
}

// True by default, so an ordinary start counts as in use; enterPrestart() sets it to false.
bool ZDrovStartup::isPrestartInUse() const
{
    return d->prestartInUse;
}

bool ZDrovStartup::isOfficialStart() const
{
    return d->hostLaunchInfo && d->hostLaunchInfo->officialStart;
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
    return d->printMode;
}

bool ZDrovStartup::isChartMode() const
{
    // The OLE pipe also makes the start silent in isSilentMode(); the plain chart pipe does not.
    return !d->chartPipeName.isEmpty() || !d->chartOlePipeName.isEmpty();
}

bool ZDrovStartup::isWebShapeMode() const
{
    return !d->webShapePipeName.isEmpty();
}

bool ZDrovStartup::isSilentMode() const
{
    return !d->chartOlePipeName.isEmpty() || !d->cvtOfdPipeName.isEmpty() || !d->slydOutlinePipeName.isEmpty()
           || !d->doc2PptPipeName.isEmpty();
}

// Reads a flag of its own and is independent of isSilentMode(), which looks at pipe names.
bool ZDrovStartup::isSlienceMode() const
{
    return d->silenceMode;
}

bool ZDrovStartup::isCloudUDiskStartUp() const
{
    // One entry that contains the text anywhere is enough; the case must match.
    return !d->fileList.filter("cloududisk").isEmpty();
}

bool ZDrovStartup::isPostInstallAutostart() const
{
    return hasArgument("/from=autostart_after_install") || hasArgument("/from=autostart_after_install_onlinesetup")
           || isSupportShowLoginDialog();
}

bool ZDrovStartup::isFirstInstall()
{
    const zrt::ZCommonSettings settings;
    // If either key exists, these two settings decide alone, even when both are false. The
    // machine-wide mark counts only when neither is there: a stored FirstInstall of false gives
    // false whatever the mark says.
    if (settings.contains("FirstInstall") || settings.contains("ClearDataReinstall"))
        return settings.value("FirstInstall").toBool() || settings.value("ClearDataReinstall").toBool();
    return os::Registry(os::Hive::Machine, os::Registry::productKey("OEM")).value("oempreinstallmark").toBool();
}

bool ZDrovStartup::hasSurFace() const
{
    return !d->noSurface;
}

bool ZDrovStartup::isNeedSplash() const
{
    // Tested first, so a prestarted instance shows no splash even for a cloud disk start.
    if (d->prestartType != NotPrestarted)
        return false;
    // A cloud disk start gets the splash even though it has files to open. Any other start needs a
    // surface and must not be silent, embedded or opening a file.
    return isCloudUDiskStartUp() || (hasSurFace() && !isSilentMode() && !d->needOpenFile && !isEmbedingMode());
}

bool ZDrovStartup::isEnableStartPage() const
{
    return d->enableStartPage;
}

// A cloud disk start skips the other conditions. Otherwise the start page gives way to files to
// open and to a new document, so it and shouldNewFile() do not both apply there.
bool ZDrovStartup::shouldInitStartPage() const
{
    if (isCloudUDiskStartUp())
        return true;
    return !d->needOpenFile && startPageSuitsTheStart() && !shouldNewFile();
}

bool ZDrovStartup::startPageSuitsTheStart() const
{
    // An equality test, unlike the bit tests above: profiling alone is accepted, but profiling
    // combined with another flag is not.
    if (d->appMode != 0 && d->appMode != ProfilingMode)
        return false;
    return !isChartMode() && !isWebShapeMode() && !isPrintMode() && d->enableStartPage;
}

// Wants a new document when the program was started for one application, as in "program /drovane
// /ardo", with nothing else to do. An application name that maps to no document page gives false.
bool ZDrovStartup::shouldNewFile() const
{
    if (d->needOpenFile || isEmbedingMode() || d->independentMode || d->jsAutomation)
        return false;
    const ZDrovPluginWidget::WidgetType type = ZDrovPage::appNameToPageType(getAssociateAppName());
    if (type == ZDrovPluginWidget::pageOfd || !ZDrovPage::isDocumentPage(type))
        return false;
    // A waiting web link brings its own work, and an explicit request for a new instance does not
    // ask for a document.
    return d->webStartupLink.isEmpty() && d->instanceRequest != ZDrovLaunchRequest::NewInstance;
}

bool ZDrovStartup::isNeedOpenFile() const
{
    return d->needOpenFile;
}

// Refers to the live list: later changes show through it, and it must not be kept beyond the
// start-up object.
const QStringList &ZDrovStartup::getFileList() const
{
    return d->fileList;
}

// Looks at the prestart type and not at prestartInUse, so being taken into use does not by itself
// make this true.
bool ZDrovStartup::isSupportShowMainWindowToFront() const
{
    return drovApp && !isEmbedingMode() && d->prestartType == NotPrestarted && !isSilentMode() && hasSurFace()
           && !d->showMinimized;
}

bool ZDrovStartup::isEnforceTopInAppActive() const
{
    return d->enforceTop;
}

bool ZDrovStartup::needShowMinimized() const
{
    return d->showMinimized;
}

// Lifts the block that showMinimized puts on isSupportShowMainWindowToFront().
void ZDrovStartup::resetNeedShowMinimized()
{
    d->showMinimized = false;
}

bool ZDrovStartup::isSupportShowLoginDialog() const
{
    return hasArgument("/from=startlogin_after_install");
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

// Replaces the whole list, whereas _parseComponentSwitchTabInfo() adds to it.
void ZDrovStartup::setComponentSwtichTab(const QStringList &info)
{
    d->componentSwitchTabInfo = info;
}

QString ZDrovStartup::getPluginActionInfoEx() const
{
    return d->pluginActionInfoEx;
}

// _isDocSlimCommandLine() decodes what follows the last '&' in this text, so that layout has to be
// kept.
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

// Empty again once consumeSmartDispatchFlags() has taken the value; the same goes for the real
// format and the target type.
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

// Kept as text. consumeSmartDispatchFlags() passes it on only if it reads as a whole number.
void ZDrovStartup::setSmartDispatchTargetWt(const QString &pageType)
{
    d->smartDispatchTargetWt = pageType;
}
