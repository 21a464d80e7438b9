/*
 * Offers the program's root script object to the script core. describeApplicationRoot builds the
 * description from one table, and the callbacks made there hand a Member id to
 * invokeApplicationMethod, which picks the helper that does the work. Helpers take their request
 * from the arguments and pass it to the window, the skin or a script client reached through
 * drovApp, so no state is kept here between calls. A failure can show in the returned Status, in
 * `result` or in `error`, and these do not always go together: a helper may answer Done and still
 * report a failure in `result`.
 */
#include "zdrovapplicationjsobject.h"

#include "app/zdrovapplication.h"
#include "dozovov/script/zjsapiutil.h"
#include "dozovov/script/ztrustedorigin.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "style/skin/zdrovskin.h"
#include "style/skin/zdrovskincenterproxy.h"
#include "zdrovjsapiclient.h"
#include "zdrovjsapistartpagehandler.h"
#include "zjsonvalue.h"

#include <QCoreApplication>
#include <QUrl>

using namespace applicationjs;

namespace {

constexpr char ObjectName[] = "Application";
constexpr char WinIdKey[] = "jsApiBrowserPageWinId";
// What a browser page opened for a trusted address gets: the handler object and the script core's objects.
constexpr int TrustedJsApiFlag = 3;

// Ties the name that scripts call to the id on which invokeApplicationMethod switches. A row whose
// id has no case there is answered Done without any work, so a new method needs its row and its
// case together.
struct MemberRow
{
    const char *name;
    Member id;
};

// The methods in the order in which the object declares them; "DrovName" is its one property.
constexpr MemberRow Methods[] = {
    {"CreateDrovBrowserPage", CreateDrovBrowserPage},
    {"ActivateDrovBrowserPage", ActivateDrovBrowserPage},
    {"DrovNewDocument", DrovNewDocument},
    {"OpenWebUrl", OpenWebUrl},
    {"DrovTidyModeChange", DrovTidyModeChange},
    {"DrovAddPage", DrovAddPage},
    {"CreateDrovFakeTab", CreateDrovFakeTab},
    {"OpenFileLocationInStartPage", OpenFileLocationInStartPage},
};

void setError(ZJSVariant &error, const QString &text)
{
    error = ZJSApiUtil::stringValue(text);
}

// The value passed last is true for failures too, so only the status and the message tell a script
// how the call went.
void answer(ZJSVariant &result, bool status, const QString &message)
{
    ZJSApiUtil::setRetVal(result, status ? ZJSApiUtil::StatusTrue : ZJSApiUtil::StatusFalse, message,
                          ZJSVariant(ZSharedVariant::Bool, true));
}

// The first argument when it is an object; null otherwise.
std::shared_ptr<IJSONValue> jsonArgument(const std::vector<ZJSVariant> &arguments)
{
    return arguments.empty() ? nullptr : arguments.front().query<IJSONValue>();
}

// Reads the first argument without a check, so the list must not be empty here. A non-null
// jsonArgument() proves that, and callers test it first.
QVariantMap mapOf(const std::vector<ZJSVariant> &arguments)
{
    return ZJSApiUtil::convertJSVariantToQVariantMap(arguments.front());
}

ZDrovCentralArea *currentCentralArea()
{
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    return window ? window->centralArea() : nullptr;
}

// The client that serves a call whose first argument is a JSON object; null, with the failure told, when the
// argument or the client is missing.
ZDrovJsApiClient *clientFor(const std::vector<ZJSVariant> &arguments, ZJSVariant &result, ZJSVariant &error)
{
    // The two failures land in different places: a missing JSON object fills `error`, a missing
    // client fills `result`. Callers therefore add no text of their own and just return Failed.
    if (!jsonArgument(arguments)) {
        setError(error, "empty json obj");
        return nullptr;
    }
    ZDrovJsApiClient *client = drovApp->drovJSApiClient();
    if (!client)
        answer(result, false, "empty drovJSApiClient");
    return client;
}

int createBrowserPage(const std::vector<ZJSVariant> &arguments, ZJSVariant &result, ZJSVariant &error)
{
    ZDrovJsApiClient *client = clientFor(arguments, result, error);
    if (!client)
        return Failed;
    qint64 winId = 0;
    if (!client->CreateBrowser(mapOf(arguments), &winId))
        return Failed;
    const std::shared_ptr<ZJSONValue> object = ZJSONValue::create();
    // Stored as a double, which holds whole numbers exactly up to 2^53 (9007199254740992).
    object->setDouble(WinIdKey, double(winId));
    ZJSApiUtil::setRetVal(result, ZJSApiUtil::StatusTrue, QString(), ZJSApiUtil::jsonValue(object->toJson()));
    return Done;
}

int activateBrowserPage(const std::vector<ZJSVariant> &arguments, ZJSVariant &result, ZJSVariant &error)
{
    ZDrovJsApiClient *client = clientFor(arguments, result, error);
    if (!client)
        return Failed;
    client->ActivateBrowser(mapOf(arguments));
    return Done;
}

int newDocument()
{
    // Without a current window nothing is made, and the call still counts as Done.
    if (ZDrovMainWindow *window = drovApp->currentDrovMainWindow())
        window->notifyNewFiles({QString()}, window->getDrovMainPageType(), ZDrovPage::ActivateLast, {}, false);
    return Done;
}

int openWebUrl(const std::vector<ZJSVariant> &arguments, ZJSVariant &result)
{
    // With no argument, or a first argument that has no text, the address is empty and goes on
    // like any other.
    const QString address = arguments.empty() ? QString() : arguments.front().text().value_or(QString());
    ZDrovCentralArea *area = currentCentralArea();
    if (!area)
        return Done;
    // Any page may open an address, but only the shell's own addresses get its script objects.
    QVariantMap params;
    // The flag is added only when isTrustedOrigin accepts the address; otherwise `params` stays
    // empty. Setting it without this test would hand the script objects to whatever address a page
    // passes in.
    if (isTrustedOrigin(QUrl(address)))
        params.insert("jsapiFlag", TrustedJsApiFlag);
    // A browser page shows web addresses alone: for a file or another scheme none opens, and the page hears so.
    if (!area->addBrowserPage(address, true, ZDrovPluginWidget::pageBrowser, nullptr, params, QString())) {
        answer(result, false, "no browser page opened for the address");
        return Failed;
    }
    return Done;
}

int tidyModeChange(const std::vector<ZJSVariant> &arguments, ZJSVariant &result)
{
    if (arguments.empty()) {
        answer(result, false, "arguments is empty");
        return Failed;
    }
    const std::shared_ptr<IJSONValue> json = jsonArgument(arguments);
    if (!json) {
        answer(result, false, "spArgJson is null");
        return Failed;
    }
    const QVariantMap request = mapOf(arguments);
    const QVariant commandValue = request.value("cmd");
    bool isNumber = false;
    // Text that reads as a number counts as well: "3" gives 3. A missing "cmd" or one such as
    // "abc" gives -1, which is still passed on to the proxy.
    int command = commandValue.toInt(&isNumber);
    if (!commandValue.isValid() || !isNumber)
        command = -1;
    const QVariantMap params = request.value("params").toMap();
    ZDrovSkin *skin = drovApp->drovSkin();
    // From here on a failure is told in `result` alone. The status stays Done, so the core's
    // callback returns true and a script has to read the answer.
    if (!skin) {
        answer(result, false, "drovSkin is null");
        return Done;
    }
    ZDrovSkinCenterProxy *proxy = skin->getSkinCenterProxy();
    if (!proxy) {
        answer(result, false, "getSkinCenterProxy is null");
        return Done;
    }
    // The call is queued on the proxy's thread, so the lambda holds copies of the command and the
    // parameters. "call success" means that the request was queued, not that the mode has changed.
    // Qt drops the queued call if the proxy is destroyed first.
    const bool queued = QMetaObject::invokeMethod(
        proxy, [proxy, command, params] { proxy->processTidyModeChange(command, params); }, Qt::QueuedConnection);
    answer(result, queued, queued ? "call success" : "onProcessTidyModeChange invokeMethod failed");
    return Done;
}

int addPage(const std::vector<ZJSVariant> &arguments)
{
    // This method has neither `result` nor `error` to fill: each failure below reaches the core as
    // the bare status.
    if (!jsonArgument(arguments))
        return Failed;
    const QVariantMap request = mapOf(arguments);
    const QString typeName = request.value("pageType").toString();
    const QVariantMap params = request.value("params").toMap();
    ZDrovCentralArea *area = currentCentralArea();
    if (!area)
        return Failed;
    const auto type = ZDrovPluginWidget::convertWidgetType(typeName);
    ZDrovPage *page = area->addPage(type, QString(), params);
    if (!page)
        return Failed;
    page->newDocument(QString(), {}, ZDrovPage::ActivateLast, nullptr, params);
    return Done;
}

int createFakeTab(const JSContextEnv &context, const std::vector<ZJSVariant> &arguments, ZJSVariant &result,
                  ZJSVariant &error)
{
    // Counted first because arguments[1] is read below, while clientFor vouches for the first
    // argument alone.
    if (arguments.size() < 2) {
        setError(error, "empty param");
        return Failed;
    }
    ZDrovJsApiClient *client = clientFor(arguments, result, error);
    if (!client)
        return Failed;
    if (!client->createDrovFakeTab(mapOf(arguments), context, arguments[1])) {
        answer(result, false, "create failed");
        return Failed;
    }
    answer(result, true, QString());
    return Done;
}

int openFileLocation(const std::vector<ZJSVariant> &arguments, ZJSVariant &result, ZJSVariant &error)
{
    if (!jsonArgument(arguments)) {
        setError(error, "empty json obj");
        return Failed;
    }
    ZDrovJsApiStartPageHandler *handler = drovApp->drovJSApiStartPageHandler();
    if (!handler) {
        answer(result, false, "empty drovJSApiStartPageHandler");
        return Failed;
    }
    // The handler is given `error` itself, so a reason has to come from there; nothing is added
    // here when it refuses.
    if (!handler->openFileLocationInStartPage(mapOf(arguments), &error))
        return Failed;
    answer(result, true, QString());
    return Done;
}

} // namespace

