#include "znewstartupguidepane.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/stats/zdcinfoc.h"

namespace {

constexpr char LoginSource[] = "|detailLoginSrc:user_role_newpane";
constexpr char TemplateQuery[] = "startup_guide_pane_new&position=go_template_premium&feature=template";
constexpr char PremiumQuery[] = "startup_guide_pane_new&position=go_premium";

ZDrovCloudSvrProxy *cloud()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

} // namespace

ZNewStartupGuidePane::ZNewStartupGuidePane(QWidget *parent, bool newInstall, QWidget *payParent)
    : ZDrovMaskWidget(parent)
    , m_newInstall(newInstall)
    , m_payParent(payParent)
{
}

void ZNewStartupGuidePane::postClick(const QString &item) const
{
    if (ZDcInfoC *stats = ZDcInfoC::instance())
        stats->postGeneralEvent("vas_landingpage",
                                {{"category", "firstopen"},
                                 {"item", item},
                                 {"action", "click"},
                                 {"userfrom", m_newInstall ? "install" : "upgrade"}},
                                ZDcProbability::All);
}

void ZNewStartupGuidePane::onPersonLogin()
{
    postClick("button_signin");
    if (ZDrovCloudSvrProxy *proxy = cloud())
        proxy->login(ZCloudSvrProxy::AdType::None, {}, LoginSource);
    slot_closeWindow();
}

void ZNewStartupGuidePane::onTemplatePremium()
{
    postClick("button_template");
    if (ZDrovCloudSvrProxy *proxy = cloud())
        proxy->showPayWindow(TemplateQuery, {}, true, m_payParent);
    slot_closeWindow();
}

void ZNewStartupGuidePane::onArdoPremium()
{
    postClick("button_premium");
    if (ZDrovCloudSvrProxy *proxy = cloud())
        proxy->showPayWindow(PremiumQuery, {}, true, m_payParent);
    slot_closeWindow();
}

void ZNewStartupGuidePane::slot_closeWindow()
{
    close();
}
