#include "componentprocess.h"

#include "pages/model/zdrovpage.h"
#include "zrt/dirs.h"
#include "zrt/zprocess.h"

void startComponentProcess(ZDrovPluginWidget::WidgetType type, const QString &file)
{
    QStringList arguments{"/drovane"};
    if (const QString appName = ZDrovPage::pageTypeToAppName(type); !appName.isEmpty())
        arguments << '/' + appName;
    arguments << "/w"
              << "/pofn";
    if (!file.isEmpty())
        arguments << file;
    zrt::zsafe::ZProcess::StartDetach(zrt::dirs::compactLaunchExePath(), arguments);
}
