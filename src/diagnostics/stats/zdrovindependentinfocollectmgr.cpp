#include "zdrovindependentinfocollectmgr.h"

#include "app/zdrovapplication.h"
#include "dozovov/stats/zdcinfoc.h"
#include "pages/model/zdrovpage.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/product.h"
#include "zrt/settings.h"

namespace {

constexpr char ShellName[] = "ardooffice";

const ZDrovStartup *startupInfo()
{
    return drovApp ? drovApp->startupInfo() : nullptr;
}

bool isIndependentMode()
{
    return startupInfo() && startupInfo()->isIndependentMode();
}

QString currentAppTypeName()
{
    const ZDrovStartup *startup = startupInfo();
    if (!startup)
        return ShellName;
    if (startup->isIndependentMode()) {
        const QString name = ZDrovStartup::independentAppTypeToString(startup->getIndependentAppType());
        return name.isEmpty() ? ShellName : name;
    }

    const QString name = startup->getAssociateAppName().toLower();
    const QString pdf = zrt::componentTypeName(zrt::ComponentPdf);
    if (name == "rururiv")
        return pdf;
    return QStringList{"ardo", "calq", "slyd", pdf}.contains(name) ? name : ShellName;
}

bool isInfoCollectSwitchOn(const QString &eventName)
{
    static QHash<QString, bool> switches;
    if (!switches.contains(eventName))
        switches[eventName] = zrt::ZCommonSettings().value("ardooffice/infocswitch/" + eventName, true).toBool();
    return switches[eventName];
}

void postModeStyle(const QString &appType)
{
    const QString event = "ardo_modestyle";
    if (isInfoCollectSwitchOn(event)) {
        dozovov::postEvent(
            event, {{"timing", "open"}, {"mode", isIndependentMode() ? "multi" : "merge"}, {"apptype", appType}});
    }
}

} // namespace

void ZDrovIndependentInfoCollectMgr::sendIndepententModeStartupInfo()
{
    const QString appType = currentAppTypeName();
    if (markReported(ZDrovPage::appNameToPageType(appType)))
        postModeStyle(appType);
}

void ZDrovIndependentInfoCollectMgr::sendIndepententModeComponentLaunch(int pageType)
{
    const QString appType = ZDrovPage::pageTypeToAppName(ZDrovPage::WidgetType(pageType));
    if (!isIndependentMode() && !appType.isEmpty() && markReported(pageType))
        postModeStyle(appType);
}

bool ZDrovIndependentInfoCollectMgr::markReported(int pageType)
{
    if (m_reportedTypes.contains(pageType))
        return false;
    m_reportedTypes.insert(pageType);
    return true;
}
