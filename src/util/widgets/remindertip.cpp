#include "remindertip.h"

#include "dozovov/accessibility/zaccessiblewidget.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/core/izaccessiblepress.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/doubleclicktail.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "dozovov/window/zlitenoticewindow.h"
#include "mainwindow/zdrovmainwindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// The ring stands this far outside the button that the keys are on, clear of the button's own edge.
constexpr int RingOutset = 2;
constexpr int RingRadius = 4;

// The tips that have been offered and live, for a document's request to take the keys into one.
QList<QPointer<ZReminderTip>> &offeredTips()
{
    static QList<QPointer<ZReminderTip>> tips;
    return tips;
}

bool isTabForward(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier;
}

bool isTabBackward(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ShiftModifier));
}

bool canPress(const QWidget *widget)
{
    const IZAccessiblePress *press = IZAccessiblePress::get(const_cast<QWidget *>(widget));
    return qobject_cast<const QAbstractButton *>(widget) || (press && press->canAccessiblePress());
}

// The window keeps its focus while the keys work the tip, so the toolkit draws no ring of its own: this one shows
// where they are.
class FocusRing : public QWidget
{
public:
    explicit FocusRing(QWidget *tip)
        : QWidget(tip)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        // Not a control: a screen reader hears the button itself.
        setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(QAccessible::NoRole));
    }

    void surround(const QWidget *button)
    {
        const int outset = ZLiteStyle::scaled(RingOutset);
        const QRect place(button->mapTo(parentWidget(), QPoint()), button->size());
        setGeometry(place.adjusted(-outset, -outset, outset, outset) & parentWidget()->rect());
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        ZDrawHelper::drawFocusBorder(&painter, rect(), QString(), nullptr, ZDrawHelper::RoundAll,
                                     ZLiteStyle::scaled(RingRadius));
    }
};

} // namespace

ZReminderTip::ZReminderTip(QWidget *tip)
    : QObject(tip)
{
}

void ZReminderTip::offer(QWidget *tip, const Anchor &anchor, bool toldByAnchor)
{
    if (!tip || tip->findChild<ZReminderTip *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // A notification is what a screen reader tells of as it shows, without the keys going there.
    if (!tip->property(ZLiteUi::Prop_CustomAccessibleRole).isValid())
        tip->setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(QAccessible::Notification));
    auto *helper = new ZReminderTip(tip);
    helper->m_anchor = anchor;
    helper->m_toldByAnchor = toldByAnchor;
    tip->installEventFilter(helper);
    // One that shows without activating never takes the activation from the window that it stands beside.
    ZLiteNoticeWindow::keep(tip, [helper = QPointer<ZReminderTip>(helper)]() -> QWidget * {
        return helper ? helper->ownerWindow() : nullptr;
    });
    offeredTips().removeAll(nullptr);
    offeredTips() << helper;
}

void ZReminderTip::setReachedByTab(QWidget *tip, bool reached)
{
    if (auto *helper = tip ? tip->findChild<ZReminderTip *>(QString(), Qt::FindDirectChildrenOnly) : nullptr)
        helper->m_reachedByTab = reached;
}

bool ZReminderTip::enterShown(const QWidget *window)
{
    if (!window || !dozovov::isAccessibilityKeyboardEnabled())
        return false;
    for (const QPointer<ZReminderTip> &helper : offeredTips()) {
        if (helper && helper->belongsTo(window) && helper->enter())
            return true;
    }
    return false;
}

bool ZReminderTip::takeKeysFrom(QWidget *tip, QWidget *control)
{
    auto *helper = tip ? tip->findChild<ZReminderTip *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!helper || !control || !tip->isVisible())
        return false;
    // Keys that the region key took in before come from the control now.
    helper->leave();
    if (!helper->enterFrom(control))
        return false;
    helper->m_openedFromKeys = true;
    // Without the keyboard aid the tip watches the keys only while they are in it.
    if (!dozovov::isAccessibilityKeyboardEnabled())
        qApp->installEventFilter(helper);
    return true;
}

