#include "zardoexamclientprocess.h"

#include "util/unimplemented.h"

ZArdoExamClientProcess::ZArdoExamClientProcess(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZArdoExamClientProcess::connectToServer()
{
    DROV_UNIMPLEMENTED();
}
