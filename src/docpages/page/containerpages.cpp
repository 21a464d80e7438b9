#include "containerpages.h"

#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "zdrovcalqwindowcontainerpage.h"
#include "zdrovslydwindowcontainerpage.h"
#include "zrt/zcc.h"

namespace {

ZDrovPluginWidgetFactoryItem<ZDrovArdoWindowContainerPage> writerItem(ZDrovPluginWidget::pageArdo);
ZDrovPluginWidgetFactoryItem<ZDrovCalqWindowContainerPage> spreadsheetItem(ZDrovPluginWidget::pageCalq);
ZDrovPluginWidgetFactoryItem<ZDrovSlydWindowContainerPage> presentationItem(ZDrovPluginWidget::pageSlyd);
ZDrovPluginWidgetFactoryItem<ZDrovMarrelWindowContainerPage> pdfItem(ZDrovPluginWidget::pageMarrel);
ZDrovPluginWidgetFactoryItem<ZDrovOfdWindowContainerPage> ofdItem(ZDrovPluginWidget::pageOfd);

} // namespace

bool isOpenProgressConfigured(const QString &appName)
{
    const QVariant value = zrt::zcc::value(QString("ardooffice/%1/openprogress/enable").arg(appName), true);
    return value.type() == QVariant::Bool && value.toBool();
}
