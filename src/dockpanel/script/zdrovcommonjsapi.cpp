#include "zdrovcommonjsapi.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dockpanel/utility/zdrovwebwidget.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/script/ztrustedorigin.h"
#include "dozovov/script/zxjsapieventhandler.h"
#include "dozovov/script/zxjsapiutilhandler.h"
#include "dozovov/script/zxwebviewjscontext.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/userfile.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "style/skin/zdrovskin.h"
#include "tabs/tab/zdrovtab.h"
#include "util/remote/remotefeatures.h"
#include "zdrovardocloudjsapihandler.h"
#include "zdrovcommonjsapiprivate.h"
#include "zdrovdockpaneljshandler.h"
#include "zdrovimageschemehandler.h"
#include "zdrovthemevalues.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QUrl>

#include <QWidget>

#include <cmath>

namespace {

// A page's number as a coordinate: truncated toward zero, and held within the largest size of a widget, so that any
// number of a page makes a rectangle whose edges an int holds.
int coordinate(const QVariant &value)
{
    const double number = value.toDouble();
    if (std::isnan(number))
        return 0;
    return int(qBound(-double(QWIDGETSIZE_MAX), number, double(QWIDGETSIZE_MAX)));
}

constexpr char LogTag[] = "ZDrovCommonJSAPI";
constexpr char SkinInterfaceVersion[] = "1.1";
constexpr char LoginMessage[] = "act=notifyLoginStatus&logined=%1&userid=%2&ardokey=%3";
constexpr char LoginEvent[] = "onloginchanged";
constexpr char UtilHandlerPrefix[] = "common.util.";
// The feature bit of the library that the second form of sharing needs.
constexpr quint64 NewShareFeature = 0x40000;
// Messages that the page deletes or reads, as the cloud service numbers them.
constexpr int MsgStatusDeleted = 1;
constexpr int MsgStatusRead = 0;

struct DownloadEvent
{
    const char *event;
    const char *handler;
};

constexpr DownloadEvent DownloadEvents[] = {
    {"ondownloadstart", "download.start"},
    {"ondownloading", "download.progress"},
    {"ondownloadend", "download.end"},
    {"ondownloaderror", "download.error"},
};

QString eventPayload(const QJsonObject &object)
{
    return JsonHelper::convertQJsonToString(object);
}

QStringList textsOf(const QVariant &list)
{
    QStringList texts;
    for (const QVariant &item : list.toList())
        texts.append(item.toString());
    return texts;
}

QString avatarBase64(const QString &path)
{
    if (path.isEmpty())
        return {};
    // Only a file is read, and without waiting: a pipe in the picture's place would hold the shell.
    const QImage image = QImage::fromData(os::readUserFile(path).bytes);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

ZDrovCommonJSAPI::ZDrovCommonJSAPI(ZxWebViewContainer *container)
    : ZxWebViewAsynJSObject(container, container)
    , m_container(container)
    , d(new ZDrovCommonJSAPIPrivate(this))
{
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr) {
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZDrovCommonJSAPI::onLoginStatusChanged);
        if (ZLumoEventObject *events = cloud->lumoEventObject())
            connect(events, &ZLumoEventObject::signal_vipInfoChanged, this, &ZDrovCommonJSAPI::onUpdateVipInfo);
        connect(cloud, &ZDrovCloudSvrProxy::notifyCommandResult, this,
                &ZDrovCommonJSAPI::onNotifyCloudSvrCommandResult);
        connect(this, &ZDrovCommonJSAPI::sig_webFileReady, cloud, &ZDrovCloudSvrProxy::slot_webFileReady);
        connect(this, &ZDrovCommonJSAPI::sig_shareDlgReady, cloud, &ZDrovCloudSvrProxy::slot_shareDlgReady);
        connect(this, &ZDrovCommonJSAPI::sig_closeCooperationResult, cloud,
                &ZDrovCloudSvrProxy::slot_closeCooperationResult);
    }
    // A page that asked for the skin's changes hears each while it stays in view, not only when it is next shown.
    if (ZDrovSkin *skin = drovApp ? drovApp->drovSkin() : nullptr)
        connect(skin, &ZDrovSkin::skinChanged, this, &ZDrovCommonJSAPI::onSkinChanged);
    if (m_container)
        m_container->addCustomScheme({ZDrovImageSchemeHandler::Scheme, QString(), ZDrovImageSchemeHandler::instance()});
}

