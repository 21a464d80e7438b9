/*
 * Forwards the force-close dialog's operations to a separately loaded module, calling its manager
 * object by method name. Each operation goes through call(), which runs init() first, so no caller
 * has to load anything itself. Operations that return a value start from null or false and keep it
 * when there is no manager to call. At application quit, term() sends the closing statistics and
 * then gives the module manager up.
 */
#include "zdrovcloseerrorqueryfoceclosedlgproxy.h"

#include "dozovov/core/callbyname.h"
#include "dozovov/plugin/managermodule.h"
#include "dozovov/plugin/zlibraries.h"
#include "zdrovclosehandlermonitoritembase.h"
#include "zdrovclosehandlermonitormanger.h"
#include "zrt/dirs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QWidget>

namespace {

constexpr char ClickedProperty[] = "forceCloseClicked";

QString modulePath()
{
    return zrt::dirs::getLibRelativePath("zdrovforceclosedlg");
}

} // namespace

ZDrovCloseErrorQueryFoceCloseDlgProxy::ZDrovCloseErrorQueryFoceCloseDlgProxy(QObject *parent)
    : QObject(parent)
{
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ZDrovCloseErrorQueryFoceCloseDlgProxy::term);
}

ZDrovCloseErrorQueryFoceCloseDlgProxy *ZDrovCloseErrorQueryFoceCloseDlgProxy::instance()
{
    // Built once and owned by the application object, whose end resets the pointer; later calls
    // get null, not a second proxy.
    static const QPointer proxy = new ZDrovCloseErrorQueryFoceCloseDlgProxy(qApp);
    return proxy;
}

void ZDrovCloseErrorQueryFoceCloseDlgProxy::init()
{
    // The flag is set before the load is tried, so a failed load is not repeated at each call.
    if (std::exchange(m_isInit, true))
        return;
    if (ZLibraries::getInstance()->load(modulePath()))
        m_manager = dozovov::createModuleManager(modulePath());
    // The pointer type is registered without a space before the asterisk, the form to which Qt
    // normalises type names, because createDlg() passes it by name.
    qRegisterMetaType<ZDrovCloseHandlerMonitorItemBase *>("ZDrovCloseHandlerMonitorItemBase*");
}

template <typename... Arguments>
void ZDrovCloseErrorQueryFoceCloseDlgProxy::call(const char *method, const Arguments &...arguments)
{
    init();
    // The return arguments point at local variables of the callers, so the call has to be direct:
    // the value must be there when call() returns.
    if (m_manager)
        dozovov::callByName(m_manager, method, Qt::DirectConnection, arguments...);
}

template <typename... Arguments>
bool ZDrovCloseErrorQueryFoceCloseDlgProxy::ask(const char *method, const Arguments &...arguments)
{
    bool answer = false;
    call(method, Q_RETURN_ARG(bool, answer), arguments...);
    return answer;
}

QWidget *ZDrovCloseErrorQueryFoceCloseDlgProxy::createDlg(QWidget *parent, ZDrovCloseHandlerMonitorItemBase *item)
{
    init();
    // Asked after init(), so that the recorded stage reflects a load which this very call may have
    // set off.
    const bool loaded = ZLibraries::getInstance()->item(modulePath());
    postCloseMonitorStage(QString("[CloseMonitor] [DIALOG] invoke_dllLoaded=%1_timestamp=%2")
                              .arg(loaded)
                              .arg(QDateTime::currentMSecsSinceEpoch()));
    QWidget *dialog = nullptr;
    call("createDlg", Q_RETURN_ARG(QWidget *, dialog), Q_ARG(QWidget *, parent),
         Q_ARG(ZDrovCloseHandlerMonitorItemBase *, item));
    return dialog;
}

void ZDrovCloseErrorQueryFoceCloseDlgProxy::showDlg(QWidget *dialog)
{
    call("showDlg", Q_ARG(QWidget *, dialog));
}

void ZDrovCloseErrorQueryFoceCloseDlgProxy::closeDlg(QWidget *dialog)
{
    call("close", Q_ARG(QWidget *, dialog));
}

ZDrovCloseHandlerMonitorItemBase *ZDrovCloseErrorQueryFoceCloseDlgProxy::getItem(QWidget *dialog)
{
    ZDrovCloseHandlerMonitorItemBase *item = nullptr;
    call("getItem", Q_RETURN_ARG(ZDrovCloseHandlerMonitorItemBase *, item), Q_ARG(QWidget *, dialog));
    return item;
}

bool ZDrovCloseErrorQueryFoceCloseDlgProxy::execHideMainWindow(QWidget *dialog, QObject *closeHandler)
{
    return ask("execHideMainWindow", Q_ARG(QWidget *, dialog), Q_ARG(QObject *, closeHandler));
}

bool ZDrovCloseErrorQueryFoceCloseDlgProxy::filterCloseHandler(QObject *closeHandler, int result)
{
    return ask("filterCloseHandler", Q_ARG(QObject *, closeHandler), Q_ARG(int, result));
}

void ZDrovCloseErrorQueryFoceCloseDlgProxy::dumpReport()
{
    call("dumpReport");
}

void ZDrovCloseErrorQueryFoceCloseDlgProxy::setForceCloseClicked(bool clicked)
{
    // Only remembers the click. The property is read in term(), so a later call with false
    // withdraws the report.
    setProperty(ClickedProperty, clicked);
}

void ZDrovCloseErrorQueryFoceCloseDlgProxy::term()
{
    // aboutToQuit arrives while the application object still exists, and with it the manager that
    // it owns.
    ZDrovCloseInfoCol *statistics = ZDrovCloseHandlerMonitorManger::instance()->getInfoCol();
    if (property(ClickedProperty).toBool())
        statistics->sendClickInfo("forceCloseQuit");
    if (ask("isReportRemainProcess")) {
        statistics->sendClickInfo({{"click", "termHideMainWindow"},
                                   {"from", ""},
                                   {"hide_mainwindow", QString::number(ask("isHideMainWindow"))}});
    }
    // Comes last, since both questions above still go through the module's manager.
    dozovov::deleteModuleManager(modulePath());
}
