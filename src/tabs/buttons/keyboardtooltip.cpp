#include "keyboardtooltip.h"

#include "dozovov/core/inputaids.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr char WatchedProperty[] = "toolTipForKeys";

class KeyboardToolTip : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !widget->toolTip().isEmpty()) {
                m_shown = widget;
                widget->setProperty(dozovov::KeyTipProperty, true);
                show(widget);
            }
            break;
        }
        case QEvent::KeyRelease:
            // The toolkit takes a tip away as any key is let go, also the one that brought the keys here.
            if (m_shown == widget && !QToolTip::isVisible())
                show(widget);
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            hideFor(widget);
            break;
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape && m_shown == widget) {
                // A tip that has already gone by itself takes no Escape.
                const bool visible = QToolTip::isVisible();
                hideFor(widget);
                return visible;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    static void show(QWidget *widget)
    {
        // Where the toolkit puts a tip for a pointer resting at the widget's lower left corner.
        QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())), widget->toolTip(), widget);
    }

    void hideFor(QWidget *widget)
    {
        if (m_shown != widget)
            return;
        m_shown = nullptr;
        widget->setProperty(dozovov::KeyTipProperty, false);
        QToolTip::hideText();
    }

    QPointer<QWidget> m_shown;
};

} // namespace

void showToolTipForKeys(QWidget *widget)
{
    if (!widget || !dozovov::isAccessibilityKeyboardEnabled() || widget->property(WatchedProperty).toBool())
        return;
    widget->setProperty(WatchedProperty, true);
    widget->installEventFilter(new KeyboardToolTip(widget));
}
