#include "zdrovcommonjsapi.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/script/zxjsapieventhandler.h"
#include "dozovov/script/zxwebviewjscontext.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "util/unimplemented.h"
#include "zdrovcommonjsapiprivate.h"
#include "zdrovimageschemehandler.h"

namespace {

constexpr char SkinInterfaceVersion[] = "1.1";

} // namespace

ZDrovCommonJSAPI::ZDrovCommonJSAPI(ZxWebViewContainer *container)
    : ZxWebViewAsynJSObject(container, container)
    , m_container(container)
    , d(new ZDrovCommonJSAPIPrivate(this))
{
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr) {
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZDrovCommonJSAPI::onLoginStatusChanged);
        connect(cloud, &ZDrovCloudSvrProxy::notifyCommandResult, this,
                &ZDrovCommonJSAPI::onNotifyCloudSvrCommandResult);
        connect(this, &ZDrovCommonJSAPI::sig_webFileReady, cloud, &ZDrovCloudSvrProxy::slot_webFileReady);
        connect(this, &ZDrovCommonJSAPI::sig_shareDlgReady, cloud, &ZDrovCloudSvrProxy::slot_shareDlgReady);
        connect(this, &ZDrovCommonJSAPI::sig_closeCooperationResult, cloud,
                &ZDrovCloudSvrProxy::slot_closeCooperationResult);
    }
    if (m_container)
        m_container->addCustomScheme({ZDrovImageSchemeHandler::Scheme, QString(), ZDrovImageSchemeHandler::instance()});
}

ZDrovCommonJSAPI::~ZDrovCommonJSAPI()
{
    delete d;
}

void ZDrovCommonJSAPI::initHandlers()
{
    DROV_UNIMPLEMENTED();
    ZxWebViewAsynJSObject::initHandlers();
}

void ZDrovCommonJSAPI::qwebkit_invoke(const QString &call)
{
    fromJSAsynCall(call);
}

void ZDrovCommonJSAPI::consoleTrace(const char *operation)
{
    if (m_container)
        m_container->executeJavaScript(QString("(function(){console.log('%1');}());").arg(operation));
}

void ZDrovCommonJSAPI::emitWithId(void (ZDrovCommonJSAPI::*signal)(const QString &), ZxWebViewJSContext &context)
{
    emit(this->*signal)(context.getValue("webviewId", QString()).toString());
}

void ZDrovCommonJSAPI::maximize(ZxWebViewJSContext &context)
{
    emitWithId(&ZDrovCommonJSAPI::sig_webview_maximize, context);
}

void ZDrovCommonJSAPI::minimize(ZxWebViewJSContext &context)
{
    emitWithId(&ZDrovCommonJSAPI::sig_webview_minimize, context);
}

void ZDrovCommonJSAPI::open(ZxWebViewJSContext &context)
{
    emitWithId(&ZDrovCommonJSAPI::sig_webview_open, context);
}

void ZDrovCommonJSAPI::close(ZxWebViewJSContext &context)
{
    emitWithId(&ZDrovCommonJSAPI::sig_webview_close, context);
}

void ZDrovCommonJSAPI::show(ZxWebViewJSContext &context)
{
    emitWithId(&ZDrovCommonJSAPI::sig_webview_show, context);
}

void ZDrovCommonJSAPI::hide(ZxWebViewJSContext &context)
{
    emitWithId(&ZDrovCommonJSAPI::sig_webview_hide, context);
}

void ZDrovCommonJSAPI::restore(ZxWebViewJSContext &context)
{
    emitWithId(&ZDrovCommonJSAPI::sig_webview_restore, context);
}

void ZDrovCommonJSAPI::isExists(ZxWebViewJSContext &context)
{
    emitWithId(&ZDrovCommonJSAPI::sig_webview_isExists, context);
}

void ZDrovCommonJSAPI::setState(ZxWebViewJSContext &context)
{
    // Truncated toward zero, without display scaling.
    const auto number = [&](const char *name) { return int(context.getValue(name, 0).toDouble()); };
    const QRect rect(number("left"), number("top"), number("width"), number("height"));
    emit sig_webview_setState(context.getValue("webviewId", QString()).toString(), rect,
                              context.getValue("status", QString()).toString());
}

void ZDrovCommonJSAPI::addDragArea(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::clearDragArea(ZxWebViewJSContext &)
{
    if (m_container)
        m_container->clearDragArea();
    consoleTrace("clearDragArea");
}

void ZDrovCommonJSAPI::reload(ZxWebViewJSContext &)
{
    emit sig_reload();
}

void ZDrovCommonJSAPI::isTabActive(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::addEventListener(ZxWebViewJSContext &context)
{
    consoleTrace("addEventListener");
    if (ZxJSApiEventHandler *events = eventHandler())
        events->addEventListener(context);
}

void ZDrovCommonJSAPI::removeEventListener(ZxWebViewJSContext &context)
{
    consoleTrace("removeEventListener");
    if (ZxJSApiEventHandler *events = eventHandler())
        events->removeEventListener(context);
}

void ZDrovCommonJSAPI::broadcastEvent(ZxWebViewJSContext &context)
{
    consoleTrace("broadcastEvent");
    if (ZxJSApiEventHandler *events = eventHandler())
        events->broadcastEvent(context);
}

void ZDrovCommonJSAPI::registPushHandler(ZxWebViewJSContext &context)
{
    if (ZxJSApiEventHandler *events = eventHandler())
        events->addEventListener("onloginchanged", context.getValue("handler", QString()).toString(), false);
}

void ZDrovCommonJSAPI::checkLoginState(ZxWebViewJSContext &)
{
    onLoginStatusChanged();
}

void ZDrovCommonJSAPI::login(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::logout(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::getUserInfo(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::openUrlLumo(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::getIsV7NewShare(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::webFileReady(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::shareDlgReady(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::onQueryArdoEnvData(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::onMenuItemDataReady(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::sendCommand(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::download(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::listenNewMessageArrived(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::listenMessageStatusChanged(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::changeMessageStatus(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::getCurSkin(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::getSkinIcon(ZxWebViewJSContext &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::getSkinInterfaceVersion(ZxWebViewJSContext &context)
{
    context.setResult("result", "ok");
    context.setResult("interfaceVersion", SkinInterfaceVersion);
}

void ZDrovCommonJSAPI::getAppearanceMode(ZxWebViewJSContext &) {}

void ZDrovCommonJSAPI::registPushUIEventHandler(ZxWebViewJSContext &) {}

void ZDrovCommonJSAPI::openNewPage(ZxWebViewJSContext &) {}

void ZDrovCommonJSAPI::onTabPanelDataReady(ZxWebViewJSContext &) {}

void ZDrovCommonJSAPI::onLoginStatusChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::onUpdateVipInfo(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::onSkinChanged()
{
    onAppThemeChanged();
}

void ZDrovCommonJSAPI::onAppThemeChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::onNewMsgListArrived(const QJsonObject &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::onMsgStatusChanged(const QJsonObject &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::onMenuItemActionTriggered(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::onNotifyTabPanelEvent(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::onNotifyNameChange(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::onRefreshPage()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::onNotifyCloudSvrCommandResult(bool, const QString &, const QString &, const QObject *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::prepareDownloadEvents()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCommonJSAPI::notifyDockContainerMsg(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}
