#include "zdrovworkareamanagerproxy.h"

#include "pages/close/zdrovclosehandler.h"
#include "util/unimplemented.h"

#include <QCoreApplication>
#include <QPointer>

ZDrovWorkAreaManagerProxy *ZDrovWorkAreaManagerProxy::instance()
{
    static const QPointer<ZDrovWorkAreaManagerProxy> proxy = new ZDrovWorkAreaManagerProxy(qApp);
    return proxy;
}

void ZDrovWorkAreaManagerProxy::init()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::delayInit()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovWorkAreaManagerProxy::isEnable() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovWorkAreaManagerProxy::isInitFinished() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QVariant ZDrovWorkAreaManagerProxy::loadValue(const QString &, const QVariant &defaultValue) const
{
    DROV_UNIMPLEMENTED();
    return defaultValue;
}

void ZDrovWorkAreaManagerProxy::saveKeyValue(const QString &, const QVariant &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovWorkAreaManagerProxy::checkSettingDataGroupId(const QString &)
{
    DROV_UNIMPLEMENTED();
    return true;
}

ZDrovWorkAreaData ZDrovWorkAreaManagerProxy::getWorkAreaData(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovWorkAreaManagerProxy::isDefaultWorkAreaWindow(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovWorkAreaManagerProxy::notifyMainWindowAdd(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::notifyNewDefaultWorkAreaWindow(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::notifyReCreateWorkArea(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::notifyUpdateWorkArea(ZDrovMainWindow *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::notifySubPageAboutActive(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCloseHandler *ZDrovWorkAreaManagerProxy::createMainWindowCloseHandler(ZDrovMainWindow *window)
{
    DROV_UNIMPLEMENTED();
    return new ZDrovCloseHandler(window, true);
}

void ZDrovWorkAreaManagerProxy::notifyOnMainWindowAboutQueryClose(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::notifyOnMainWindowAboutToClose(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::notifyOnMainWindowClose(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovWorkAreaManagerProxy::RecoverMainWindow(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovWorkAreaManagerProxy::notifyMainWindowRecover(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovWorkAreaManagerProxy::getManualRecoverDone() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovWorkAreaManagerProxy::setManualRecoverDone(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovWorkAreaManagerProxy::isAutoRecoverPage()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovWorkAreaManagerProxy::setAutoRecoverWorkArea(bool)
{
    DROV_UNIMPLEMENTED();
}

int ZDrovWorkAreaManagerProxy::getAllRecoverFileCount(int *)
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QStringList ZDrovWorkAreaManagerProxy::getAllRecoverFileList(int)
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovWorkAreaManagerProxy::hasCrash() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QObject *ZDrovWorkAreaManagerProxy::popupWorkAreasWidget(ZDrovMainWindow *, const QRect &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovWorkAreaManagerProxy::popoffWorkAreasWidget(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::addTabMenuPostInfo(ZDrovMenu *, ZDrovTab *, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::addTabMenuWorkAreaAction(ZDrovMenu *, ZDrovTab *, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovWorkAreaManagerProxy::queryDocumentStatus(const QVariantMap &, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovWorkAreaManagerProxy::relayDocumentStatus(const QString &, const QVariantMap &, QObject *, const QString &,
                                                    const QJsonObject &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovWorkAreaManagerProxy::notifyCommandLineChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::notifyCommonCommandLineChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::notifyProcessStartupGuideLogin()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::notifySettingsFileOverSize(const QString &, qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWorkAreaManagerProxy::setLastIndividualWinPos(const QPoint &, const QRect &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovWorkAreaManagerProxy::hasLastIndividualWinPos() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QPoint ZDrovWorkAreaManagerProxy::lastIndividualWinPos() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QRect ZDrovWorkAreaManagerProxy::lastIndividualWinWorkArea() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovWorkAreaManagerProxy::term()
{
    DROV_UNIMPLEMENTED();
}

ZDrovWorkAreaManagerProxy::ZDrovWorkAreaManagerProxy(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}
