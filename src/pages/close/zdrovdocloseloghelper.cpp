#include "zdrovdocloseloghelper.h"

#include "closedescription.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zxloggerlite.h"
#include "zdrovclosehandler.h"

#include <QEvent>

namespace ZDrovDoCloseLogHelper {

namespace {

void log(const char *moment, const QObject *object, const QString &outcome = {})
{
    ZxLoggerLite::writeInfo("ZDrovDoClose", moment + describeCloseTarget(object) + outcome);
}

} // namespace

void beforeCloseEvent(QObject *object, QEvent *)
{
    ZPerfScope perf("ZDrovDoCloseLogHelper::beforeCloseEvent");
    log("beforeCloseEvent ", object);
}

void afterCloseEvent(QObject *, QEvent *)
{
    ZPerfScope perf("ZDrovDoCloseLogHelper::afterCloseEvent");
}

void beforeQueryCloseEvent(QObject *object, QEvent *)
{
    log("beforeQueryCloseEvent", object);
}

void afterQueryCloseEvent(QObject *object, QEvent *event)
{
    ZPerfScope perf("ZDrovDoCloseLogHelper::afterQueryCloseEvent");
    QString outcome = QString(" accept:%1 ").arg(event->isAccepted());
    if (const auto *handler = object ? object->findChild<ZDrovCloseHandler *>() : nullptr)
        outcome += handler->isAbort() ? "handler abort" : "handler not abort";
    log("afterQueryCloseEvent", object, outcome);
}

void beforeDoCloseEvent(QObject *object, QEvent *)
{
    ZPerfScope perf("ZDrovDoCloseLogHelper::beforeDoCloseEvent");
    log("beforeDoCloseEvent ", object);
}

void afterDoCloseEvent(QObject *, QEvent *)
{
    ZPerfScope perf("ZDrovDoCloseLogHelper::afterDoCloseEvent");
}

void beforePostDoCloseEvent(QObject *object)
{
    ZPerfScope perf("ZDrovDoCloseLogHelper::beforePostDoCloseEvent");
    log("beforePostDoCloseEvent ", object);
}

void beforeSubPageAboutClose(QObject *object, QEvent *)
{
    ZPerfScope perf("ZDrovDoCloseLogHelper::beforeSubPageAboutClose");
    log("beforeSubPageAboutClose ", object);
}

void afterSubPageAboutClose(QObject *, QEvent *)
{
    ZPerfScope perf("ZDrovDoCloseLogHelper::afterSubPageAboutClose");
}

} // namespace ZDrovDoCloseLogHelper
