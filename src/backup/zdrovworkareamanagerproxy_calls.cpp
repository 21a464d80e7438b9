/*
 * Forwards work area requests to a manager object, naming the target method by text. tell() sends
 * a message and brings nothing back; ask() builds on tell() and returns a typed answer, or a
 * preset one when there is no manager. Since names and argument types are matched at run time, a
 * method renamed on the manager's side has to be renamed here by hand. Most calls go through
 * guardedManager(), while the close handler factory and the last four notices use m_manager
 * directly.
 */
#include "zdrovworkareamanagerproxy.h"

#include "backup/zdrovmainwinclosehandlerinproxy.h"
#include "dozovov/core/callbyname.h"

namespace {

// Both do nothing without a manager.
template <typename... Arguments>
void tell(QObject *manager, const char *method, const Arguments &...arguments)
{
    if (manager)
        dozovov::callByName(manager, method, arguments...);
}

// The result parameter is both the preset answer and the place that the manager writes to. Without
// a manager it goes back unchanged: checkSettingDataGroupId() then gives true and
// isDefaultWorkAreaWindow() false. resultType has to spell the return type as the manager's method
// declares it.
template <typename Result, typename... Arguments>
Result ask(QObject *manager, const char *method, const char *resultType, Result result, const Arguments &...arguments)
{
    // QReturnArgument refers to the local result, so the method must have run before this function
    // returns. DirectConnection ensures that by running it at once in the calling thread; a queued
    // call could not hand a value back.
    tell(manager, method, Qt::DirectConnection, QReturnArgument<Result>(resultType, result), arguments...);
    return result;
}

} // namespace

// Gives a handler on each path: the in-proxy one while the proxy is disabled, the manager's own if
// it makes one, and a plain ZDrovCloseHandler when there is no manager or its answer is null.
ZDrovCloseHandler *ZDrovWorkAreaManagerProxy::createMainWindowCloseHandler(ZDrovMainWindow *window)
{
    if (!m_enabled)
        return new ZDrovMainWinCloseHandlerInProxy(window);
    auto *handler = ask<ZDrovCloseHandler *>(m_manager, "createMainWindowCloseHandler", "ZDrovCloseHandler*", nullptr,
                                             Q_ARG(ZDrovMainWindow *, window));
    return handler ? handler : new ZDrovCloseHandler(window, true);
}

// While m_manualRecoverDone is set, calls return false without asking the manager. A false answer
// does not set it, so another window can still try: if the manager answers false and then true,
// the callers see false, true, and false from the third call on.
bool ZDrovWorkAreaManagerProxy::notifyMainWindowRecover(ZDrovMainWindow *window)
{
    if (m_manualRecoverDone)
        return false;
    const bool recovered =
        ask<bool>(guardedManager(), "notifyMainWindowRecover", "bool", false, Q_ARG(ZDrovMainWindow *, window));
    if (recovered)
        m_manualRecoverDone = true;
    return recovered;
}

void ZDrovWorkAreaManagerProxy::notifyUpdateWorkArea(ZDrovMainWindow *window, const QString &text)
{
    // guardedManager() runs even for a null window; just the message depends on the window.
    QObject *manager = guardedManager();
    if (window)
        tell(manager, "notifyUpdateWorkArea", Q_ARG(ZDrovMainWindow *, window), Q_ARG(QString, text));
}

bool ZDrovWorkAreaManagerProxy::checkSettingDataGroupId(const QString &group)
{
    return ask<bool>(guardedManager(), "checkSettingDataGroupId", "bool", true, Q_ARG(QString, group));
}

ZDrovWorkAreaData ZDrovWorkAreaManagerProxy::getWorkAreaData(ZDrovMainWindow *window)
{
    return ask<ZDrovWorkAreaData>(guardedManager(), "getWorkAreaData", "ZDrovWorkAreaData", {},
                                  Q_ARG(ZDrovMainWindow *, window));
}

bool ZDrovWorkAreaManagerProxy::isDefaultWorkAreaWindow(ZDrovMainWindow *window)
{
    return ask<bool>(guardedManager(), "isDefaultWorkAreaWindow", "bool", false, Q_ARG(ZDrovMainWindow *, window));
}

void ZDrovWorkAreaManagerProxy::notifyMainWindowAdd(ZDrovMainWindow *window)
{
    tell(guardedManager(), "notifyMainWindowAdd", Q_ARG(ZDrovMainWindow *, window));
}

void ZDrovWorkAreaManagerProxy::notifyReCreateWorkArea(ZDrovMainWindow *window)
{
    tell(guardedManager(), "notifyReCreateWorkArea", Q_ARG(ZDrovMainWindow *, window));
}

void ZDrovWorkAreaManagerProxy::notifyOnMainWindowAboutQueryClose(ZDrovMainWindow *window)
{
    tell(guardedManager(), "notifyOnMainWindowAboutQueryClose", Q_ARG(ZDrovMainWindow *, window));
}

