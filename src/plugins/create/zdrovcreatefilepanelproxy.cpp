#include "zdrovcreatefilepanelproxy.h"

#include "util/unimplemented.h"

ZDrovCreateFilePanelProxy::ZDrovCreateFilePanelProxy(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovCreateFilePanelProxy::getCreateFilePanelWidget() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovCreateFilePanelProxy::assignPanelWidget(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCreateFilePanelProxy::updateProperties(const QWidget *, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCreateFilePanelProxy::notifyShowModalDialog(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCreateFilePanelProxy::isUsingToolStyle()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCreateFilePanelProxy::checkPopupSourceRelation(const QWidget *, QWidget *, QWidget *)
{
    DROV_UNIMPLEMENTED();
    return true;
}
