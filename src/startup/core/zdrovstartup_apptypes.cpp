#include "zdrovstartup_p.h"

#include "util/unimplemented.h"

QString ZDrovStartup::independentAppTypeToString(IndependentAppType)
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovStartup::IndependentAppType ZDrovStartup::string2AppType(const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovStartup::OpenMode ZDrovStartup::independentAppType2OpenMode(IndependentAppType)
{
    DROV_UNIMPLEMENTED();
    return {};
}

int ZDrovStartup::independentAppType2WidgetType(IndependentAppType)
{
    DROV_UNIMPLEMENTED();
    return -1;
}

QString ZDrovStartup::independentAppType2WindowTitle(IndependentAppType)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovStartup::independentAppTypeDescriptionInfo() const
{
    DROV_UNIMPLEMENTED();
    return {};
}
