/*
 * Picks the document types to start early and passes each to the client process manager. start()
 * rules out unsuitable starts and leaves the rest to the event loop, where onPrestart() branches
 * on the stored strategy. The often used type waits for a second timer, while the other strategies
 * act at once.
 */
#include "zprestart.h"

#include "app/zdrovapplication.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QTimer>

namespace {

constexpr int OftenUsedAppDelayMs = 2000;
constexpr ZDrovPage::WidgetType PrestartableTypes[] = {ZDrovPage::pageArdo, ZDrovPage::pageCalq, ZDrovPage::pageSlyd,
                                                       ZDrovPage::pageMarrel};

void prestartClient(ZDrovPage::WidgetType type)
{
    drovApp->resourceManager()->clientProcessMgr()->prestartClient(type);
}

} // namespace

void ZPrestart::start()
{
    const ZDrovStartup *startup = drovApp->startupInfo();
    // The zero delay lets the caller finish before any process is started.
    if (!startup->isIndependentMode() && !startup->isNeedOpenFile() && startup->getChartOlePipeName().isEmpty())
        QTimer::singleShot(0, this, &ZPrestart::onPrestart);
}

ZPrestart::Strategy ZPrestart::prestartStrategy()
{
    // Read once and kept, so this object does not notice a later change of the setting.
    if (!m_strategy)
        m_strategy = Strategy(zrt::ZPluginsSettings().value("zprestart/PrestartStrategy", int(OftenUsedApp)).toInt());
    return *m_strategy;
}

void ZPrestart::onPrestart()
{
    switch (prestartStrategy()) {
    case AllApps:
        for (const ZDrovPage::WidgetType type : PrestartableTypes)
            prestartClient(type);
        break;
    case OftenUsedApp:
        QTimer::singleShot(OftenUsedAppDelayMs, this, &ZPrestart::onDelayPrestartOftenUseApp);
        break;
    case AppointedApp:
        prestartAppointedApp();
        break;
    }
}

void ZPrestart::onDelayPrestartOftenUseApp()
{
    const QString name = zrt::zcc::value("ardooffice/plugins/duradera/prestartapptype").toString();
    // The type comes straight from the name and is not compared with PrestartableTypes.
    if (!name.isEmpty())
        prestartClient(ZDrovPage::appNameToPageType(name));
}

void ZPrestart::prestartAppointedApp()
{
    const QString name = zrt::ZPluginsSettings().value("zprestart/PrestartAppoitApp").toString();
    // Only a listed type can match; a name that fits none starts nothing.
    for (const ZDrovPage::WidgetType type : PrestartableTypes) {
        if (name.compare(ZDrovPage::pageTypeToAppName(type), Qt::CaseInsensitive) == 0)
            prestartClient(type);
    }
}
