/*
 * Picks the failure page that fits a document page now and makes it when it is first asked for.
 * The choice is not stored: isLaunchFailure() works it out at each call, so widget() can change
 * from one kind to the other while both widgets stay alive. Each kind has its own pointer, and
 * ensure() fills a pointer only while it is null.
 */
#include "zdrovcrashwidgetgetter.h"

#include "docpages/page/zdrovardopage.h"
#include "failurepage.h"
#include "loadingpage/failurepages.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

namespace {

// The pages are made by the failure pages' library, which is loaded for the first; without it there is none.
template <typename Base, typename Make>
Base *ensure(Base *&widget, Make make)
{
    // If the library cannot be had, the pointer stays null and the next call asks for it again.
    if (!widget) {
        if (IZDrovFailurePages *pages = failurePages())
            widget = make(pages);
    }
    return widget;
}

} // namespace

ZDrovCrashWidgetGetter::ZDrovCrashWidgetGetter(ZDrovArdoPage *page)
    : QObject(page)
    , m_page(page)
{
    // Without a proxy at this moment nothing is connected, m_createFailed stays false, and only
    // the start stage can tell a failed launch.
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
    // The application's own option can turn the page off whichever way it was offered.
    return offered && failurepage::applicationOption(pageType, "launch_failed_crash_ui/enable");
}

bool ZDrovCrashWidgetGetter::isLaunchFailure() const
{
    // Either sign is enough. A failed creation counts until a later one succeeds.
    return isLaunchFailCrashUiEnabled(m_page->type())
           && (m_createFailed || m_page->getCrashWidgetTypeByStage() == CrashWidgetType::LaunchFailure);
}

ZDrovCrashWidgetBase *ZDrovCrashWidgetGetter::widget() const
{
    return isLaunchFailure() ? m_launchFailWidget : m_crashWidget;
}

ZDrovCrashWidgetBase *ZDrovCrashWidgetGetter::createCrashWidgets()
{
    // Read once, so that the pointer chosen and the kind of page made for it agree.
    const bool launchFailure = isLaunchFailure();
    return ensure(launchFailure ? m_launchFailWidget : m_crashWidget,
                  [&](IZDrovFailurePages *pages) { return pages->createCrashWidget(m_page, launchFailure); });
}

QWidget *ZDrovCrashWidgetGetter::createExceptionWidgets()
{
    const bool launchFailure = isLaunchFailure();
    return ensure(launchFailure ? m_launchFailAdapter : m_crashAdapter,
                  [&](IZDrovFailurePages *pages) { return pages->createCrashAdapter(m_page, launchFailure); });
}
