/*
 * Follows one close through its nested steps. onStart() gives a step its item and pauses the step
 * around it; onFinished() handles the outcome and resumes the outer step, and when the first
 * handler ends, the whole close is finished. m_listHandler holds the running steps with the
 * innermost last, while m_hashItem holds the items and keeps those of ended steps too. Handling an
 * outcome can release the monitor itself, so onFinished() checks that it is still there before it
 * touches its members again.
 */
#include "zdrovclosehanldermonitorbase.h"

#include "closemonitorlog.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/close/closedescription.h"
#include "pages/close/zdrovclosehandler.h"
#include "zdrovcloseerrorqueryfoceclosedlgproxy.h"
#include "zdrovclosehandlermonitoritembase.h"
#include "zdrovclosehandlermonitormanger.h"
#include "zdrovcloseinfocol.h"

namespace {

using Manager = ZDrovCloseHandlerMonitorManger;

void reportAutoClose(const QWidget *dialog, const char *reason)
{
    // A dialog that was never on screen is not counted as closed automatically.
    if (dialog->isVisible() && Manager::instance())
        Manager::instance()->getInfoCol()->sendDlgAutoClose(reason);
}

} // namespace

ZDrovCloseHanlderMonitorBase::ZDrovCloseHanlderMonitorBase(QObject *parent)
    : QObject(parent)
{
}

ZDrovCloseHanlderMonitorBase::~ZDrovCloseHanlderMonitorBase()
{
    // Does no harm after an earlier retire(): the dialog pointer is null by then, so the dialog is
    // not closed or reported twice.
    retire();
}

void ZDrovCloseHanlderMonitorBase::onStart(ZDrovCloseHandler *handler)
{
    if (!Manager::instance())
        return;
    logCloseInfo(QString("ZDrovCloseHanlderMonitorBase::onStart %1").arg(describeCloseTarget(handler)));
    // Set before createItem(), which reads a property of the first handler.
    if (!m_firstHandler)
        m_firstHandler = handler;

    if (Item *item = createItem(handler)) {
        // The outer step has to be fetched before the new handler is appended, or the new item
        // would pause itself. A step without an item leaves the outer countdown running.
        if (const auto outer = getLastItem())
            outer->pause();
        // An item may be released from inside its own time-out.
        m_hashItem.insert(handler, QSharedPointer<Item>(item, &QObject::deleteLater));
        m_listHandler.append(handler);
        connect(item, &Item::timeout, this, &ZDrovCloseHanlderMonitorBase::onChildTimeout);
    }
    recordCloseStep(handler->parent(), "ZDrovCloseHanlderMonitorBase::onStart");
}

ZDrovCloseHandlerMonitorItemBase *ZDrovCloseHanlderMonitorBase::createItem(ZDrovCloseHandler *handler) const
{
    QObject *target = handler->parent();
    if (qobject_cast<ZDrovMainWindow *>(target))
        return new Item(handler);
    if (qobject_cast<ZDrovArdoPage *>(target))
        return new ZDrovArdoPageCloseHandlerMonitorItem(handler);
    if (qobject_cast<ZDrovArdoSubPage *>(target)) {
        // Whether the close is forced is noted on the first handler alone, so each tab's handler
        // is told here not to save changes.
        if (m_firstHandler->property("bForceClose").toBool())
            handler->setProperty("bSaveChanged", false);
        return new ZDrovArdoSubPageCloseHandlerMonitorItem(handler);
    }
    // The registered name must be that of the object's own class, whereas the casts above accept
    // derived classes as well.
    return target ? Manager::instance()->createItem(target->metaObject()->className(), handler) : nullptr;
}

