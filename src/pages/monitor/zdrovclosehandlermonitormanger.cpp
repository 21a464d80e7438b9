/*
 * Keeps the table of watched close targets with their monitors, the table of delayed double checks
 * with the items they concern, and the state of documents being opened or saved. startMonitor()
 * fills the first table; an entry leaves it when its monitor finishes or its target is destroyed,
 * and finished() is emitted after that. Save heartbeats that name a document are used up here,
 * while others go on to the monitors. Monitors and checkers are shared pointers with their own
 * release functions, so dropping the last reference silences them.
 */
#include "zdrovclosehandlermonitormanger.h"

#include "closemonitorlog.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "heartbeatsteps.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/close/closedescription.h"
#include "pages/close/zdrovclosehandler.h"
#include "util/settings/zdrovsettings.h"
#include "zdrovclosehandlermonitoritembase.h"
#include "zdrovclosehanldermonitorbase.h"
#include "zdrovdelaydoublechecker.h"

namespace {

using Manager = ZDrovCloseHandlerMonitorManger;
using Monitor = ZDrovCloseHanlderMonitorBase;

constexpr int DefaultTimeoutMs = 10'000;
constexpr char Opening[] = "opening";
constexpr char Saving[] = "saving";

void log(const QString &text)
{
    logCloseInfo("ZDrovCloseHandlerMonitorManger::" + text);
}

// Monitors and checkers are released from inside their own signals: they fall silent at once and are deleted later.
void releaseMonitor(Monitor *monitor)
{
    monitor->retire();
    monitor->deleteLater();
}

void releaseChecker(ZDrovDelayDoubleChecker *checker)
{
    checker->stopTimer();
    checker->deleteLater();
}

} // namespace

ZDrovCloseHandlerMonitorManger::ZDrovCloseHandlerMonitorManger(QObject *parent)
    : QObject(parent)
    , m_statusHandler(new ZDrovMonitorStatusHandler(this))
    , m_infoCol(new ZDrovCloseInfoCol(this))
{
}

ZDrovCloseHandlerMonitorManger::~ZDrovCloseHandlerMonitorManger()
{
    // A monitor that goes may still ask the manager, so it must not go with the member that holds it.
    std::exchange(m_hashMonitor, {}).clear();
}

Manager *ZDrovCloseHandlerMonitorManger::instance()
{
    // The application object must exist at the first call in order to own the manager. Once it is
    // gone the pointer stays null, as the static is not initialised again.
    static const QPointer<Manager> manager = new Manager(QCoreApplication::instance());
    return manager;
}

int ZDrovCloseHandlerMonitorManger::getTimeoutFromReg()
{
    // Read once, when the manager is built. A stored value that is not a number gives 0, a
    // countdown that expires at once.
    return ZDrovCommonSettings().value("heartbeat/timeout", DefaultTimeoutMs).toInt();
}

bool ZDrovCloseHandlerMonitorManger::isEnableFromReg()
{
    return ZDrovCommonSettings().value("heartbeat/ZDrovClose_IsEnable", true).toBool();
}

bool ZDrovCloseHandlerMonitorManger::startMonitor(ZDrovCloseHandler *handler, QObject *target)
{
    if (!m_isEnable)
        return false;
    log("monitor QbjectName " + describeCloseTarget(target));
    // False here also keeps monitor() from connecting the caller's slot, so an unwatched target
    // hears nothing.
    if (!qobject_cast<ZDrovMainWindow *>(target) && !qobject_cast<ZDrovArdoPage *>(target)
        && !qobject_cast<ZDrovArdoSubPage *>(target))
        return false;

    const QSharedPointer<Monitor> monitor(new Monitor, releaseMonitor);
    monitor->setMonitorTarget(target);
    connect(monitor.get(), &Monitor::finished, this, &Manager::onMonitorFinished);
    // The same target may be watched again while this connection still stands, and must not report
    // its destruction twice.
    connect(target, &QObject::destroyed, this, &Manager::onMonitorTargetDestroy, Qt::UniqueConnection);
    // Keeps a previous monitor of this target until the function returns, so that it is not
    // released before the table and the handler have the new one.
    const auto replaced = std::exchange(m_hashMonitor[target], monitor);
    handler->setMonitor(monitor);
    return true;
}

QSharedPointer<Monitor> ZDrovCloseHandlerMonitorManger::getMonitorBase(const QObject *target) const
{
    return m_hashMonitor.value(target);
}

