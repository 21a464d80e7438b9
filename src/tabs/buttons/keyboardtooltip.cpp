#include "keyboardtooltip.h"

#include "dozovov/core/inputaids.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace {

// Watches the application's events for the controls below the roots that it was given: a control's own tip, the
// focus and the keys all concern the one control that has the keys, wherever below a root it was made.
class KeyboardToolTips : public QObject
{
public:
    static KeyboardToolTips *instance()
    {
        static QPointer<KeyboardToolTips> tips;
        if (!tips && qApp) {
            tips = new KeyboardToolTips(qApp);
            qApp->installEventFilter(tips);
        }
        return tips;
    }

    void addRoot(QWidget *root)
    {
        m_roots.removeAll(nullptr);
        if (!m_roots.contains(root))
            m_roots << root;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (isByKeys(static_cast<QFocusEvent *>(event)) && watched->isWidgetType()
                && covers(static_cast<QWidget *>(watched)))
                showLater(static_cast<QWidget *>(watched));
            break;
        case QEvent::KeyRelease:
            // The toolkit takes a tip away as any key is let go, also the one that brought the keys here.
            if (watched == m_shown && !QToolTip::isVisible())
                show(m_shown);
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            if (watched == m_pending)
                m_pending = nullptr;
            if (watched == m_shown)
                hide();
            break;
        case QEvent::KeyPress:
            if (watched == m_shown && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                // A tip that has already gone by itself takes no Escape.
                const bool visible = QToolTip::isVisible();
                hide();
                return visible;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    static bool isByKeys(const QFocusEvent *event)
    {
        return event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    }

    bool covers(const QWidget *widget) const
    {
        for (const QPointer<QWidget> &root : m_roots) {
            if (root && (root == widget || root->isAncestorOf(widget)))
                return true;
        }
        return false;
    }

    // After the control's own focus handling, which may give it its tip.
    void showLater(QWidget *widget)
    {
        m_pending = widget;
        QTimer::singleShot(0, this, [this] {
            QWidget *widget = std::exchange(m_pending, nullptr);
            if (!widget || !widget->hasFocus() || widget->toolTip().isEmpty())
                return;
            if (m_shown && m_shown != widget)
                hide();
            m_shown = widget;
            widget->setProperty(dozovov::KeyTipProperty, true);
            show(widget);
        });
    }

    static void show(QWidget *widget)
    {
        // Where the toolkit puts a tip for a pointer resting at the widget's lower left corner.
        QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())), widget->toolTip(), widget);
    }

    void hide()
    {
        if (QWidget *widget = std::exchange(m_shown, nullptr))
            widget->setProperty(dozovov::KeyTipProperty, false);
        QToolTip::hideText();
    }

    QList<QPointer<QWidget>> m_roots;
    QPointer<QWidget> m_pending;
    QPointer<QWidget> m_shown;
};

} // namespace

void showToolTipsForKeys(QWidget *root)
{
    if (!root || !dozovov::isAccessibilityKeyboardEnabled())
        return;
    if (KeyboardToolTips *tips = KeyboardToolTips::instance())
        tips->addRoot(root);
}
