#include "zdrovapplication_p.h"

#include "util/unimplemented.h"

bool ZDrovApplication::isEnableDrovApp() const
{
    DROV_UNIMPLEMENTED();
    return applicationName() == QLatin1String("ardooffice");
}

bool ZDrovApplication::isDrovShelllessMode() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::isDirectCallMode() const
{
    return isDrovShelllessMode();
}

bool ZDrovApplication::isDocumentIndividualWinMode() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::isInPreviewMode() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::isOfdIndepentComponent() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::isOfficialIndepentComponent() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::isTabsSnapshotEnabled() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::isVldTurnedOn() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::shouldInitStartPage() const
{
    DROV_UNIMPLEMENTED();
    return true;
}

bool ZDrovApplication::isApplicationEditting() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::inAiPreviewMode() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::inAiState() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::isOmbrelRunning() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::isCoworkRunning() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::IsCanSwitchDocument() const
{
    DROV_UNIMPLEMENTED();
    return true;
}

bool ZDrovApplication::isOpenPreview(int) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::isOpenPreviewInShellless() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::isMainWindowInOpenPreview(ZDrovMainWindow *) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::tipsSelectRngExist(bool, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovApplication::clientEnterIOState(int app)
{
    d->clientInIOState = true;
    emit clientIOStateChanged(app, true);
}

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

void ZDrovApplication::setBrowserScreenMode(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovApplication::isTabCAAnimationEnable() const
{
    return d->tabCAAnimationEnable;
}

void ZDrovApplication::setTabCAAnimationEnable(bool enable)
{
    d->tabCAAnimationEnable = enable;
}
