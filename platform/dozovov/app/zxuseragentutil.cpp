/*
 * Builds the agent text on first use and keeps it for the life of the process. Blanks are taken
 * out of the product name because a blank ends the product token in a User-Agent.
 */
#include "zxuseragentutil.h"

#include "zrt/info.h"
#include "zrt/product.h"

QString ZxUserAgentUtil::getUserAgent()
{
    static const QString agent = QStringLiteral("%1/%2 (%3 %4; %5)")
                                     .arg(zrt::productName().remove(' '), zrt::info::version(), zrt::info::osName(),
                                          zrt::info::osVersion(), zrt::info::osArch());
    return agent;
}
