#include "zdrovdelaydoublechecker.h"

#include "closemonitorlog.h"
#include "pages/close/closedescription.h"
#include "pages/close/zdrovclosehandler.h"
#include "zdrovclosehandlermonitoritembase.h"
#include "zdrovclosehandlermonitormanger.h"

#include <limits>

namespace {
constexpr qint64 TimeoutsPerWait = 5;
constexpr char LogPrefix[] = "ZDrovCloseHandlerMonitorManger::delayDoubleCheck ";
} // namespace

ZDrovDelayDoubleChecker::ZDrovDelayDoubleChecker(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ZDrovDelayDoubleChecker::onTimeout);
}

void ZDrovDelayDoubleChecker::start(const QWeakPointer<ZDrovCloseHandlerMonitorItemBase> &item,
                                    std::function<bool()> check)
{
    const auto paused = item.toStrongRef();
    if (!paused)
        return;
    m_item = item;
    m_checkFunc = std::move(check);
    paused->pause();
    const qint64 wait = TimeoutsPerWait * ZDrovCloseHandlerMonitorManger::instance()->getTimeout();
    m_timer.start(int(qBound<qint64>(0, wait, std::numeric_limits<int>::max())));
}

void ZDrovDelayDoubleChecker::onTimeout()
{
    logCloseInfo(LogPrefix + QString("onTimeout"));
    const auto item = m_item.toStrongRef();
    if (ZDrovCloseHandler *handler = item && m_checkFunc ? item->getCloseHandler() : nullptr) {
        if (m_checkFunc()) {
            logCloseInfo(LogPrefix + ("delayCheckFail QbjectName " + describeCloseTarget(handler)));
            recordCloseStep(handler, "ZDrovDelayDoubleChecker::onTimeout", "check_true");
            item->restart(0);
        } else {
            logCloseInfo(LogPrefix + ("delayCheckSuccess QbjectName " + describeCloseTarget(handler)));
            handler->abort();
        }
    }
    emit expired();
}
