#include "app/zdrovapplication_p.h"

#include "dozovov/app/zthreadtiming.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "dozovov/remote/zlantrel.h"
#include "os/programs.h"
#include "tracingsetup.h"
#include "util/remote/zmarkdownpageswitchhelper.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"
#include "zrt/zlibrary.h"
#include "zrt/zprocess.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

constexpr qint64 MsProtocolGroup = 86164;
constexpr qint64 OnlinePatentGroup = 85133;
constexpr qint64 SmartDispatchGroup = 83434;

using GroupMirror = void (*)(qint64 project, qint64 group);

void onMsProtocolVornNotify(qint64 project, qint64 group)
{
    const QJsonObject switches = ZLantrel::groupConfig(group, project);
    for (const QString &name : switches.keys()) {
        const QString key = "ardooffice/common/msprotocol/" + name;
        if (const bool on = switches[name].toBool(); on != zrt::zcc::value(key, false).toBool())
            zrt::zcc::flushWrite(key, on);
    }
}

void onOnlinePatentVornNotify(qint64 project, qint64 group)
{
    const QJsonObject values = ZLantrel::groupConfig(group, project);
    for (const QString &name : values.keys())
        zrt::zcc::flushWrite("ardooffice/common/onlinepatent/" + name, values[name].toVariant());
}

void onSmartDispatchVornNotify(qint64 project, qint64 group)
{
    const QJsonObject switches = ZLantrel::groupConfig(group, project);
    zrt::ZCommonSettings settings;
    settings.beginGroup(QString("VesquoCache/%1/%2").arg(project).arg(group));
    for (const QString &name : switches.keys())
        settings.setValue(name, switches[name].toBool());
}

bool startMirror(QObject *owner, qint64 group, GroupMirror mirror)
{
    ZLantrel *remote = ZLantrel::getInstance();
    if (!remote)
        return false;
    remote->addWatch(ZLantrel::DefaultProject, group, owner, mirror);
    mirror(ZLantrel::DefaultProject, group);
    return true;
}

/// Copies the group into a local store, where other components read it, now and whenever it changes. Without the
/// remote configuration client yet, \a deferred does so once the client has come up.
void ensureMirror(ZDrovApplicationPrivate *owner, qint64 group, GroupMirror mirror,
                  void (ZDrovApplicationPrivate::*deferred)())
{
    ZThreadTiming *timing = owner->q->getThreadTiming();
    if (!startMirror(owner, group, mirror) && !timing->isThreadTimingFinished())
        QObject::connect(timing, &ZThreadTiming::threadTiming, owner, deferred, Qt::UniqueConnection);
}

} // namespace

void ZDrovApplicationPrivate::_regWNS()
{
    zrt::ZCommonSettings settings;
    settings.beginGroup("uwp");
    const QVariant last = settings.value("regWNStime");
    const QDateTime now = QDateTime::currentDateTime();
    const bool due = last.isNull() || last.toDateTime().daysTo(now) > 0;

    const QString module = os::libraryFileName("uwpmodule");
    if (!due || !QFileInfo::exists(zrt::dirs::frameworks() + '/' + module))
        return;
    settings.setValue("regWNStime", now);
    zrt::zsafe::ZProcess::StartDetach(zrt::dirs::launchExePath(), {"Run", module, "regPushNotification"});
}

void ZDrovApplicationPrivate::loadDriverPlugin(const QString &baseName)
{
    QString folder;
    if (!zpluginconfig::hasPlugin("ardodriver", folder))
        return;
    zrt::zsafe::ZLibrary library(folder + '/' + zrt::getLibFileName(baseName));
    library.setLoadHints(QLibrary::PreventUnloadHint);
    library.loadPlugin();
}

void ZDrovApplicationPrivate::_InitMdPageSwitchHelper()
{
    if (!q->findChild<ZMarkdownPageSwitchHelper *>(QString(), Qt::FindDirectChildrenOnly))
        (new ZMarkdownPageSwitchHelper(q))->startWatch();
}

void ZDrovApplicationPrivate::ensureSmartDispatchVorn()
{
    ensureMirror(this, SmartDispatchGroup, onSmartDispatchVornNotify,
                 &ZDrovApplicationPrivate::onThreadTimingSmartDispatchVorn);
}

void ZDrovApplicationPrivate::ensureMsProtocolVorn()
{
    ensureMirror(this, MsProtocolGroup, onMsProtocolVornNotify, &ZDrovApplicationPrivate::onThreadTimingMsProtocolVorn);
}

void ZDrovApplicationPrivate::ensureOnlinePatentVorn()
{
    ensureMirror(this, OnlinePatentGroup, onOnlinePatentVornNotify,
                 &ZDrovApplicationPrivate::onThreadTimingOnlinePatentVorn);
}

void ZDrovApplicationPrivate::onThreadTimingSmartDispatchVorn()
{
    startMirror(this, SmartDispatchGroup, onSmartDispatchVornNotify);
}

void ZDrovApplicationPrivate::onThreadTimingMsProtocolVorn()
{
    startMirror(this, MsProtocolGroup, onMsProtocolVornNotify);
}

void ZDrovApplicationPrivate::onThreadTimingOnlinePatentVorn()
{
    startMirror(this, OnlinePatentGroup, onOnlinePatentVornNotify);
}

void ZDrovApplicationPrivate::onZotelVesquoDataReady(qint64 projectId, qint64)
{
    if (projectId != ZLantrel::DefaultProject)
        return;
    const bool clientMode =
        QCoreApplication::applicationName().compare("ardooffice", Qt::CaseInsensitive) == 0 || q->isDrovShelllessMode();
    applyTracingRecord(readTracingRecord(), clientMode);
}

void ZDrovApplicationPrivate::onZotelLantrelInitFinished(qint64 projectId)
{
    onZotelVesquoDataReady(projectId, TraceConfigGroup);
}
