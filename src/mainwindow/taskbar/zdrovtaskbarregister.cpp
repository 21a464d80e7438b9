#include "zdrovtaskbarregister.h"

#include "util/unimplemented.h"

ZDrovTaskbarRegister::ZDrovTaskbarRegister(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTaskbarRegister::isMultiTaskbarMode()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTaskbarRegister::onWindowMinimizing()
{
    DROV_UNIMPLEMENTED();
}

QSize ZDrovTaskbarRegister::lastFrameSize() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovTaskbarRegister::updateWindowTitle()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTaskbarRegister::switchWindowIcon(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}
