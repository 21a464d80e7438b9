#include "zlitenoticewindow.h"

#include "os/x11/windows.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

class LenderFilter : public QObject
{
public:
    LenderFilter(QObject *parent, std::function<bool(QObject *, QEvent *)> keeps)
        : QObject(parent)
        , m_keeps(std::move(keeps))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override { return m_keeps(watched, event); }

private:
    const std::function<bool(QObject *, QEvent *)> m_keeps;
};

} // namespace

ZLiteNoticeWindow::ZLiteNoticeWindow(QWidget *notice, const Owner &owner)
    : QObject(notice)
    , m_owner(owner)
    , m_lenderFilter(
          new LenderFilter(this, [this](QObject *watched, QEvent *event) { return keepsFromLender(watched, event); }))
{
}

ZLiteNoticeWindow::~ZLiteNoticeWindow()
{
    if (m_lender)
        endLending(QApplication::activeWindow() == m_lender);
}

void ZLiteNoticeWindow::keep(QWidget *notice, const Owner &owner)
{
    if (!notice || isKept(notice))
        return;
    auto *helper = new ZLiteNoticeWindow(notice, owner);
    notice->installEventFilter(helper);
}

bool ZLiteNoticeWindow::isKept(const QWidget *window)
{
    return window && window->findChild<ZLiteNoticeWindow *>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget *ZLiteNoticeWindow::notice() const
{
    return static_cast<QWidget *>(parent());
}

bool ZLiteNoticeWindow::isNoticeNow() const
{
    // A pop-up takes the keys as it shows, and neither it nor a tooltip is the window manager's.
    const Qt::WindowType type = notice()->windowType();
    return notice()->testAttribute(Qt::WA_ShowWithoutActivating) && type != Qt::Popup && type != Qt::ToolTip;
}

QWidget *ZLiteNoticeWindow::ownerWindow() const
{
    if (m_owner) {
        const QWidget *owner = m_owner();
        return owner ? owner->window() : nullptr;
    }
    if (const QWidget *parent = notice()->parentWidget())
        return parent->window();
    return m_shownBeside;
}

void ZLiteNoticeWindow::refuseKeys()
{
    QWidget *window = notice();
    // The toolkit asks the window manager to activate a window that is clicked, and the window manager may activate one
    // that asks for the keys as it maps it.
    if (!window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        window->overrideWindowFlags(window->windowFlags() | Qt::WindowDoesNotAcceptFocus);
    if (QWindow *handle = window->windowHandle(); handle && !handle->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
        handle->setFlag(Qt::WindowDoesNotAcceptFocus);
    // The toolkit asks every window to be offered the keyboard, and a window manager hands the activation to one that
    // asks, keys or none.
    if (const WId id = window->internalWinId())
        os::refuseKeyboardOffers(id);
}

void ZLiteNoticeWindow::giveActivationBack()
{
    QWidget *window = ownerWindow();
    if (!window || window == notice() || !window->isVisible() || !window->internalWinId())
        return;
    // The toolkit's own request would carry the time of the last event that it read, which the window manager refuses
    // when its own change of the activation came later.
    const os::WindowId id = window->internalWinId();
    if (!os::isSameOrInside(os::focusWindow(), id))
        os::activateWindow(id);
    if (!m_lender) {
        m_lender = window;
        m_returned = false;
        qApp->installEventFilter(m_lenderFilter);
    }
}

void ZLiteNoticeWindow::endLending(bool returned)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(m_lenderFilter);
    const QPointer<QWidget> lender = std::exchange(m_lender, nullptr);
    if (returned || !lender)
        return;
    // Another window has the activation now: the lender hears of its loss after all.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(lender, &deactivate);
    QEvent change(QEvent::ActivationChange);
    if (lender)
        QCoreApplication::sendEvent(lender, &change);
}

bool ZLiteNoticeWindow::keepsFromLender(const QObject *watched, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
        break;
    default:
        return false;
    }
    // The toolkit hands these to a window, which hands them on to each of its controls.
    if (!m_lender || !watched->isWidgetType() || static_cast<const QWidget *>(watched)->window() != m_lender)
        return false;
    const QWidget *active = QApplication::activeWindow();
    if (active == notice())
        return true;
    if (active != m_lender)
        return false;
    // Its own activation follows at once, and the notice's deactivation after it.
    if (!std::exchange(m_returned, true)) {
        QTimer::singleShot(0, this, [this] {
            if (m_lender && m_returned)
                endLending(true);
        });
    }
    return true;
}

bool ZLiteNoticeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == notice()) {
        switch (event->type()) {
        case QEvent::Show:
            if (!isNoticeNow())
                break;
            if (QWidget *active = QApplication::activeWindow(); active != notice())
                m_shownBeside = active;
            refuseKeys();
            break;
        case QEvent::WindowActivate:
            if (isNoticeNow())
                giveActivationBack();
            break;
        case QEvent::WindowDeactivate:
            // The activation has gone from the notice elsewhere than back to the window that lent it.
            if (m_lender && !m_returned && QApplication::activeWindow() != m_lender)
                endLending(false);
            break;
        default:
            break;
        }
    }
    return false;
}
