#include "zlumoaccountsdkmgr.h"

#include "util/unimplemented.h"

ZLumoAccountSdkMgr::ZLumoAccountSdkMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

ZLumoAccountSdkMgr::~ZLumoAccountSdkMgr() = default;

void ZLumoAccountSdkMgr::showForceLoginModalWindow(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

int ZLumoAccountSdkMgr::getGuideLoginType(bool)
{
    DROV_UNIMPLEMENTED();
    return 0;
}

void ZLumoAccountSdkMgr::loginRecordGuideLoginPreHide(const int &)
{
    DROV_UNIMPLEMENTED();
}

void ZLumoAccountSdkMgr::showForceLoginModalDlg()
{
    DROV_UNIMPLEMENTED();
}

void ZLumoAccountSdkMgr::showGuideLoginModalDlg()
{
    DROV_UNIMPLEMENTED();
}

void ZLumoAccountSdkMgr::showLastUserGuideLogin()
{
    DROV_UNIMPLEMENTED();
}

void ZLumoAccountSdkMgr::showNewGuide(void (*)())
{
    DROV_UNIMPLEMENTED();
}

void ZLumoAccountSdkMgr::addForceLoginShowToastTask()
{
    DROV_UNIMPLEMENTED();
}

void ZLumoAccountSdkMgr::closeForceLoginFromReadModel()
{
    DROV_UNIMPLEMENTED();
}

bool ZLumoAccountSdkMgr::loadAccountSdkLibrary()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZLumoAccountSdkMgr::isNeedShowGift()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZLumoAccountSdkMgr::isForceLoginNewDevice()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZLumoAccountSdkMgr::isMeetCommonPreHideGuideLogin()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZLumoAccountSdkMgr::isForceLogin2019Enabled()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZLumoAccountSdkMgr::isNeedShowUpdateNewPage()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZLumoAccountSdkMgr::isLoginPreHideEnabled(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

quintptr ZLumoAccountSdkMgr::existingLoginWindow()
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QVariantMap ZLumoAccountSdkMgr::guideLoginDialogInfo()
{
    DROV_UNIMPLEMENTED();
    return {};
}

int ZLumoAccountSdkMgr::guideLoginDialogType(const QString &)
{
    DROV_UNIMPLEMENTED();
    return 0;
}

void ZLumoAccountSdkMgr::notifyGuideLoginDialogShown()
{
    DROV_UNIMPLEMENTED();
}

void ZLumoAccountSdkMgr::notifyGuideLoginDialogCancelled()
{
    DROV_UNIMPLEMENTED();
}

bool ZLumoAccountSdkMgr::isCloudInitFinished()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZLumoAccountSdkMgr::setCloudInitFinished(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZLumoAccountSdkMgr::isLoginDone()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZLumoAccountSdkMgr::setLoginDone(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZLumoAccountSdkMgr::hasLoginMarker()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZLumoAccountSdkMgr::createLoginMarker()
{
    DROV_UNIMPLEMENTED();
}

void ZLumoAccountSdkMgr::onAppAboutToQuit()
{
    DROV_UNIMPLEMENTED();
}

void ZLumoAccountSdkMgr::onUninitLoginWin()
{
    DROV_UNIMPLEMENTED();
}

void ZLumoAccountSdkMgr::onDelayUninitLoginWin()
{
    DROV_UNIMPLEMENTED();
}

void ZLumoAccountSdkMgr::onLogin(QString)
{
    DROV_UNIMPLEMENTED();
}

void ZLumoAccountSdkMgr::onGuideLoginPreHide()
{
    DROV_UNIMPLEMENTED();
}
