#include "zdrovdoclosescopeobj.h"

#include "pages/monitor/zdrovclosehandlermonitormanger.h"
#include "zdrovclosehandler.h"

#include <QVariant>

namespace {
constexpr char FinalCloseProperty[] = "_doCloseEvent";
}

ZDrovDoCloseScopeObj::ZDrovDoCloseScopeObj(QObject *object)
    : m_object(object)
{
    object->setProperty(FinalCloseProperty, true);
}

ZDrovDoCloseScopeObj::~ZDrovDoCloseScopeObj()
{
    if (m_object)
        m_object->setProperty(FinalCloseProperty, {});
}

bool ZDrovDoCloseScopeObj::query(QObject *object)
{
    if (object->property(FinalCloseProperty).toBool())
        return true;
    if (const QPointer<ZDrovCloseHandler> handler = object->findChild<ZDrovCloseHandler *>()) {
        handler->abort();
        if (auto *manager = ZDrovCloseHandlerMonitorManger::instance())
            manager->clearMonitors();
        if (handler)
            handler->clearChildHandlers();
    }
    return false;
}
