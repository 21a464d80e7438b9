#include "integrationantiscreenshot.h"

#include "util/unimplemented.h"

IntegrationAntiScreenshot *IntegrationAntiScreenshot::instance()
{
    static IntegrationAntiScreenshot controller;
    return &controller;
}

bool IntegrationAntiScreenshot::event(QEvent *)
{
    DROV_UNIMPLEMENTED();
    return true;
}

void IntegrationAntiScreenshot::setProtected(qint64, bool)
{
    DROV_UNIMPLEMENTED();
}
