#include "documenthelpers.h"

#include "app/zdrovapplication.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/window/zdrovaero.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "util/settings/zdrovutils.h"
#include "zrt/product.h"

bool isSharedMemoryDocument(const ZDrovArdoSubPage *subPage)
{
    return ZDrovUtils::supportFileNotLand() && subPage
           && !subPage->getFileInfoMap().value("shmId").toString().isEmpty();
}

bool isShareAndCooperationDocument(const ZDrovArdoSubPage *subPage)
{
    return subPage && subPage->getFileInfoMap().value("shareAndCooperation").toBool();
}

QString appNameFromWidgetType(int widgetType)
{
    switch (widgetType) {
    case ZDrovPluginWidget::pagePlexaArdo:
        return zrt::componentTypeName(zrt::ComponentWriter);
    case ZDrovPluginWidget::pagePlexaCalq:
        return zrt::componentTypeName(zrt::ComponentSpreadsheet);
    case ZDrovPluginWidget::pagePlexaSlyd:
        return zrt::componentTypeName(zrt::ComponentPresentation);
    case ZDrovPluginWidget::pagePlexaPdf:
        return zrt::componentTypeName(zrt::ComponentPdf);
    default:
        return {};
    }
}

QString appendStyledBgSuffix(const QString &name, bool keepName, const QString &suffix)
{
    if (name.isEmpty() || !drovApp)
        return {};
    if (keepName)
        return name;
    if (!suffix.isEmpty())
        return name + suffix;
    const ZDrovAero *aero = drovApp->aero();
    return aero && aero->isSupportStyledBackground() ? name + "_styledBg" : name;
}