void ZDrovCloseHanlderMonitorBase::onFinished(ZDrovCloseHandler *handler, bool aborted)
{
    if (!Manager::instance())
        return;
    const QPointer<ZDrovCloseHanlderMonitorBase> self = this;
    logCloseInfo(QString("ZDrovCloseHanlderMonitorBase::onFinished %1").arg(describeCloseTarget(handler)));
    const QString step = QString("ZDrovCloseHanlderMonitorBase::onFinished_abort=%1").arg(aborted);
    // Handling the step may take its object away.
    const QString object = describeCloseObject(handler->parent());
    const int pid = clientPidOfCloseObject(handler->parent());
    // Captures local variables but not the monitor, so it can still record after handling the step
    // has destroyed the monitor.
    const auto record = [&step, &object, pid](const QString &subType) {
        if (auto *manager = Manager::instance())
            manager->getInfoCol()->setInfo(object, step, subType, QAbstractAnimation::Stopped, pid);
    };
    record({});

    // The step has ended before its outcome is handled, so that a step which the handling starts runs innermost.
    m_listHandler.removeAll(handler);
    // The item stays in m_hashItem after its step. If the same handler ends again, isFinished()
    // keeps the outcome from being handled twice.
    const QSharedPointer<Item> item = m_hashItem.value(handler);
    if (!item)
        return;
    if (!item->isFinished()) {
        record("item_setFinished");
        // Marked before handle(), which may finish or abort the handler, so that a nested call for
        // the same handler does not handle it again.
        item->setFinished();
        item->handle(handler, aborted ? ZDrovMonitorStatusHandler::MR_Abort : ZDrovMonitorStatusHandler::MR_Finished);
        // Once the manager has let this monitor go, the close is no longer its own to finish.
        if (!self || !isHeldByManager()) {
            record("spThis_null");
            return;
        }
    }
    item->stop();

    // The last in the list is now the step around this one. If it was paused with 6000 ms left, it
    // goes on with those; if it is not paused, restart() leaves it alone.
    if (const auto outer = getLastItem())
        outer->restart();
    if (handler == m_firstHandler)
        setFinished(true);
}

bool ZDrovCloseHanlderMonitorBase::isHeldByManager() const
{
    const Manager *manager = Manager::instance();
    // False when the target is gone, or when its entry has been removed or given to a newer
    // monitor.
    return manager && m_target && manager->getMonitorBase(m_target).get() == this;
}

void ZDrovCloseHanlderMonitorBase::setFinished(bool ok)
{
    if (std::exchange(m_isFinished, true))
        return;
    logCloseInfo(QString("ZDrovCloseHanlderMonitorBase::setFinished %1").arg(boolName(ok)));
    endForcing();
    // Emitted last, because the manager's slot removes this monitor from its table and may thereby
    // release it.
    emit finished(ok);
}

void ZDrovCloseHanlderMonitorBase::handlerHeartbeatSlot(const QString &mainType, const QString &subType, int action,
                                                        qint64 nextHeartBeatMsc, qint64 curMsc,
                                                        const QMap<QString, QString> &extInfo)
{
    if (!Manager::instance())
        return;
    const QString actionName = animationStateName(action);
    logCloseInfo(QString("ZDrovCloseHanlderMonitorBase::handlerHeartbeatSlot mainType %1 subType %2 nextHeartBeatMsc "
                         "%3 curMsc %4 action %5")
                     .arg(mainType, subType, QString::number(nextHeartBeatMsc), QString::number(curMsc), actionName));

    // The loop walks a copy, so m_listHandler may change meanwhile. The handlers in it serve only
    // as keys to the items, which are looked up afresh each time.
    const QList<ZDrovCloseHandler *> steps = m_listHandler;
    // With a page and a tab inside it, a Running heartbeat for a cancelled close restarts the
    // tab's item and ends the loop; with Stopped, both items stop.
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        const QSharedPointer<Item> item = m_hashItem.value(*step);
        if (!item)
            continue;
        logCloseInfo(QString("ZDrovArdoPageCloseHandlerMonitorItem::receiveHeartbeat mainType %1 subType %2 action %3 "
                             "nextHeartBeatMsc %4 curMsc %5 action %6")
                         .arg(mainType, subType, actionName, QString::number(nextHeartBeatMsc), QString::number(curMsc),
                              actionName));
        const ZDrovCloseHandler *handler = item->getCloseHandler();
        // Recorded for each item that is asked, before it is known whether the heartbeat concerns
        // it. The handler may be gone by now, hence the null parent.
        recordCloseStep(handler ? handler->parent() : nullptr, mainType, subType, action);
        // The innermost step that it concerns takes a heartbeat; only a stop reaches all of them.
        if (item->receiveHeartbeat(mainType, subType, action, nextHeartBeatMsc, curMsc, extInfo)
            && action != QAbstractAnimation::Stopped)
            break;
    }

    if (action == QAbstractAnimation::Paused && !steps.isEmpty() && m_forceCloseDlg)
        closeDialogForPause();
}

