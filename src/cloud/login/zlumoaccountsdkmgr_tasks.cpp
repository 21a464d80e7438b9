#include "zlumoaccountsdkmgr_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitetoastwidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/account/zdrovaccountutil.h"

using namespace zacctoutsdk;

namespace {

constexpr int ToastFadeMs = 1000;
constexpr int ToastOffsetY = 100;

bool showOfflineToast(std::weak_ptr<ITaskContext> task)
{
    const std::shared_ptr<ITaskContext> context = task.lock();
    if (!drovApp || !context)
        return false;
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    if (!window)
        return false;
    const QString text = context->parameters().value("toast_text").toString();
    if (text.isEmpty())
        return false;

    auto *toast = new ZLiteToastWidget(window, Qt::Tool);
    toast->setShowUpDuration(ToastFadeMs);
    toast->setShowStayDuration(ToastFadeMs);
    toast->setShowOffDuration(ToastFadeMs);
    toast->setMessageType(ZLiteToastWidget::InformationMessage);
    toast->setIconType(ZLiteToastWidget::InformationMessage);
    toast->setDefaultText(text);
    toast->setAnchorOffset(ZLiteStyle::dpiScaledPoint(0, ToastOffsetY));
    toast->show(window, Qt::AlignTop);
    toast->raise();
    return true;
}

} // namespace

void ZLumoAccountSdkMgr::addForceLoginShowToastTask()
{
    ZLumoLoginProcessState &state = lumoLoginState();
    if (state.toastTaskAdded || !drovApp || !ZDrovAccountUtil::enable2019ForceLoginStyle())
        return;
    ZAccountSdkProxy *sdk = loginAccountSdk();
    IAccountService *service = sdk ? sdk->getAccountService() : nullptr;
    ITaskRegistry *queue = service ? service->taskRegistry() : nullptr;
    if (!queue)
        return;
    queue->addTask("offlineUseComp", "showToast", this, &showOfflineToast);
    state.toastTaskAdded = true;
    writeLoginLine("ZLumoAccountSdkMgr::addForceLoginShowToastTask: has add task");
}
