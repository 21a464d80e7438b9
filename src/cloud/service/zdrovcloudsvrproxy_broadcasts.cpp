#include "zdrovcloudsvrproxy_p.h"

#include "app/boot/setasidenotice.h"
#include "app/zdrovapplication.h"
#include "cloud/login/zlumoaccountsdkmgr.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/account/zlumoipchelper.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

// A window id names an X11 window: a number of 32 bits, never 0.
constexpr quint64 WindowIdMask = 0xffffffffULL;

// The document window that a notice names; 0, which matches no window, when it names none.
quint64 containedWindowId(const QMap<QString, QString> &info)
{
    bool ok = false;
    const quint64 id = info.value("containedWindowId").toULongLong(&ok, 10);
    return ok && (id & ~WindowIdMask) == 0 ? id : 0;
}

} // namespace

void ZDrovCloudSvrProxy::startCloudSvrBroadcast()
{
    if (zrt::zcmc::support("NotStartCloudSvrBroadcast"))
        return;
    dozovov::ZLumoIpcHelper::zipcBroadcast(
        QString("/ardocloudlaunch /broadcast /start_from=%1").arg(QCoreApplication::applicationName(), 0, ' '));
}

void ZDrovCloudSvrProxy::on_broadcast(const QString &text)
{
    emit signal_broadcast(text);
}

void ZDrovCloudSvrProxy::on_notify(const QString &text)
{
    emit signal_notify(text);
}

void ZDrovCloudSvrProxy::on_broadcastEx(const QVariant &value)
{
    if (value.userType() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = value.toMap();
    QMap<QString, QString> texts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        texts.insert(it.key(), it.value().toString());
    emit signal_broadcastEx(texts);
}

void ZDrovCloudSvrProxy::startThreadTiming()
{
    QMetaObject::invokeMethod(this, "onThreadTiming", Qt::QueuedConnection);
}

void ZDrovCloudSvrProxy::onThreadTiming()
{
    m_threadTimingArrived = true;
    // A start that opens a file checks the automatic login once that file is open.
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    if (startup && startup->isNeedOpenFile() && !m_firstFileOpened)
        return;
    doThreadTiming();
}

void ZDrovCloudSvrProxy::onFirstFileOpenedFinished()
{
    m_firstFileOpened = true;
    if (m_threadTimingArrived)
        doThreadTiming();
}

void ZDrovCloudSvrProxy::doThreadTiming()
{
    checkLumoAutoLogin();
    // A service started for a lasting login that refuses to serve, as over a store that cannot be used, would leave
    // the user signed out without a word: the start names why, among the files that it could not use.
    whenLumoReady(this, [this](bool connected) {
        if (!connected)
            tellOfRefusedService(lumoRefusal());
    });
}

void ZDrovCloudSvrProxy::onCloseDrovMainWindow()
{
    if (ZDrovMainWindow *window = cloudproxy::currentMainWindow())
        window->close();
}

void ZDrovCloudSvrProxy::onLastMainWindowAboutQueryClose()
{
    using Notify = void (*)();
    if (!_initLumoDlg())
        return;
    // The export is spelt so.
    static const auto notify =
        reinterpret_cast<Notify>(m_lumoDlgLibrary->resolve("noitfyLastMainWindowAboutQueryClose"));
    if (notify)
        notify();
}

void ZDrovCloudSvrProxy::onLastMainWindowClosed()
{
    asyncCall("notifyLastMainWindowClosed", {}, nullptr, QString());
}

void ZDrovCloudSvrProxy::showNewGuide(void (*beforeShow)())
{
    if (m_accountSdkMgr && zrt::zcmc::support("NewUserGuide"))
        m_accountSdkMgr->showNewGuide(beforeShow);
}

void ZDrovCloudSvrProxy::triggerMainwindow(
    const QMap<QString, QString> &info, std::function<void(ZDrovMainWindow *, const QMap<QString, QString> &)> action)
{
    if (info.isEmpty() || !drovApp)
        return;
    const quint64 windowId = containedWindowId(info);
    if (windowId == 0)
        return;
    for (ZDrovMainWindow *window : drovApp->mainWindows()) {
        ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
        if (!area)
            continue;
        for (ZDrovPage *page : area->pages()) {
            const auto *documentPage = qobject_cast<ZDrovArdoPage *>(page);
            if (documentPage && quint64(documentPage->containedWindow()) == windowId) {
                action(window, info);
                break;
            }
        }
    }
}

void ZDrovCloudSvrProxy::runBrumelleProcess(const QString &tab)
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return;
    cloud->asynCallEx(cloudproxy::LumoIpcCallMethod,
                      QVariant::fromValue(cloudproxy::lumoIpcArg("openBrumellePage", {{"tab", tab}})), nullptr,
                      QString());
}
