/*
 * Runs the event loop and routes events in two stages. notify offers those for windows and widgets
 * to filterEvent, which may swallow them, while event handles those sent to the application object
 * itself. coreInitComplete closes the start: it checks the configuration, tells the start-up
 * object and then emits coreInited.
 */
#include "app/zdrovapplication_p.h"

#include "app/boot/applicationevents.h"
#include "app/boot/zdrovapplicationnativeeventfilter.h"
#include "diagnostics/stats/zdrovindependentinfocollectmgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/app/izappidlesvr.h"
#include "dozovov/app/zapplicationevents.h"
#include "pages/close/closeevents.h"
#include "startup/core/zdrovstartup.h"

int ZDrovApplication::exec()
{
    // The loop of a dialog may have served a quit during the start, which the toolkit would now forget.
    if (d->closed)
        return 0;
    // The idle service runs only around the loop; the early return above never starts it.
    if (d->idleSvr)
        d->idleSvr->start();
    const int result = QApplication::exec();
    if (d->idleSvr)
        d->idleSvr->stop();
    return result;
}

void ZDrovApplication::coreInitComplete()
{
    const ZPerfScope perf("ZDrovApplication::coreInitComplete");
    // Comes first because it ends the process when the product configuration is not intact;
    // nothing below then reports a finished start.
    configsTamperingError();
    if (d->startup) {
        d->startup->setProcessInitComplete();
        d->startup->notifyInitCompleted();
    }
    if (d->independentInfoCollectMgr)
        d->independentInfoCollectMgr->sendIndepententModeStartupInfo();
    emit coreInited();
}

bool ZDrovApplication::notify(QObject *receiver, QEvent *event)
{
    // Windows and widgets live on the main thread; other threads' events pass through here too.
    if (receiver && (receiver->isWidgetType() || receiver->isWindowType()) && d->filterEvent(receiver, event))
        return true;
    return ZCoreApplication::notify(receiver, event);
}

bool ZDrovApplication::event(QEvent *event)
{
    // The application's own event numbers are not enumerators of QEvent::Type, hence the switch on
    // int.
    switch (int(event->type())) {
    case QEvent::Quit:
        // The base class is not reached, as its own handling would end the loop without asking
        // quitEvent.
        d->quitEvent(event);
        return true;
    case QEvent::ApplicationFontChange:
        d->updateFontScale();
        return true;
    case QModalEvent::Begin:
        // The modal events break rather than return, so the base class gets them too.
        d->onModalBegin(static_cast<QModalEvent *>(event));
        break;
    case QModalEvent::End:
        d->setMainWindowUpdateEnable(false);
        emit sigLeaveModal();
        break;
    case QAppThemeChangeEvent::EventType:
        d->tryToChangeApplicationTheme(static_cast<QAppThemeChangeEvent *>(event)->themeMode()
                                       == QAppThemeChangeEvent::Dark);
        return true;
    case LaunchQuitEvent:
        launchQuitApplication();
        break;
    case ZWin32MsgEvent::EventType:
        return false;
    case PaintEnvironmentEvent:
    case QueryCloseEvent:
        return true;
    case DoCloseEvent: {
        // Keeps the event's trace context in force until doCloseEvent has returned.
        const ZTraceContextScope context(traceContextOf(event));
        d->doCloseEvent();
        return true;
    }
    default:
        break;
    }
    return ZCoreApplication::event(event);
}