void ZDrovWorkAreaManagerProxy::notifyOnMainWindowAboutToClose(ZDrovMainWindow *window)
{
    tell(guardedManager(), "notifyOnMainWindowAboutToClose", Q_ARG(ZDrovMainWindow *, window));
}

void ZDrovWorkAreaManagerProxy::notifyOnMainWindowClose(ZDrovMainWindow *window)
{
    tell(guardedManager(), "notifyOnMainWindowClose", Q_ARG(ZDrovMainWindow *, window));
}

void ZDrovWorkAreaManagerProxy::notifyNewDefaultWorkAreaWindow(bool flag)
{
    tell(guardedManager(), "notifyNewDefaultWorkAreaWindow", Q_ARG(bool, flag));
}

void ZDrovWorkAreaManagerProxy::notifySubPageAboutActive(ZDrovSubPage *subPage)
{
    tell(guardedManager(), "notifySubPageAboutActive", Q_ARG(ZDrovSubPage *, subPage));
}

bool ZDrovWorkAreaManagerProxy::isAutoRecoverPage()
{
    return ask<bool>(guardedManager(), "isAutoRecoverDefaultWorkArea", "bool", false);
}

void ZDrovWorkAreaManagerProxy::setAutoRecoverWorkArea(bool enable)
{
    tell(guardedManager(), "setAutoRecoverDefaultWorkArea", Q_ARG(bool, enable));
}

// Without a manager the result is 0 and the int behind count is not written, so a caller that
// reads it must set it first.
int ZDrovWorkAreaManagerProxy::getAllRecoverFileCount(int *count)
{
    return ask<int>(guardedManager(), "getAllRecoverFileCount", "int", 0, Q_ARG(int *, count));
}

QStringList ZDrovWorkAreaManagerProxy::getAllRecoverFileList(int kind)
{
    return ask<QStringList>(guardedManager(), "getAllRecoverFileList", "QStringList", {}, Q_ARG(int, kind));
}

QObject *ZDrovWorkAreaManagerProxy::popupWorkAreasWidget(ZDrovMainWindow *window, const QRect &anchor)
{
    return ask<QObject *>(guardedManager(), "notifyPopup", "QObject*", nullptr, Q_ARG(ZDrovMainWindow *, window),
                          Q_ARG(QRect, anchor));
}

void ZDrovWorkAreaManagerProxy::popoffWorkAreasWidget(ZDrovMainWindow *window)
{
    tell(guardedManager(), "notifyPopoff", Q_ARG(ZDrovMainWindow *, window));
}

void ZDrovWorkAreaManagerProxy::addTabMenuPostInfo(ZDrovMenu *menu, ZDrovTab *tab, const QVariantMap &params)
{
    tell(guardedManager(), "addTabMenuPostInfo", Q_ARG(ZDrovMenu *, menu), Q_ARG(ZDrovTab *, tab),
         Q_ARG(QVariantMap, params));
}

void ZDrovWorkAreaManagerProxy::addTabMenuWorkAreaAction(ZDrovMenu *menu, ZDrovTab *tab, const QVariantMap &params)
{
    tell(guardedManager(), "addTabMenuWorkAreaAction", Q_ARG(ZDrovMenu *, menu), Q_ARG(ZDrovTab *, tab),
         Q_ARG(QVariantMap, params));
}

// The receiver and the method name are handed on as they are, and nothing is called on the
// receiver here. Without a manager the answer is false.
bool ZDrovWorkAreaManagerProxy::queryDocumentStatus(const QVariantMap &document, QObject *receiver,
                                                    const QString &method)
{
    return ask<bool>(guardedManager(), "queryDocumentStatus", "bool", false, Q_ARG(QVariantMap, document),
                     Q_ARG(QObject *, receiver), Q_ARG(QString, method));
}

bool ZDrovWorkAreaManagerProxy::relayDocumentStatus(const QString &action, const QVariantMap &document,
                                                    QObject *receiver, const QString &method, const QJsonObject &data)
{
    return ask<bool>(guardedManager(), "relayDocumentStatus", "bool", false, Q_ARG(QString, action),
                     Q_ARG(QVariantMap, document), Q_ARG(QObject *, receiver), Q_ARG(QString, method),
                     Q_ARG(QJsonObject, data));
}

void ZDrovWorkAreaManagerProxy::notifyCommandLineChanged()
{
    tell(m_manager, "notifyCommandLineChanged");
}

void ZDrovWorkAreaManagerProxy::notifyCommonCommandLineChanged()
{
    tell(m_manager, "noitfyCommonCommandLineChanged");
}

void ZDrovWorkAreaManagerProxy::notifyProcessStartupGuideLogin()
{
    tell(m_manager, "notifyProcessStartupGuideLogin");
}

void ZDrovWorkAreaManagerProxy::notifySettingsFileOverSize(const QString &fileName, qint64 size)
{
    tell(m_manager, "notifySettingsFileOverSize", Q_ARG(QString, fileName), Q_ARG(qint64, size));
}
