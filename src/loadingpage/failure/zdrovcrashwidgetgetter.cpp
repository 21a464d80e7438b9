#include "zdrovcrashwidgetgetter.h"

#include "docpages/page/zdrovardopage.h"
#include "failurepage.h"
#include "loadingpage/adapters/zexceptioncrashwidgetadapter.h"
#include "loadingpage/adapters/zexceptionlaunchfailadapter.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "zdrovbackupcrashwidget.h"
#include "zdrovlacunchfailcrashwidget.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

namespace {

template <typename Widget, typename Base>
Base *ensure(Base *&widget, ZDrovArdoPage *page)
{
    if (!widget)
        widget = new Widget(page);
    return widget;
}

} // namespace

ZDrovCrashWidgetGetter::ZDrovCrashWidgetGetter(ZDrovArdoPage *page)
    : QObject(page)
    , m_page(page)
{
    if (const ZDrovClientProcessProxy *proxy = page->getClientProcessProxy()) {
        connect(proxy, &ZDrovClientProcessProxy::applicationClientProcessCreateFailed, this,
                &ZDrovCrashWidgetGetter::onClientProcessCreateFailed);
        connect(proxy, &ZDrovClientProcessProxy::applicationClientProcessCreateSuccess, this,
                &ZDrovCrashWidgetGetter::onClientProcessCreateSuccess);
    }
}

bool ZDrovCrashWidgetGetter::isLaunchFailCrashUiEnabled(int pageType)
{
    const bool offered = failurepage::isNewExceptionUiChosen()
                         || (zrt::zcmc::support("LaunchFailCrashUI") && !zrt::product::isEnableMultiLang());
    return offered && failurepage::applicationOption(pageType, "launch_failed_crash_ui/enable");
}

bool ZDrovCrashWidgetGetter::isLaunchFailure() const
{
    return isLaunchFailCrashUiEnabled(m_page->type())
           && (m_createFailed || m_page->getCrashWidgetTypeByStage() == CrashWidgetType::LaunchFailure);
}

ZDrovCrashWidgetBase *ZDrovCrashWidgetGetter::widget() const
{
    return isLaunchFailure() ? m_launchFailWidget : m_crashWidget;
}

ZDrovCrashWidgetBase *ZDrovCrashWidgetGetter::createCrashWidgets()
{
    return isLaunchFailure() ? ensure<ZDrovLacunchFailCrashWidget>(m_launchFailWidget, m_page)
                             : ensure<ZDrovBackupCrashWidget>(m_crashWidget, m_page);
}

QWidget *ZDrovCrashWidgetGetter::createExceptionWidgets()
{
    return isLaunchFailure() ? ensure<ZExceptionLaunchFailAdapter>(m_launchFailAdapter, m_page)
                             : ensure<ZExceptionCrashWidgetAdapter>(m_crashAdapter, m_page);
}