void ZDrovCloseHandlerMonitorManger::clearMonitors()
{
    log("clearMonitorst");
    // The table is emptied before any monitor is cleared, so a call back into the manager finds
    // nothing watched, while the local copy keeps the monitors alive through the loop.
    const auto monitors = std::exchange(m_hashMonitor, {});
    if (!monitors.isEmpty())
        disconnect(this, &Manager::finished, nullptr, nullptr);
    for (auto entry = monitors.begin(); entry != monitors.end(); ++entry) {
        // The manager stops listening before the monitor is cleared. The keys can be used as
        // objects here because a destroyed target takes its entry out of the table.
        disconnect(entry.key(), &QObject::destroyed, this, &Manager::onMonitorTargetDestroy);
        entry.value()->disconnect(this);
        entry.value()->clearCloseHandlerMonitors();
    }

    // The loop runs over the values, the items. The checkers are the keys: they live in the
    // temporary until the loop ends, and those that nobody else holds are then released and their
    // timers stopped.
    for (const QWeakPointer<Item> &paused : std::exchange(m_hashDoubleCheck, {})) {
        if (const auto item = paused.toStrongRef())
            item->clearMonitorItem();
    }
    m_hashItemCreator.clear();
}

void ZDrovCloseHandlerMonitorManger::onMonitorFinished(bool ok)
{
    logEnd("onMonitorFinished", boolName(ok));
    // The entry is erased while the arguments are evaluated, so slots already see the target as
    // unwatched. A sender that no entry holds gives a null target.
    emit finished(eraseByValue(sender()), ok);
}

void ZDrovCloseHandlerMonitorManger::onMonitorTargetDestroy(QObject *target)
{
    logEnd("onMonitorTargetDestroy", "0");
    // A widget announces its end while its slots are still connected, but after its own class is gone.
    disconnect(target);
    // The dying target serves as an address only. Its entry goes before the signal, so that a slot
    // which asks isHashMonitorEmpty() gets the new state.
    m_hashMonitor.take(target);
    emit finished(target, false);
}

const QObject *ZDrovCloseHandlerMonitorManger::eraseByValue(const QObject *monitor)
{
    for (auto entry = m_hashMonitor.cbegin(); entry != m_hashMonitor.cend(); ++entry) {
        if (entry.value() == monitor) {
            // Copied first, because take() invalidates the iterator; the loop is left at once for
            // the same reason.
            const QObject *target = entry.key();
            m_hashMonitor.take(target);
            return target;
        }
    }
    return nullptr;
}

void ZDrovCloseHandlerMonitorManger::logEnd(const char *function, const QString &ok) const
{
    log(QString("%1 bOK %2; status %3; policy %4")
            .arg(function, ok, monitorStatusName(m_statusHandler->getStatus()),
                 handlePolicyName(m_statusHandler->getHandlePolicy())));
}

void ZDrovCloseHandlerMonitorManger::registerItemCreator(const QString &className, const ItemCreator &creator)
{
    // A second creator for the same class name replaces the first.
    m_hashItemCreator.insert(className, creator);
}

Manager::Item *ZDrovCloseHandlerMonitorManger::createItem(const QString &className, ZDrovCloseHandler *handler) const
{
    const ItemCreator creator = m_hashItemCreator.value(className);
    // An unregistered class yields an empty function, and so null: the step goes unwatched.
    return creator ? creator(handler) : nullptr;
}

void ZDrovCloseHandlerMonitorManger::handlerHeartbeatSlot(const QString &mainType, const QString &subType, int action,
                                                          qint64 nextHeartBeatMsc, qint64 curMsc,
                                                          const QMap<QString, QString> &extInfo)
{
    // For the two save steps the subtype is the document's path. With an empty one the heartbeat
    // passes on to the monitors like any other.
    if (mainType == HeartbeatStep::BeforeSave && !subType.isEmpty()) {
        modifyDocStateChanges(subType, Saving);
        return;
    }
    if (mainType == HeartbeatStep::AfterSave && !subType.isEmpty()) {
        eraseDocStateChanges(subType);
        return;
    }
    // Iterating over the map gives its values, which are the paths when files are opened. These
    // heartbeats go to the monitors as well.
    for (const QString &path : extInfo) {
        if (mainType == HeartbeatStep::BeginOpenFiles)
            modifyDocStateChanges(path, Opening);
        else if (mainType == HeartbeatStep::EndOpenFiles)
            eraseDocStateChanges(path);
    }
    // values() returns a copy whose shared pointers keep each monitor alive, so a monitor may
    // finish and leave the table during the loop.
    for (const auto &monitor : m_hashMonitor.values())
        monitor->handlerHeartbeatSlot(mainType, subType, action, nextHeartBeatMsc, curMsc, extInfo);
}