bool ZReminderTip::hasKeys(const QWidget *tip)
{
    const auto *helper = tip ? tip->findChild<ZReminderTip *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return helper && helper->m_entered;
}

bool ZReminderTip::hasKeysFrom(const QWidget *control)
{
    if (!control)
        return false;
    for (const QPointer<ZReminderTip> &helper : offeredTips()) {
        if (helper && helper->m_entered && helper->m_opener == control)
            return true;
    }
    return false;
}

QWidget *ZReminderTip::tip() const
{
    return static_cast<QWidget *>(parent());
}

QList<QWidget *> ZReminderTip::controls() const
{
    QList<QWidget *> found;
    QList<QWidget *> titleCloses;
    for (QWidget *widget : tip()->findChildren<QWidget *>()) {
        if (canPress(widget) && widget->isVisibleTo(tip()) && widget->isEnabled())
            (ZLiteCloseButton::isTitleClose(widget) ? titleCloses : found) << widget;
    }
    // A close button of the tip's title is left to Escape, which dismisses the tip once the keys are in it. Where it is
    // the tip's only control, as on a page that only shows progress, it is what the keys go to: without it they could
    // not enter the tip, nor Escape dismiss it.
    if (found.isEmpty())
        found = titleCloses;
    // In the order in which they stand, row by row.
    std::stable_sort(found.begin(), found.end(), [this](const QWidget *one, const QWidget *other) {
        const QPoint a = one->mapTo(tip(), QPoint());
        const QPoint b = other->mapTo(tip(), QPoint());
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    return found;
}

QWidget *ZReminderTip::ownerWindow() const
{
    // A tab's pane moves from tab to tab, and so from window to window.
    if (const QWidget *anchor = m_anchor ? m_anchor() : nullptr)
        return anchor->window();
    // A tip of no window's own stands beside the active one.
    const QWidget *parent = tip()->parentWidget();
    return parent ? parent->window() : QApplication::activeWindow();
}

bool ZReminderTip::belongsTo(const QWidget *window) const
{
    return tip()->isVisible() && window && window != tip() && ownerWindow() == window;
}

bool ZReminderTip::isAtAnchor(const QWidget *receiver) const
{
    const QWidget *anchor = m_anchor ? m_anchor() : nullptr;
    return anchor && tip()->isVisible() && receiver && receiver == QApplication::focusWidget()
           && (receiver == anchor || anchor->isAncestorOf(receiver));
}

bool ZReminderTip::enterFrom(QWidget *opener)
{
    if (!enter())
        return false;
    m_opener = opener;
    // Its ring gives way to the tip's.
    opener->update();
    return true;
}

bool ZReminderTip::enter()
{
    if (m_entered)
        return true;
    const QList<QWidget *> reachable = controls();
    if (reachable.isEmpty())
        return false;
    // The window takes the keys for the tip wherever the keyboard is, also from a document's window, which has it back
    // afterwards. The hold is the helper's own: what the tip holds itself, as a panel does while it is up, stays.
    m_window = qobject_cast<ZDrovMainWindow *>(ownerWindow());
    if (m_window) {
        m_window->holdKeysFor(this, ZDrovMainWindow::PopupKeys::All);
        // A click into the document takes the keys there, and a window that goes takes them with it.
        connect(m_window, &ZLiteMainWindow::heldKeysClickedAway, this, &ZReminderTip::leave);
        connect(m_window, &ZDrovMainWindow::keyHoldsEnding, this, &ZReminderTip::leave);
    }
    m_entered = true;
    if (!m_ring)
        m_ring = new FocusRing(tip());
    moveTo(0);
    return true;
}

void ZReminderTip::leave()
{
    if (!std::exchange(m_entered, false))
        return;
    if (const QPointer<ZDrovMainWindow> window = std::exchange(m_window, nullptr)) {
        disconnect(window, nullptr, this, nullptr);
        window->releaseKeysOf(this);
    }
    if (m_current)
        m_current->setProperty(KeysProperty, QVariant());
    m_current = nullptr;
    m_openedFromKeys = false;
    if (const QPointer<QWidget> opener = std::exchange(m_opener, nullptr))
        opener->update();
    if (m_ring)
        m_ring->hide();
}

void ZReminderTip::dismiss()
{
    leave();
    tip()->close();
}

void ZReminderTip::returnToOpener(const QKeyEvent *key)
{
    const QPointer<QWidget> opener = m_opener;
    leave();
    if (!opener)
        return;
    const QPointer<ZReminderTip> self = this;
    if (key) {
        QKeyEvent handed(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                         ushort(key->count()));
        const QScopedValueRollback handing(m_handingOn, true);
        QCoreApplication::sendEvent(opener, &handed);
    }
    // The control kept the keys while the tip's buttons were heard; one that Tab moved on from is heard of no more.
    if (self && opener && opener->hasFocus()) {
        QAccessibleEvent focus(opener.data(), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void ZReminderTip::moveTo(int index)
{
    const QList<QWidget *> reachable = controls();
    if (reachable.isEmpty()) {
        leave();
        return;
    }
    if (m_current)
        m_current->setProperty(KeysProperty, QVariant());
    m_current = reachable.at((index % reachable.size() + reachable.size()) % reachable.size());
    m_current->setProperty(KeysProperty, true);
    if (m_ring)
        static_cast<FocusRing *>(m_ring.data())->surround(m_current);
    QAccessibleEvent focus(m_current.data(), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

bool ZReminderTip::handleKey(const QKeyEvent *event)
{
    const QList<QWidget *> reachable = controls();
    const int index = int(reachable.indexOf(m_current.data()));
    // From the control that Tab took the keys from, the tip's buttons come after it and before what follows it. In a
    // tip that the control opened from the keys, they go round the tip's own.
    const bool tabbedIn = m_opener && !m_openedFromKeys;
    if (tabbedIn && isTabForward(event) && index == reachable.size() - 1) {
        returnToOpener(event);
        return true;
    }
    if (tabbedIn && isTabBackward(event) && index <= 0) {
        returnToOpener(nullptr);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_opener) {
            // A control that brought its tip for the keys takes it away at Escape itself; another tip goes here.
            const bool ownTip = m_opener->property(dozovov::KeyTipProperty).toBool();
            const QPointer<ZReminderTip> self = this;
            returnToOpener(ownTip ? event : nullptr);
            if (self && tip()->isVisible())
                tip()->close();
            return true;
        }
        dismiss();
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveTo(index - 1);
        return true;
    case Qt::Key_Tab:
        moveTo(event->modifiers().testFlag(Qt::ShiftModifier) ? index - 1 : index + 1);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveTo(index + 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        // The press may close the tip, or delete it.
        const QPointer<ZReminderTip> self = this;
        if (IZAccessiblePress *press = IZAccessiblePress::get(m_current))
            press->accessiblePress();
        else if (auto *button = qobject_cast<QAbstractButton *>(m_current))
            button->click();
        if (self && !tip()->isVisible())
            leave();
        return true;
    }
    default:
        // The tip has the keys as a menu has them: what it cannot use goes nowhere else.
        return true;
    }
}

bool ZReminderTip::nameAfterTexts()
{
    if (!tip()->accessibleName().isEmpty() && !m_namedByTexts)
        return false;
    QStringList texts;
    for (QLabel *label : tip()->findChildren<QLabel *>()) {
        // A link is heard as a control of its own; one that leads nowhere is text.
        if (label->isVisibleTo(tip()) && !label->text().isEmpty() && !canPress(label))
            texts << accToolTipText(label->text());
    }
    // A text that the tip breaks into pieces reads as one, and a title as a text of its own before the rest.
    const QString name = texts.join(QLatin1Char(' ')).simplified();
    if (name.isEmpty())
        return false;
    m_namedByTexts = true;
    if (tip()->accessibleName() == name)
        return false;
    tip()->setAccessibleName(name);
    return true;
}

void ZReminderTip::retell(QWidget *tip)
{
    auto *helper = tip ? tip->findChild<ZReminderTip *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (helper && tip->isVisible() && helper->nameAfterTexts())
        helper->tellShown();
}

bool ZReminderTip::isToldAtAnchor() const
{
    const QWidget *anchor = m_anchor && m_toldByAnchor ? m_anchor() : nullptr;
    return anchor && anchor == QApplication::focusWidget();
}

void ZReminderTip::tellShown()
{
    // Told once the tip shows, with the texts that it shows then.
    QTimer::singleShot(0, this, [this] {
        if (!tip()->isVisible())
            return;
        QAccessibleEvent shown(tip(), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    });
}

void ZReminderTip::followCurrent()
{
    if (!m_entered)
        return;
    if (m_current && m_current->isVisibleTo(tip()) && m_current->isEnabled()) {
        if (m_ring)
            static_cast<FocusRing *>(m_ring.data())->surround(m_current);
        return;
    }
    // The control that had the keys has gone, as a tip's page gives way to the next one: they go on to the last
    // control, where a tip keeps its main button.
    moveTo(int(controls().size()) - 1);
}

bool ZReminderTip::eventFilter(QObject *watched, QEvent *event)
{
    // Once the tip has laid itself out again, the ring finds the control where it now stands.
    if (m_entered && (watched == m_current || watched == tip())) {
        switch (event->type()) {
        case QEvent::Hide:
        case QEvent::EnabledChange:
        case QEvent::Move:
        case QEvent::Resize:
            QTimer::singleShot(0, this, &ZReminderTip::followCurrent);
            break;
        default:
            break;
        }
    }
    if (watched == tip()) {
        switch (event->type()) {
        case QEvent::Show:
            nameAfterTexts();
            if (m_toldByAnchor) {
                // The toolkit's own word of the show, which follows this event, is heard of such a tip, which tells of
                // it no second time. While its control has the keys it is a panel, whose show a screen reader does not
                // read out.
                tip()->setProperty(ZLiteUi::Prop_CustomAccessibleRole,
                                   int(isToldAtAnchor() ? QAccessible::Pane : QAccessible::Notification));
            } else if (tip()->windowType() == Qt::ToolTip) {
                // The toolkit tells of the show of any other widget as this event ends, which a screen reader hears
                // of the tip: told again, it would be heard twice.
                tellShown();
            }
            // The region key reaches the tip from any of the window's controls while it shows.
            if (dozovov::isAccessibilityKeyboardEnabled())
                qApp->installEventFilter(this);
            break;
        case QEvent::Hide: {
            qApp->removeEventFilter(this);
            // The control that the keys came from has them back, and a screen reader hears it again.
            const QPointer<QWidget> opener = m_opener;
            leave();
            // A tip that a click on one of its buttons closes leaves the rest of a double click to nothing under it.
            zlite::takeDoubleClickTail(tip());
            if (opener && opener->hasFocus()) {
                QAccessibleEvent focus(opener.data(), QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
            break;
        }
        default:
            break;
        }
        return false;
    }
    // Another window that the user turns to gets the keys, though the tip may stay.
    if (m_entered && event->type() == QEvent::WindowDeactivate && watched == ownerWindow()) {
        leave();
        return false;
    }
    // A click elsewhere takes the keys where it lands, and goes on there; one in the tip is its controls'.
    if (m_entered && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() != tip()) {
        leave();
        return false;
    }
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::KeyRelease) || !watched->isWidgetType() || m_handingOn)
        return false;
    const QWidget *receiver = static_cast<QWidget *>(watched);
    if (m_entered) {
        // The keys that the window holds for the tip are the tip's.
        if (receiver->window() != tip() && receiver->window() != ownerWindow())
            return false;
        return !press || handleKey(static_cast<QKeyEvent *>(event));
    }
    if (!press)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (isTabForward(key) && m_reachedByTab && isAtAnchor(receiver))
        return enterFrom(const_cast<QWidget *>(receiver));
    if (!dozovov::isZAccessibilityKeyMapped(key, dozovov::NavigationKey))
        return false;
    return belongsTo(receiver->window()) && enter();
}
