/*
 * Builds the cloud widgets module on demand, covers a window with a mask while it changes mode,
 * and forwards loading-widget calls to functions that the dialog library exports. Either helper
 * may be absent, and calls that need a missing one return null or false or do nothing. In a mode
 * switch the mask is prepared, then shown, and only then does the caller's continuation run; a
 * mask that times out is reported as an unsuccessful switch.
 */
#include "zdrovcloudsvrproxy_p.h"

#include "cloud/collab/zdrovardocloudwidgets.h"
#include "cloud/files/cooperationstats.h"
#include "util/settings/log.h"

#include <QLibrary>
#include <QPointer>

// The cloud widgets module, the masks of a mode switch and the loading widgets of the cloud module's dialog library.

namespace {

// Function must match the export's real signature, since the cast checks nothing. Callers keep the
// result in a static, so they make sure of the library first: a null found too early would be
// remembered for the rest of the process.
template <typename Function>
Function lumoDlgExport(QLibrary *library, const char *name)
{
    return library && library->isLoaded() ? reinterpret_cast<Function>(library->resolve(name)) : nullptr;
}

} // namespace

void ZDrovCloudSvrProxy::tryInitArdoCloudWidgets()
{
    // An unsupported feature leaves the pointer null, so a later call tests for support again.
    if (m_cloudWidgets || !ZArdoCloudModuleUtils::isCloudWidgetsFeatureSupported("showWidget"))
        return;
    m_cloudWidgets = new ZDrovArdoCloudWidgets(this, "StartPage");
}

// Without a window or the widgets module this returns null and ready is not called. The map
// argument is ignored; an empty one is passed on.
QWidget *ZDrovCloudSvrProxy::prepareToggleModeLoadingMask(QWidget *window, const QVariantMap &,
                                                          std::function<void()> ready)
{
    if (!m_cloudWidgets)
        tryInitArdoCloudWidgets();
    if (!window || !m_cloudWidgets)
        return nullptr;
    m_cloudWidgets->setSwitchType(ZDrovArdoCloudWidgets::WebToPc);
    // The callback may outlive the proxy or the window, so it holds guarded pointers to both and
    // drops ready if either has been destroyed.
    const QPointer<ZDrovCloudSvrProxy> proxy(this);
    const QPointer<QWidget> target(window);
    return m_cloudWidgets->prepareToggleModeLoadingMask(window, {}, [proxy, target, ready] {
        if (!proxy || !target)
            return;
        if (proxy->m_cloudWidgets)
            proxy->m_cloudWidgets->showExistToggleModeLoadingMask(target);
        if (ready)
            ready();
    });
}

void ZDrovCloudSvrProxy::onMaskShowTimeOut()
{
    QObject *mask = sender();
    if (!mask)
        return;
    // Disconnecting before the token is read makes each mask's timeout count once, even for a mask
    // that carries no token.
    disconnect(mask, SIGNAL(timeout()), this, SLOT(onMaskShowTimeOut()));
    const QString token = mask->property("token").toString();
    if (token.isEmpty())
        return;
    reportLocalToCloudFinish(token, QString(), "mask show timeout", false, false);
    writeLogInfo(QString("swithToCollaWeb onMaskShowTimeOut fileid: %1").arg(token),
                 "ZDrovCloudSvrProxy::onMaskShowTimeOut");
}

bool ZDrovCloudSvrProxy::isSupportUseLoadingWidget()
{
    if (!_initLumoDlg())
        return false;
    static const auto supported = lumoDlgExport<bool (*)()>(m_lumoDlgLibrary.get(), "isSupportUseLoadingWidget");
    return supported && supported();
}

QWidget *ZDrovCloudSvrProxy::createLoadingWidget(QWidget *page, int pageType, bool newCreate)
{
    if (!_initLumoDlg())
        return nullptr;
    static const auto create =
        lumoDlgExport<QWidget *(*)(QWidget *, int, bool)>(m_lumoDlgLibrary.get(), "createLoadingWidget");
    return create ? create(page, pageType, newCreate) : nullptr;
}

QWidget *ZDrovCloudSvrProxy::createLoadingWidget(QWidget *parent, const QString &first, const QString &second,
                                                 const QVariantMap &parameters)
{
    if (!_initLumoDlg())
        return nullptr;
    static const auto create = lumoDlgExport<QWidget *(*)(QWidget *, QString, QString, QVariantMap &)>(
        m_lumoDlgLibrary.get(), "createLoadingWidgetNew");
    // The export takes a non-const reference, so it gets a copy; changes it makes do not reach the
    // caller.
    QVariantMap passed = parameters;
    return create ? create(parent, first, second, passed) : nullptr;
}

void ZDrovCloudSvrProxy::deleteLoadingWidget(QWidget *page)
{
    // Deleting does not load the library: if it is not loaded, there is no widget of its making to
    // remove.
    if (!m_lumoDlgLibrary->isLoaded())
        return;
    static const auto remove = lumoDlgExport<void (*)(QWidget *)>(m_lumoDlgLibrary.get(), "deleteLoadingWidget");
    if (remove)
        remove(page);
}

QObject *ZDrovCloudSvrProxy::getLoadingTipsProxy()
{
    if (!_initLumoDlg())
        return nullptr;
    static const auto tips = lumoDlgExport<QObject *(*)()>(m_lumoDlgLibrary.get(), "getLoadingTipsProxy");
    return tips ? tips() : nullptr;
}
