#include "zdrovcloudsvrproxy.h"

#include "util/unimplemented.h"

ZDrovCloudSvrProxy::ZDrovCloudSvrProxy(QObject *parent)
    : ZCloudSvrProxy(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::initDrovLumoIpc()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::startLumoProcess(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::lumoIpcCall(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::showLumoErrNotice(QWidget *, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::showLumoErrNoticeWithSource(QWidget *, bool, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::login(AdType, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::logout(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::addForceLoginShowToastTask()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::showForceLoginModalWindow(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::updateVipLoginGuideActiveDeviceInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::showNewGuide(void (*)())
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::addRequestWorkspaceStatusBlock()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::releaseRequestWorkspaceStatusBlock()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::respondToPageOrDocSwitched(ZDrovMainWindow *, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::respondToStartPageTobeSwitchedOut(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::openVirtualCloudDisk(const QString &, const QString &, const QString &, const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::componentLabelPanel_setVisible(bool, bool, const QString &, int, ZDrovTab *, bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::componentLabelPanel_isVisible()
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZDrovTab *ZDrovCloudSvrProxy::componentLabelPanel_getTab()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovCloudSvrProxy::componentLabelPanel_halvernNotify(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

QObject *ZDrovCloudSvrProxy::lumoDlgObj()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QMap<QString, QString> ZDrovCloudSvrProxy::zlumoDlg_funcCall(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovCloudSvrProxy::zlumoDlg_halvernNotify(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onHalvernNotify(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onLastMainWindowClosed()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::cooperationStatusOpenFile(const QMap<QString, QString> &, QWidget *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

QObject *ZDrovCloudSvrProxy::getLoadingTipsProxy()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovCloudSvrProxy::isSupportUseLoadingWidget()
{
    DROV_UNIMPLEMENTED();
    return false;
}

QWidget *ZDrovCloudSvrProxy::createLoadingWidget(QWidget *, int, bool)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovCloudSvrProxy::deleteLoadingWidget(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::isLabelRelaying(QWidget *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::collaborationSwitchingFlag(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::showHistoryVersion(QString, const QString &, const QString &, const QString &, int,
                                            const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::componentLabelPanel_supportRename()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::checkDocCooperativeStatus(QWidget *, QWidget *, int, const QString &, const QString &,
                                                   const QString &, qint64, bool, bool, bool, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::cooperativeDocHasOpened(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::showDocCooperationStatus(QWidget *, const QString &, int)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::startDiagnosis(int, const QString &, int &, const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
