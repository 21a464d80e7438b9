#include "simulatedclick.h"

#include "dozovov/task/zthreadtaskposter.h"
#include "os/x11/fakeinput.h"
#include "os/x11/pointer.h"
#include "zrt/zatexit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

constexpr int ClickIntervalMs = 1000;
constexpr int MoveDurationMs = 500;
constexpr int MoveSteps = 20;

bool moveMouseSmoothly(QPoint target, int durationMs)
{
    const QPoint start = os::pointerState().position;
    bool accepted = true;
    for (int step = 0; step < MoveSteps; ++step) {
        accepted &= os::fakePointerMove(step == MoveSteps - 1 ? target : start + (target - start) * step / MoveSteps);
        QThread::msleep(ulong(durationMs / MoveSteps));
    }
    return accepted;
}

void simulateClick(QPoint position)
{
    if (!QCoreApplication::instance())
        return;
    static QDeadlineTimer nextClick(ClickIntervalMs);
    QThread::msleep(ulong(nextClick.remainingTime()));
    nextClick.setRemainingTime(ClickIntervalMs);

    if (moveMouseSmoothly(position, MoveDurationMs))
        os::fakeLeftClick();
}

} // namespace

void postSimulatedClick(QPoint position)
{
    static std::unique_ptr<ZThreadTaskPoster> worker;
    if (!worker) {
        worker = std::make_unique<ZThreadTaskPoster>();
        // It uses the application's connection to the display, so it has to end first.
        zrt::ZAtExit::registerBeforeExit(&worker, [] { worker.reset(); });
    }
    worker->postTask([position](const std::atomic_bool &) { simulateClick(position); }, "simulateClick");
}