// Every path is a key in the same cleaned form, the saved ones included, so that a document being saved is found by
// whatever spelling asks for it. A backslash is part of a name here, not a separator.
void ZDrovCloseHandlerMonitorManger::modifyDocStateChanges(const QString &path, const QString &state)
{
    // A document has one state at a time: a save that starts while it counts as opening replaces
    // that state, and the end of either step removes whatever is there.
    m_docStateChanges.insert(os::pathKey(path), state);
    log(QString("modifyDocStateChanges %1, %2").arg(path, state));
}

void ZDrovCloseHandlerMonitorManger::eraseDocStateChanges(const QString &path)
{
    if (m_docStateChanges.remove(os::pathKey(path)) > 0)
        log("eraseDocStateChanges " + path);
}

QString ZDrovCloseHandlerMonitorManger::getDocState(const QString &path) const
{
    // A null string when neither step is under way.
    return m_docStateChanges.value(os::pathKey(path));
}

bool ZDrovCloseHandlerMonitorManger::hasDocState(const char *function, const QString &path, const QString &state) const
{
    if (getDocState(path) != state)
        return false;
    log(QString("%1 %2, %3").arg(function, path, state));
    return true;
}

bool ZDrovCloseHandlerMonitorManger::isDocOpening(const QString &path) const
{
    return hasDocState("isDocOpening", path, Opening);
}

bool ZDrovCloseHandlerMonitorManger::isDocSaving(const QString &path) const
{
    return hasDocState("isDocSaving", path, Saving);
}

QSharedPointer<Manager::Item> ZDrovCloseHandlerMonitorManger::itemOf(ZDrovCloseHandler *handler) const
{
    // Several monitors may know the handler; the first one found in hash order, which is
    // arbitrary, supplies the item.
    for (const auto &monitor : m_hashMonitor) {
        if (const auto item = monitor->getItem(handler).toStrongRef())
            return item;
    }
    return {};
}

void ZDrovCloseHandlerMonitorManger::delayDoubleCheck(ZDrovCloseHandler *handler, const std::function<bool()> &check)
{
    const QString described = describeCloseTarget(handler);
    log("delayDoubleCheck " + described);
    const auto item = itemOf(handler);
    // Without an item there is no countdown to hold back, so the close is refused at once instead
    // of being left waiting.
    if (!item) {
        log("delayDoubleCheck abort " + described);
        if (handler)
            handler->abort();
        return;
    }

    log("delayDoubleCheck delay " + described);
    recordCloseStep(handler, "ZDrovCloseHandlerMonitorManger::delayDoubleCheck");
    const CheckerPointer checker(new ZDrovDelayDoubleChecker(this), releaseChecker);
    // The lambda holds a weak reference, since a strong one inside the checker's own connection
    // would keep the checker alive for good. If it has already gone, the reference turns into null
    // and nothing is removed.
    connect(checker.get(), &ZDrovDelayDoubleChecker::expired, this,
            [this, expired = checker.toWeakRef()] { removeDoubleCheck(expired); });
    checker->start(item, check);
    insertDoubleCheck(checker, item);
}

void ZDrovCloseHandlerMonitorManger::releaseDoubleCheck(ZDrovCloseHandler *handler, QObject *)
{
    const CheckerPointer checker = findDoubleCheck(handler);
    if (!checker)
        return;
    log("releaseDoubleCheck closeHandler QbjectName " + describeCloseTarget(handler));
    // The timer stops before the abort, so that the check cannot expire while the handler is being
    // ended. The local pointer keeps the checker alive until it has left the table.
    checker->stopTimer();
    handler->abort();
    removeDoubleCheck(checker);
}

Manager::CheckerPointer ZDrovCloseHandlerMonitorManger::findDoubleCheck(ZDrovCloseHandler *handler) const
{
    // The check may have paused the item of another monitor than the first that now watches the handler.
    for (const auto &monitor : m_hashMonitor) {
        const auto item = monitor->getItem(handler).toStrongRef();
        // Null must be skipped: an expired reference in the table turns into null too and would
        // compare equal.
        if (!item)
            continue;
        for (auto check = m_hashDoubleCheck.cbegin(); check != m_hashDoubleCheck.cend(); ++check) {
            if (check.value().toStrongRef() == item)
                return check.key();
        }
    }
    return {};
}

void ZDrovCloseHandlerMonitorManger::insertDoubleCheck(CheckerPointer checker, QWeakPointer<Item> item)
{
    m_hashDoubleCheck.insert(checker, item);
}

void ZDrovCloseHandlerMonitorManger::removeDoubleCheck(CheckerPointer checker)
{
    // Drops the table's reference, which releases the checker if it was the last. An unknown or
    // null key changes nothing.
    m_hashDoubleCheck.remove(checker);
}
