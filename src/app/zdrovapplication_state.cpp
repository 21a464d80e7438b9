#include "zdrovapplication_p.h"

#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"
#include "startup/core/zdrovstartup.h"
#include "tabbar/snapshot/zdrovtabsnapshotmanager.h"
#include "util/settings/zdrovutils.h"
#include "zrt/product.h"

#include <algorithm>

namespace {

bool isDocumentApplication()
{
    const QStringList names = {"ardo", "slyd", "calq", zrt::componentTypeName(zrt::ComponentPdf)};
    return names.contains(QCoreApplication::applicationName());
}

bool shelllessModeValue()
{
    return isDocumentApplication() && zrt::product::isDrovShelllessMode();
}

bool enableDrovAppValue()
{
    return shelllessModeValue() || QCoreApplication::applicationName() == QLatin1String("ardooffice");
}

bool isAnySet(const QMap<int, bool> &states)
{
    return std::find(states.begin(), states.end(), true) != states.end();
}

} // namespace

bool ZDrovApplication::isEnableDrovApp() const
{
    static const bool enabled = enableDrovAppValue();
    return enabled;
}

bool ZDrovApplication::isDrovShelllessMode() const
{
    static const bool shellless = shelllessModeValue();
    return shellless;
}

bool ZDrovApplication::isDirectCallMode() const
{
    return isDrovShelllessMode();
}

bool ZDrovApplication::isDocumentIndividualWinMode() const
{
    if (isDrovShelllessMode())
        return false;
    static const bool individual =
        ZDrovUtils::isDocumentIndividualWinSupported() && ZDrovUtils::isDocumentIndividualWinEnabled();
    return individual;
}

bool ZDrovApplication::isInPreviewMode() const
{
    return ZDrovUtils::appArguments().contains(QLatin1String("/Preview"), Qt::CaseInsensitive);
}

bool ZDrovApplication::isOfdIndepentComponent() const
{
    return d->startup && d->startup->isIndependentMode()
           && d->startup->getIndependentAppType() == ZDrovStartup::IndependentAppType::Ofd;
}

bool ZDrovApplication::isOfficialIndepentComponent() const
{
    return d->startup && d->startup->isOfficialStart();
}

bool ZDrovApplication::isTabsSnapshotEnabled() const
{
    return ZDrovTabSnapshotManager::instance() != nullptr;
}

bool ZDrovApplication::isVldTurnedOn() const
{
    static const bool turnedOn = zrt::isVldTurnedOn();
    return turnedOn;
}

bool ZDrovApplication::shouldInitStartPage() const
{
    return !d->startup || d->startup->shouldInitStartPage();
}

bool ZDrovApplication::isApplicationEditting() const
{
    return !isDrovShelllessMode() && isEnableDrovApp() && isAnySet(d->editingStates);
}

bool ZDrovApplication::inAiPreviewMode() const
{
    return isAnySet(d->aiPreviewStates);
}

bool ZDrovApplication::inAiState() const
{
    return std::any_of(d->aiCopilotStates.cbegin(), d->aiCopilotStates.cend(),
                       [](const auto &copilot) { return copilot.state > 0; });
}

bool ZDrovApplication::isOmbrelRunning() const
{
    return isAnySet(d->ombrelRunningStates);
}

bool ZDrovApplication::isCoworkRunning() const
{
    return isAnySet(d->coworkRunningStates);
}

bool ZDrovApplication::IsCanSwitchDocument() const
{
    return std::all_of(d->aiCopilotStates.cbegin(), d->aiCopilotStates.cend(),
                       [](const auto &copilot) { return copilot.canSwitchDocument; });
}

bool ZDrovApplication::isOpenPreview(int pageType) const
{
    return d->openPreviewStates.value(pageType);
}

bool ZDrovApplication::isOpenPreviewInShellless() const
{
    const ZDrovPage *page = d->currentPage();
    return isDrovShelllessMode() && page && isOpenPreview(page->type());
}

bool ZDrovApplication::isMainWindowInOpenPreview(ZDrovMainWindow *window) const
{
    const ZDrovPage *page = d->currentPage();
    return page && isOpenPreview(page->type()) && window == d->openPreviewMainWindow;
}

bool ZDrovApplication::tipsSelectRngExist(bool exists, bool force)
{
    if (!d->rodiWidgetMgr || !(force || inAiPreviewMode()) || !isCurrentPageTypeActivate(ZDrovPluginWidget::pageCalq))
        return false;
    d->rodiWidgetMgr->tipsSelectRngExist(ZDrovPluginWidget::pageCalq, exists);
    return true;
}

void ZDrovApplication::clientEnterIOState(int app)
{
    d->clientInIOState = true;
    emit clientIOStateChanged(app, true);
}

// The flag tells that some application has been in its input/output state during this run, so leaving keeps it.
void ZDrovApplication::clientLeaveIOState(int app)
{
    emit clientIOStateChanged(app, false);
}

bool ZDrovApplication::isClientInIOState() const
{
    return d->clientInIOState;
}

bool ZDrovApplication::getBrowserScreenMode() const
{
    return d->browserScreenMode;
}

void ZDrovApplication::setBrowserScreenMode(bool on)
{
    if (std::exchange(d->browserScreenMode, on) && !on)
        emit changeBrowserScreenMode(false);
}

bool ZDrovApplication::isTabCAAnimationEnable() const
{
    return d->tabCAAnimationEnable;
}

void ZDrovApplication::setTabCAAnimationEnable(bool enable)
{
    d->tabCAAnimationEnable = enable;
}