ZJSObjectDescription describeApplicationRoot()
{
    ZJSObjectDescription object;
    object.name = ObjectName;
    ZJSVariant name;
    ZJSVariant error;
    // The name is read once, while the description is built, and stored as JSON. If drovApp is
    // null the read fails and the property is left out, but the methods are still listed.
    if (getApplicationProperty(DrovName, drovApp, name, error) == Done)
        object.properties.insert("DrovName", ZJSApiUtil::toJson(name));
    for (const MemberRow &row : Methods) {
        // Copied so that the callback, which runs after this loop has ended, carries its own id.
        const Member id = row.id;
        object.methods.insert(row.name, [id](const JSContextEnv &context, const std::vector<ZJSVariant> &arguments,
                                             ZJSVariant &result, ZJSVariant &error) {
            return invokeApplicationMethod(context, id, arguments, result, error) == Done;
        });
    }
    return object;
}

int getApplicationProperty(int propertyId, const QObject *contextObject, ZJSVariant &value, ZJSVariant &error)
{
    // Null is refused before the comparison because a null context would equal a null drovApp and
    // pass.
    if (!contextObject || contextObject != drovApp) {
        setError(error, "CoreObject is null.");
        return Failed;
    }
    // Another id leaves `value` as the caller passed it and still returns Done.
    if (propertyId == DrovName)
        value = ZJSApiUtil::stringValue(QCoreApplication::applicationName());
    return Done;
}

int invokeApplicationMethod(const JSContextEnv &context, int memberId, const std::vector<ZJSVariant> &arguments,
                            ZJSVariant &result, ZJSVariant &error)
{
    // The helpers use drovApp without testing it and rely on this check. Calling one of them by
    // another way needs the same test first.
    if (!drovApp) {
        answer(result, false, "empty drovApp");
        return Failed;
    }
    switch (memberId) {
    case CreateDrovBrowserPage:
        return createBrowserPage(arguments, result, error);
    case ActivateDrovBrowserPage:
        return activateBrowserPage(arguments, result, error);
    case DrovNewDocument:
        return newDocument();
    case OpenWebUrl:
        return openWebUrl(arguments, result);
    case DrovTidyModeChange:
        return tidyModeChange(arguments, result);
    case DrovAddPage:
        return addPage(arguments);
    case CreateDrovFakeTab:
        return createFakeTab(context, arguments, result, error);
    case OpenFileLocationInStartPage:
        return openFileLocation(arguments, result, error);
    // DrovName, which is a property, and unknown ids end here: Done, with `result` and `error`
    // untouched.
    default:
        return Done;
    }
}