// The process is alive after all, and is probably asking the user something.
void ZDrovCloseHanlderMonitorBase::closeDialogForPause()
{
    reportAutoClose(m_forceCloseDlg, "pause");
    // Closing waits until the heartbeat has been dealt with and the event loop runs again. If the
    // monitor is destroyed first, the call is dropped. The dialog is captured on its own because
    // clearing the monitor resets the member.
    QTimer::singleShot(0, this, [dialog = m_forceCloseDlg] {
        if (dialog)
            ZDrovCloseErrorQueryFoceCloseDlgProxy::instance()->closeDlg(dialog);
    });
}

QWeakPointer<ZDrovCloseHandlerMonitorItemBase> ZDrovCloseHanlderMonitorBase::getItem(ZDrovCloseHandler *handler) const
{
    // Weak, so that asking does not prolong the item's life; null for an unknown handler.
    return m_hashItem.value(handler);
}

QSharedPointer<ZDrovCloseHandlerMonitorItemBase> ZDrovCloseHanlderMonitorBase::getLastItem() const
{
    return m_listHandler.isEmpty() ? nullptr : m_hashItem.value(m_listHandler.last());
}

void ZDrovCloseHanlderMonitorBase::clearCloseHandlerMonitors()
{
    endForcing();
    // The table is swapped out before the items are cleared, so it is already empty for whatever
    // they call. Clearing matters even though the references are dropped, since others may still
    // hold an item.
    for (const auto &item : std::exchange(m_hashItem, {}))
        item->clearMonitorItem();
    for (const auto &pending : std::exchange(m_listPendingItem, {})) {
        if (const auto item = pending.toStrongRef())
            item->clearMonitorItem();
    }
    m_listHandler.clear();
    // Leaves the monitor able to finish anew; retire() has to undo this.
    m_isFinished = false;
    m_firstHandler = nullptr;
    m_target = nullptr;
    m_forceCloseDlg = nullptr;
    m_forceCloseItem = nullptr;
}

void ZDrovCloseHanlderMonitorBase::retire()
{
    // Taken before the clearing below resets the member.
    const QPointer<QWidget> dialog = m_forceCloseDlg;
    clearCloseHandlerMonitors();
    // Set after the clearing, which resets it to false. With true, setFinished() can no longer
    // emit.
    m_isFinished = true;
    if (!dialog)
        return;
    reportAutoClose(dialog, "close_finished");
    // Disconnected before it is closed, so that its closing does not come back to this monitor as
    // an answer from the user.
    dialog->disconnect(this);
    if (auto *proxy = ZDrovCloseErrorQueryFoceCloseDlgProxy::instance())
        proxy->closeDlg(dialog);
}

ZDrovArdoPage *ZDrovCloseHanlderMonitorBase::targetPage() const
{
    // A tab leads to the page that holds it, and a page stands for itself. A main window, or a
    // target that is gone, gives null.
    const auto *subPage = qobject_cast<ZDrovArdoSubPage *>(m_target);
    return qobject_cast<ZDrovArdoPage *>(subPage ? subPage->page() : m_target.data());
}
