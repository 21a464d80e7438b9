/*
 * Looks at one native window after a delay, shows it if it is hidden and, on request, lifts it
 * above its owner. start() arms the timer and the timer runs the check. The signal follows
 * whatever the check found, and ZDrovWindowTool drops the item on it.
 */
#include "zdrovwindowinfoitem.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/x11/windows.h"
#include "util/settings/zdrovsettings.h"

#include <QWidget>

namespace {

constexpr char LogTag[] = "ZDrovWindowTool";
constexpr char ZOrderCheckKey[] = "winToolZOrderCheck";
constexpr int MaxStepsToOwner = 20;

// The stack is read from the top down: in W, A, O the window W lies above O. An owner more than
// MaxStepsToOwner places further down, or a window that is not in the stack, gives false.
bool liesAbove(os::WindowId window, os::WindowId owner)
{
    const QVector<os::WindowId> stack = os::windowsInStackingOrder();
    const int position = stack.indexOf(window);
    return position >= 0 && stack.mid(position + 1, MaxStepsToOwner).contains(owner);
}

} // namespace

ZDrovWindowInfoItem::ZDrovWindowInfoItem(qint64 windowId, const QString &source, bool zOrderCheck, QObject *parent)
    : QObject(parent)
    , m_windowId(windowId)
    , m_source(source)
    , m_zOrderCheck(zOrderCheck)
{
    m_checkTimer.setSingleShot(true);
    connect(&m_checkTimer, &QTimer::timeout, this, &ZDrovWindowInfoItem::onVisibilityCheck);
}

void ZDrovWindowInfoItem::start(int delayMs)
{
    m_checkTimer.start(delayMs);
}

void ZDrovWindowInfoItem::onVisibilityCheck()
{
    // A dialog of ours that was closed within the delay has lost nothing, and must not come back.
    const QWidget *own = QWidget::find(m_windowId);
    // find() knows only widgets of this process, so for a foreign window it gives null and
    // isWindow() alone decides.
    if (os::isWindow(m_windowId) && !(own && !own->isVisible())) {
        restoreVisibility();
        if (m_zOrderCheck)
            restoreZOrder();
    }
    emit visibilityCheckFinished();
}

void ZDrovWindowInfoItem::restoreVisibility() const
{
    const QString id = QString::number(m_windowId, 16);
    if (os::isWindowShown(m_windowId)) {
        ZxLoggerLite::writeWarning(LogTag, QStringLiteral("VisibleFlag(%1): %2").arg(m_source, id));
    } else {
        ZxLoggerLite::writeError(LogTag, QStringLiteral("HiddenFlag(%1): %2").arg(m_source, id));
        os::setWindowShown(m_windowId, true);
    }
}

void ZDrovWindowInfoItem::restoreZOrder() const
{
    ZDrovCommonSettings settings;
    if (!settings.value(ZOrderCheckKey, false).toBool())
        return;
    const os::WindowId owner = os::topLevelWindow(os::ownerWindow(m_windowId));
    // A hidden or topmost owner leaves the order as it is.
    if (os::isWindowVisible(owner) && !os::isWindowTopmost(owner) && !liesAbove(m_windowId, owner)) {
        // The owner is in the ordinary layer, so the window is put there too before it is raised.
        os::setWindowTopmost(m_windowId, false);
        os::raiseWindow(m_windowId);
    }
    // The setting works once: it is turned off whether or not the window had to be raised, and
    // later checks return early until it is set again.
    settings.setValue(ZOrderCheckKey, false);
}
