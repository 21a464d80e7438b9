#include "zdrovclosehandler.h"

#include "util/unimplemented.h"

ZDrovCloseHandler::ZDrovCloseHandler(ZDrovApplication *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCloseHandler::ZDrovCloseHandler(ZDrovMainWindow *, bool)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCloseHandler::ZDrovCloseHandler(ZDrovPage *, bool)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCloseHandler::ZDrovCloseHandler(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCloseHandler::ZDrovCloseHandler(QObject *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCloseHandler::ZDrovCloseHandler(const QList<ZDrovPage *> &, const QList<ZDrovSubPage *> &)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCloseHandler::~ZDrovCloseHandler() = default;

void ZDrovCloseHandler::run()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::finish()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::abort()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::abortSelf()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::clearChildHandlers()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::setMonitor(const QWeakPointer<IZDrovCloseHanlderMonitor> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::setTraceCloseContext(const QByteArray &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::resetRunRecursionCount()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::on_this_finished(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::innerRun()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::on_childHandler_finished(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::on_childHandler_notSelfDoClose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::init()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::clearOldParentCloseHandlers()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::runNextChild()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::abortWaitingChildren()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::abortUnheard(ZDrovCloseHandler *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::end(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::reportEnd(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::deliverDoClose(QObject *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandler::log(const char *) const
{
    DROV_UNIMPLEMENTED();
}
