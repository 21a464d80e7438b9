#include "docpages/page/zdrovardopage_p.h"

#include "util/unimplemented.h"

void ZDrovArdoPage::notifyZalWebStartup(const QString &, WidgetType)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::triggerAi(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::triggerWriteOfficial(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::notifyEnterModeAfterOpen(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::notifyAcademicLocateAfterOpen(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPagePrivate::onDocEnforceEditFlag(const QString &, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}
