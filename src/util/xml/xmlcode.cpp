/*
 * Passes the library's name and its entry's name to onDemandCode().
 */
#include "xmlcode.h"

#include "util/system/servicecode.h"

IZDrovXmlCode *xmlCode()
{
    return onDemandCode<IZDrovXmlCode>(QLatin1String(ZDrovXmlLibrary), ZDrovXmlEntry, QStringLiteral("the XML code"));
}
