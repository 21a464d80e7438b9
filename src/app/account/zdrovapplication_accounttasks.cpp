/*
 * Puts a step into the account service's logout and switch tasks that holds them while cloud
 * documents are open. With none open the step lets the task go on at once; otherwise it queues
 * on_cloudSvr_cloudDocOpening() and leaves the task waiting. That flow later finds the task by its
 * name and lets it go on or stops it.
 */
#include "app/zdrovapplication_p.h"

#include "cloud/login/zlumoaccountsdkmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "zrt/zcmc.h"

using namespace zacctoutsdk;

void ZDrovApplicationPrivate::_registerSwitchAccountPrepareTask()
{
    const ZPerfScope perf("ZDrovApplication::_registerSwitchAccountPrepareTask");
    // The steps are the application's for the life of the account service: once is enough.
    if (accountTasksRegistered || !zrt::zcmc::support("AccountSDK") || !q->isEnableDrovApp())
        return;
    IAccountService *service = q->getAccountSDK()->getAccountService();
    ITaskRegistry *registry = service ? service->taskRegistry() : nullptr;
    if (!registry)
        return;
    const TaskStep step = [this](std::weak_ptr<ITaskContext> task) { return checkDocumentExists(std::move(task)); };
    registry->addTask("switchaccount", "checkDocumentExists", q, step);
    registry->addTask("logout", "checkDocumentExists", q, step);
    // Set after both steps are added, so a call that came before the service was there can be
    // repeated.
    accountTasksRegistered = true;
}

bool ZDrovApplicationPrivate::checkDocumentExists(std::weak_ptr<ITaskContext> task)
{
    const std::shared_ptr<ITaskContext> context = task.lock();
    if (!context)
        return false;
    const QVariantMap parameters = context->parameters();
    const bool filter = parameters.value("bFilterOfflineDocument", false).toBool();
    const QString userId = parameters.value("logoutUserId").toString();
    const QVariantMap logoutParams = parameters.value("logoutParams").toMap();
    bool dialogsOpen = false;
    if (_getCloudSubPageList(userId, filter, dialogsOpen).isEmpty())
        return context->goOn();

    // Queued, because the slot puts up a dialog and the step has to return its answer without
    // waiting for that. The slot is found at run time by its name and argument types: if its
    // signature changes and this call does not, the call still compiles but fails, and the task is
    // stopped.
    const bool invoked = QMetaObject::invokeMethod(
        this, "on_cloudSvr_cloudDocOpening", Qt::QueuedConnection, Q_ARG(QString, parameters.value("from").toString()),
        Q_ARG(bool, true), Q_ARG(QString, userId), Q_ARG(bool, filter), Q_ARG(QVariantMap, logoutParams));
    return invoked ? context->wait() : context->stop();
}

bool ZDrovApplicationPrivate::attachAccountModule()
{
    return ZLumoAccountSdkMgr::attachAccountSdk();
}
