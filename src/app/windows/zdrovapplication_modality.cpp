#include "app/zdrovapplication_p.h"

#include "util/unimplemented.h"

QList<QWindow *> ZDrovApplication::getDrovModalStack() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovApplication::getModal() const
{
    return !getDrovModalStack().isEmpty();
}

int ZDrovApplication::getModalLevel() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

ZDrovMainWindow *ZDrovApplication::modalMainWindow() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovApplication::setModal(int, bool, bool, qint64)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovApplication::hasPageModal(int) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovApplication::removePageModal(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplication::enterAppProxyModal()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplication::leaveAppProxyModal()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplication::updateWindowBlockState(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovApplication::isWindowEnabled(const QWidget *) const
{
    DROV_UNIMPLEMENTED();
    return true;
}
