#include "zdrovclosehanldermonitorbase.h"

#include "app/zdrovapplication.h"
#include "closemonitorlog.h"
#include "docpages/page/exceptionuiswitch.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/page/zdrovipcclosemonitor.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/close/closedescription.h"
#include "pages/close/zdrovclosehandler.h"
#include "zdrovcloseerrorqueryfoceclosedlgproxy.h"
#include "zdrovclosehandlermonitoritembase.h"
#include "zdrovclosehandlermonitormanger.h"

#include <QDateTime>
#include <QDialog>

namespace {

using Manager = ZDrovCloseHandlerMonitorManger;
using DialogProxy = ZDrovCloseErrorQueryFoceCloseDlgProxy;
using Status = ZDrovMonitorStatusHandler;

QString timestamp()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

void ZDrovCloseHanlderMonitorBase::onChildTimeout()
{
    const auto *expired = qobject_cast<Item *>(sender());
    if (!Manager::instance())
        return;
    reportTimeout(expired);

    // A stopwatch that this monitor no longer holds was cleared; one that it holds stays alive while it is handled.
    const auto entry = std::find(m_hashItem.cbegin(), m_hashItem.cend(), expired);
    if (entry == m_hashItem.cend())
        return;
    const QSharedPointer<Item> item = *entry;
    if (item->getCloseHandler()
        && DialogProxy::instance()->filterCloseHandler(item->getCloseHandler(), Status::MR_Timeout))
        return;
    if (item->isFinished())
        return;
    item->setFinished();

    const Status *status = Manager::instance()->getStatusHandler();
    if (status->getStatus() == Status::Status_Error && status->getHandlePolicy() == Status::HP_Wait)
        askUser(item);
    else
        giveUp(item.get());
}

void ZDrovCloseHanlderMonitorBase::reportTimeout(const Item *item) const
{
    const Status *status = Manager::instance()->getStatusHandler();
    logCloseWarning(QString("ZDrovCloseHandlerMonitorItemBase::onChildTimeout %1, step=%2")
                        .arg(boolName(item), Manager::instance()->getInfoCol()->getStep()));
    postCloseMonitorStage(QString("[CloseMonitor] [TIMEOUT] handler=%1_status=%2_policy=%3_elapsed=%4_timestamp=%5")
                              .arg(item ? item->objectName() : QString(), monitorStatusName(status->getStatus()),
                                   handlePolicyName(status->getHandlePolicy()),
                                   QString::number(item ? item->getElapsed() : 0), timestamp()));
}

void ZDrovCloseHanlderMonitorBase::giveUp(Item *item)
{
    const QPointer<QObject> self = this;
    const QPointer<QObject> target = m_target;
    sendQueryArdoSubpageClose(item->getCloseHandler());
    const bool goesOn = m_isForcing && item->getCloseHandler();
    item->handle(item->getCloseHandler(), Status::MR_Timeout);
    // A forced close stays watched, or its next hung step would hold it for ever.
    if (self && !goesOn)
        setFinished(false);
    // The window is the user's again, and a document process that has left the close unanswered all this while is
    // asked about now: silence until its own wait ran out as well left the user to guess why the window stayed.
    if (!goesOn && target) {
        for (ZDrovIpcCloseMonitor *waiting : target->findChildren<ZDrovIpcCloseMonitor *>())
            waiting->askNow();
    }
}

void ZDrovCloseHanlderMonitorBase::askUser(const QSharedPointer<Item> &item)
{
    postCloseMonitorStage(QString("[CloseMonitor] [DIALOG] handler=%1_monitorItem=%2_totalElapsed=%3_timestamp=%4")
                              .arg(Manager::instance()->getStatusHandler()->objectName(), item->objectName(),
                                   QString::number(item->getElapsed()), timestamp()));
    if (m_forceCloseDlg) {
        logCloseInfo(QString("ZDrovCloseHandlerMonitorItemBase::onChildTimeout want show forcedlg but has shown %1")
                         .arg("true"));
        m_listPendingItem.append(item);
        return;
    }
    if (QApplication::activeModalWidget()) {
        logCloseInfo(QString("ZDrovCloseHandlerMonitorItemBase::onChildTimeout want show forcedlg but app modal %1")
                         .arg("true"));
        giveUp(item.get());
        return;
    }

    const ZDrovArdoPage *page = targetPage();
    const int pageType = page ? page->type() : ZDrovPage::invalidWidgetType;
    Manager::instance()->getInfoCol()->setTargetInfo(pageType, qMax(0, clientPidOfCloseObject(page)));
    if (isNewExceptionUiEnabled())
        showCloseFailureDialog(item.get(), pageType);
    else
        showClassicDialog(item.get());
}

void ZDrovCloseHanlderMonitorBase::showClassicDialog(Item *item)
{
    DialogProxy *proxy = DialogProxy::instance();
    const QPointer<QWidget> dialog = proxy->createDlg(ZDrovApplication::findRelativeDrovMainWindow(m_target), item);
    m_forceCloseDlg = dialog;
    // Without the module nobody could ever answer, and the close would hang unseen; it is given up as a first time-out
    // is, so that the window is the user's again.
    if (!dialog) {
        giveUp(item);
        return;
    }
    // The module promises the signal, not the class.
    connect(dialog, SIGNAL(finished(int)), this, SLOT(onForceCloseDlgFinished(int)));
    if (!proxy->execHideMainWindow(dialog, item->getCloseHandler()) && dialog)
        proxy->showDlg(dialog);
}

void ZDrovCloseHanlderMonitorBase::onForceCloseDlgFinished(int result)
{
    logCloseInfo(
        QString("ZDrovCloseHanlderMonitorBase::onForceCloseDlgFinished %1").arg(boolName(result != QDialog::Rejected)));
    const bool forced = result == QDialog::Accepted;
    if (forced)
        beginForcing();

    auto *dialog = qobject_cast<QWidget *>(sender());
    Item *item = dialog ? DialogProxy::instance()->getItem(dialog) : nullptr;
    const QPointer<QObject> self = this;
    const bool anyHandler = handleTimeouts(item ? item : m_forceCloseItem.data());
    if (self && (!forced || !anyHandler))
        setFinished(false);
}

void ZDrovCloseHanlderMonitorBase::handleForceCloseFromNewUI(Item *item)
{
    logCloseInfo("ZDrovCloseHanlderMonitorBase::handleForceCloseFromNewUI triggered");
    beginForcing();
    handleTimeouts(item);
}

// Hands the time-out to the item and to those that waited for the same answer. Returns whether any had a handler.
bool ZDrovCloseHanlderMonitorBase::handleTimeouts(Item *item)
{
    QList<QPointer<Item>> items = {item};
    for (const auto &pending : qAsConst(m_listPendingItem))
        items.append(pending.toStrongRef().get());

    const QPointer<ZDrovCloseHanlderMonitorBase> self = this;
    bool anyHandler = false;
    for (Item *hung : qAsConst(items)) {
        // Forcing the first step ends the close, and the manager lets this monitor go: the steps that waited for the
        // same answer are no longer its to decide.
        if (!self || !isHeldByManager())
            break;
        if (!hung)
            continue;
        anyHandler |= hung->getCloseHandler() != nullptr;
        hung->handle(hung->getCloseHandler(), Status::MR_Timeout);
    }
    return anyHandler;
}

// A close that has ended, or whose steps are all gone, has nothing left to force, and would leave the policy forcing
// the next close.
void ZDrovCloseHanlderMonitorBase::beginForcing()
{
    if (m_isFinished || !m_firstHandler)
        return;
    m_isForcing = true;
    DialogProxy::instance()->setForceCloseClicked(true);
    Manager::instance()->getStatusHandler()->setHandlePolicy(Status::HP_Continue);
}

// The user's answer holds for this close only: a later close that hangs may hold unsaved work, and is asked about
// again rather than forced unseen.
void ZDrovCloseHanlderMonitorBase::endForcing()
{
    if (std::exchange(m_isForcing, false) && Manager::instance())
        Manager::instance()->getStatusHandler()->setHandlePolicy(Status::HP_Wait);
}

void ZDrovCloseHanlderMonitorBase::sendQueryArdoSubpageClose(ZDrovCloseHandler *handler)
{
    auto *subPage = handler ? qobject_cast<ZDrovArdoSubPage *>(handler->parent()) : nullptr;
    if (!subPage || !Manager::instance()->isDocOpening(subPage->getDocPath()))
        return;
    logCloseInfo("ZDrovCloseHanlderMonitorBase::onChildTimeout sendQueryArdoSubpageClose");
    subPage->sendQueryArdoSubpageClose();
}