ZDrovCommonJSAPI::~ZDrovCommonJSAPI()
{
    delete d;
}

void ZDrovCommonJSAPI::initHandlers()
{
    ZxWebViewAsynJSObject::initHandlers();
    // The windows that pages open through "common.util." are the shell's own.
    if (auto *util = qobject_cast<ZxJSApiUtilHandler *>(findHandler(UtilHandlerPrefix)))
        util->setWebWidgetFactory(ZDrovWebWidget::factory());
    setHandler("common.ardocloud", new ZDrovArdoCloudJsApiHandler(this, this));
    setHandler("common.dockPanel", new ZDrovDockPanelJsHandler(this, this));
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
    // Without display scaling.
    const auto number = [&](const char *name) { return coordinate(context.getValue(name, 0)); };
    const QRect rect(number("left"), number("top"), number("width"), number("height"));
    emit sig_webview_setState(context.getValue("webviewId", QString()).toString(), rect,
                              context.getValue("status", QString()).toString());
}

void ZDrovCommonJSAPI::addDragArea(ZxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    if (args.isEmpty())
        return;
    const auto scaled = [&](const char *name) { return int(ZLiteStyle::dpiScaled(args.value(name, 0).toInt())); };
    const QRect area(scaled("left"), scaled("top"), scaled("width"), scaled("height"));
    if (m_container)
        m_container->addDragArea(area);
    consoleTrace("addDragArea");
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

void ZDrovCommonJSAPI::isTabActive(ZxWebViewJSContext &context)
{
    QString failure;
    bool active = false;
    ZDrovPage *page = nullptr;
    for (QObject *object = m_container ? static_cast<QObject *>(m_container) : this; object && !page;
         object = object->parent())
        page = qobject_cast<ZDrovPage *>(object);
    ZDrovSubPage *subPage = page ? page->initialSubPage() : nullptr;
    ZDrovTab *tab = subPage ? subPage->getTab() : nullptr;
    if (!page)
        failure = "page null";
    else if (!subPage)
        failure = "subPage null";
    else if (!tab)
        failure = "tab null";
    else
        active = tab->isChecked();
    context.setResult("result", active);
    if (!failure.isEmpty()) {
        context.setResult("callstatus", "error");
        context.setResult("errormsg", failure);
    }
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

ZDrovCloudSvrProxy *ZDrovCommonJSAPI::cloud() const
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

void ZDrovCommonJSAPI::login(ZxWebViewJSContext &)
{
    consoleTrace("login");
    if (ZDrovCloudSvrProxy *service = cloud())
        service->login(ZCloudSvrProxy::AdType::None, QString(), QString());
}

void ZDrovCommonJSAPI::logout(ZxWebViewJSContext &)
{
    consoleTrace("logout");
    if (ZDrovCloudSvrProxy *service = cloud())
        service->logout(QString());
}

void ZDrovCommonJSAPI::getUserInfo(ZxWebViewJSContext &context)
{
    consoleTrace("getUserInfo");
    ZDrovCloudSvrProxy *service = cloud();
    if (!service)
        return;
    ZLumoIpcLoginCache login;
    service->getUserLoginInfo(&login);
    context.setResult("userId", login.userID);
    context.setResult("userName", login.userName);
    // The session id goes only to a page at an origin of the shell's own.
    if (stateValue() == 0)
        context.setResult("ardosid", login.ardoKey);
    context.setResult("avatar", avatarBase64(login.thumbnailLocalPath));
}

void ZDrovCommonJSAPI::openUrlLumo(ZxWebViewJSContext &context)
{
    consoleTrace("openUrlLumo");
    const QString url = context.getValue("url", QString()).toString();
    ZDrovCloudSvrProxy *service = cloud();
    if (!service || url.isEmpty())
        return;
    // A login rides along only to the shell's own services.
    if (!isTrustedOrigin(QUrl(url))) {
        ZxLoggerLite::writeWarning(LogTag, QString("no automatic login to %1").arg(originOf(QUrl(url))));
        return;
    }
    service->asyncCall("openVipAutoLoginUrl", {url});
}

void ZDrovCommonJSAPI::getIsV7NewShare(ZxWebViewJSContext &context)
{
    const QString callback = context.getValue("callback", QString()).toString();
    const bool supported = isSupportShareAndCooperationV2() && dozovov::isSupported(NewShareFeature);
    QString text = QString::fromUtf8(QJsonDocument(QJsonObject{{"bIsV7NewShare", supported}}).toJson());
    text.remove(QRegularExpression("[\\n\\t\\r]"));
    callbackToJSRaw(callback, text, false);
}

QMap<QString, QString> ZDrovCommonJSAPI::textMapOf(ZxWebViewJSContext &context)
{
    QMap<QString, QString> texts;
    const QVariantMap args = parseContextArgs(context, true);
    for (auto arg = args.cbegin(); arg != args.cend(); ++arg) {
        const QVariant &value = arg.value();
        texts.insert(arg.key(), value.canConvert<QString>() && !value.canConvert<QVariantMap>()
                                    ? value.toString()
                                    : JsonHelper::convertVariantToString(value));
    }
    return texts;
}

void ZDrovCommonJSAPI::webFileReady(ZxWebViewJSContext &context)
{
    emit sig_webFileReady(textMapOf(context));
}

void ZDrovCommonJSAPI::shareDlgReady(ZxWebViewJSContext &context)
{
    emit sig_shareDlgReady(textMapOf(context));
}

void ZDrovCommonJSAPI::onQueryArdoEnvData(ZxWebViewJSContext &context)
{
    emit sig_queryArdoEnvData(textMapOf(context));
}

void ZDrovCommonJSAPI::onMenuItemDataReady(ZxWebViewJSContext &context)
{
    emit sig_menuItemDataReady(QJsonObject::fromVariantMap(context.getValue("menuInfo", QVariantMap()).toMap()));
}

void ZDrovCommonJSAPI::sendCommand(ZxWebViewJSContext &context)
{
    QString command = context.getValue("cmd", QString()).toString();
    if (command.isEmpty())
        command = context.getValue("parameters", QString()).toString();
    if (command.isEmpty()) {
        context.setResult("result", "error");
        context.setResult("errormsg", "cmd is empty");
        return;
    }
    if (!drovApp)
        return;
    ZDrovCloudSvrProxy *service = cloud();
    const QUrl address(command, QUrl::TolerantMode);
    if (address.isValid() && service && address.scheme().compare(service->identifier(), Qt::CaseInsensitive) == 0) {
        const QString query = address.query();
        if (!query.isEmpty())
            service->notifyCommand(query, address.host(QUrl::FullyDecoded), this);
        return;
    }
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!window)
        window = drovApp->currentDrovMainWindow();
    if (window)
        window->notifyOpenFiles({command}, ZDrovPage::ActivateLast, nullptr, {}, true, ZDrovStartup::OpenMode(0));
}

void ZDrovCommonJSAPI::download(ZxWebViewJSContext &context)
{
    consoleTrace("download");
    ZxWebViewJSApiHandler *util = findHandler(UtilHandlerPrefix);
    if (!util || util->metaObject()->indexOfMethod("download(ZxWebViewJSContext&)") < 0)
        return;
    QMetaObject::invokeMethod(util, "download", Qt::AutoConnection, Q_ARG(ZxWebViewJSContext &, context));
}

void ZDrovCommonJSAPI::listenNewMessageArrived(ZxWebViewJSContext &context)
{
    d->listenNewMessages();
    context.setResult("result", d->newMsgListening ? "OK" : "Fail");
}

void ZDrovCommonJSAPI::listenMessageStatusChanged(ZxWebViewJSContext &context)
{
    d->listenMessageStatus();
    context.setResult("result", d->msgStatusListening ? "OK" : "Fail");
}

void ZDrovCommonJSAPI::changeMessageStatus(ZxWebViewJSContext &context)
{
    const QStringList ids = textsOf(context.getValue("m_ids")) + textsOf(context.getValue("mesg_ids"));
    const QString action = context.getValue("action", QString()).toString();
    int status;
    if (action.compare("delete", Qt::CaseInsensitive) == 0)
        status = MsgStatusDeleted;
    else if (action.compare("read", Qt::CaseInsensitive) == 0)
        status = MsgStatusRead;
    else
        return;
    d->sendMessageStatus(status, ids, context.getValue("category", QString()).toString());
}

void ZDrovCommonJSAPI::getCurSkin(ZxWebViewJSContext &context)
{
    const QString component = context.getValue("component", QString()).toString();
    if (component.isEmpty() || !ZDrawHelper::hasThemeClass(component)) {
        context.setResult("result", "error");
        context.setResult("errormsg", component.isEmpty() ? "className is empty" : "className not found");
        return;
    }
    const QVariantMap tags = context.getValue("tags", QVariantMap()).toMap();
    QVariantMap values;
    for (auto tag = tags.cbegin(); tag != tags.cend(); ++tag)
        values.insert(tag.key(), themePropertyValues(component, tag.key(), tag.value().toStringList()));
    const QVariantMap out{{"component", component}, {"tags", values}};
    context.setResult("data", QJsonValue::fromVariant(out));
}

void ZDrovCommonJSAPI::getSkinIcon(ZxWebViewJSContext &context)
{
    QVariantMap out;
    for (const QVariant &entry : context.getValue("icons", QVariantList()).toList()) {
        const QVariantMap icon = entry.toMap();
        const QString name = icon.value("name").toString();
        QVariantMap value;
        if (!ZDrawHelper::loadIcon(name).availableSizes(QIcon::Normal, QIcon::Off).isEmpty())
            value.insert("path",
                         skinImageUrl({"icon", icon.value("width").toString(), icon.value("height").toString(), name}));
        out.insert(name, value);
    }
    context.setResult("data", QJsonValue::fromVariant(out));
}

void ZDrovCommonJSAPI::getSkinInterfaceVersion(ZxWebViewJSContext &context)
{
    context.setResult("result", "ok");
    context.setResult("interfaceVersion", SkinInterfaceVersion);
}

void ZDrovCommonJSAPI::getAppearanceMode(ZxWebViewJSContext &) {}

// The page's function that hears the shell's changes of its look, as registPushHandler names the one for logins. A
// later call names another; an empty name ends them.
void ZDrovCommonJSAPI::registPushUIEventHandler(ZxWebViewJSContext &context)
{
    m_uiEventCallback = context.getValue("handler", QString()).toString();
}

void ZDrovCommonJSAPI::openNewPage(ZxWebViewJSContext &) {}

void ZDrovCommonJSAPI::onTabPanelDataReady(ZxWebViewJSContext &) {}

void ZDrovCommonJSAPI::onLoginStatusChanged()
{
    QString message = QString(LoginMessage).arg("0", QString(), QString());
    if (ZDrovCloudSvrProxy *service = cloud()) {
        emit sig_beforeLoginStatusCallback();
        if (service->isLogined()) {
            ZLumoIpcLoginCache login;
            service->getUserLoginInfo(&login);
            const QString key = stateValue() == 0 ? login.ardoKey : QString();
            message = QString(LoginMessage).arg(login.isLogined ? "true" : "false", login.userID, key);
        }
    }
    fireEvent(LoginEvent, message);
}

void ZDrovCommonJSAPI::onUpdateVipInfo(const QMap<QString, QString> &info)
{
    fireEvent(
        "event.payment.success",
        eventPayload({{"callstatus", "ok"}, {"result", JsonHelper::convertStringToQJson(info.value("vipInfo"))}}));
}

void ZDrovCommonJSAPI::onSkinChanged()
{
    onAppThemeChanged();
}

void ZDrovCommonJSAPI::onAppThemeChanged()
{
    if (m_uiEventCallback.isEmpty())
        return;
    const QString mode = ZDrawHelper::isDarkSkin() ? "DarkMode" : "LightMode";
    callbackToJSRaw(m_uiEventCallback, QString(R"({"action":"appearanceMode","param":{"name":"%1"}})").arg(mode),
                    m_uiEventCallbackFlag);
}

void ZDrovCommonJSAPI::onNewMsgListArrived(const QJsonObject &messages)
{
    fireEvent("event.drovcommon.newMsgArrived", eventPayload(messages));
}

void ZDrovCommonJSAPI::onMsgStatusChanged(const QJsonObject &status)
{
    fireEvent("event.drovcommon.msgStatusChanged", eventPayload(status));
}

void ZDrovCommonJSAPI::onMenuItemActionTriggered(const QString &name)
{
    if (eventHandler())
        fireEvent("onMenuItemClick", eventPayload({{"menuItemName", name}}));
}

void ZDrovCommonJSAPI::onNotifyTabPanelEvent(const QString &name)
{
    if (eventHandler())
        fireEvent("onTabPanelEvent", eventPayload({{"eventName", name}}));
}

void ZDrovCommonJSAPI::onNotifyNameChange(const QString &name)
{
    if (eventHandler())
        fireEvent("onNameChange", eventPayload({{"newName", name}}));
}

void ZDrovCommonJSAPI::onRefreshPage()
{
    if (ZxJSApiEventHandler *events = eventHandler())
        events->clearEvents();
    if (ZxJSApiEventHandler *events = globalEventHandler())
        events->clearEvents();
    prepareDownloadEvents();
}

void ZDrovCommonJSAPI::onNotifyCloudSvrCommandResult(bool success, const QString &query, const QString &command,
                                                     const QObject *requester)
{
    ZDrovCloudSvrProxy *service = cloud();
    if (requester != this || command.isEmpty() || !service || !eventHandler())
        return;
    QUrl address;
    address.setScheme(service->identifier());
    address.setHost(command, QUrl::DecodedMode);
    address.setQuery(query, QUrl::TolerantMode);
    const QJsonObject result{{"cmd", address.toString()}, {"cmd_result", success}};
    fireEvent("event.drovcommon.commandResultNotified", eventPayload({{"result", result}, {"callstatus", "ok"}}));
}

void ZDrovCommonJSAPI::prepareDownloadEvents()
{
    ZxJSApiEventHandler *events = eventHandler();
    if (!events)
        return;
    for (const DownloadEvent &download : DownloadEvents)
        events->addEventListener(download.event, download.handler, false);
}

void ZDrovCommonJSAPI::notifyDockContainerMsg(const QString &panelId, const QString &jsonText)
{
    if (panelId.isEmpty() || jsonText.isEmpty() || !drovApp)
        return;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovDockPanelUtility *utility = window ? window->getDockPanelUtility() : nullptr;
    if (!utility)
        return;
    const QJsonObject message = JsonHelper::convertStringToQJson(jsonText);
    utility->notifyDockMessage(panelId, message.value("cmd").toString(), message.value("param").toString(),
                               message.value("source").toString(), nullptr);
}
