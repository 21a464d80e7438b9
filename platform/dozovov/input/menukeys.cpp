#include "menukeys.h"

#include "os/accessibilitybus.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace dozovov {

namespace {

// Whether the last input that could open a menu came from the keys, and what had the keys before a menu opened.
class MenuKeys : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            m_fromKeys = true;
            break;
        case QEvent::ContextMenu:
            // The window system asks for the menu of the menu key before it hands over the key itself.
            if (static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard)
                m_fromKeys = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            // A release that a program makes up, as a bar that opens its menus on the release does for the menu key,
            // tells nothing of the user's hand.
            if (static_cast<QInputEvent *>(event)->spontaneous())
                m_fromKeys = false;
            break;
        case QEvent::Show:
            if (auto *menu = qobject_cast<QMenu *>(watched); menu && menu->isWindow())
                onMenuShown(menu);
            break;
        case QEvent::Hide:
            if (auto *menu = qobject_cast<QMenu *>(watched); menu && menu->isWindow())
                onMenuHidden();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void onMenuShown(QMenu *menu)
    {
        if (!QApplication::activePopupWidget() || QApplication::activePopupWidget() == menu) {
            if (!m_opener)
                m_opener = QApplication::focusWidget();
        }
        // What an item does decides where the keys go next.
        connect(menu, &QMenu::triggered, this, &MenuKeys::forgetOpener, Qt::UniqueConnection);
        // A submenu that the keys open already starts at its first item; one that the pointer opens starts at none.
        if (!m_fromKeys || menu->activeAction())
            return;
        const QPointer<QMenu> shown(menu);
        os::afterAccessibilityReports(menu, [shown] {
            if (!shown || !shown->isVisible() || shown->activeAction())
                return;
            // As the first Down in a menu without a current item does: the item is chosen from the keys, so that one
            // made of parts, or of a widget, gives them the keys as well.
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(shown, &down);
        });
    }

    void forgetOpener() { m_opener.clear(); }

    void onMenuHidden()
    {
        // A chosen item is told of after the menu has gone.
        os::afterAccessibilityReports(this, [this] {
            if (QApplication::activePopupWidget())
                return;
            const QPointer<QWidget> opener = std::exchange(m_opener, nullptr);
            QWidget *focused = QApplication::focusWidget();
            if (!opener || focused != opener || !QAccessible::isActive())
                return;
            QAccessibleEvent event(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        });
    }

    bool m_fromKeys = false;
    QPointer<QWidget> m_opener;
};

} // namespace

void installMenuKeys()
{
    static const bool installed = [] {
        qApp->installEventFilter(new MenuKeys(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace dozovov
