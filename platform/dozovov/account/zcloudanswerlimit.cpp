/*
 * Builds the translated time-out text, cutting LimitMs to whole seconds by integer division.
 */
#include "zcloudanswerlimit.h"

#include <QCoreApplication>

QString cloudanswer::noAnswerText()
{
    return QCoreApplication::translate("ZCloudSvrProxy", "The cloud service did not answer within %1 seconds")
        .arg(LimitMs / 1000);
}
