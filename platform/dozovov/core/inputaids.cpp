#include "inputaids.h"

#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTouchDevice>

#include <algorithm>

namespace dozovov {
namespace {

bool settingOrSwitch(const QString &name)
{
    return zrt::ZCommonSettings().value(name, zrt::zcmc::support(name)).toBool();
}

bool hasTouchScreen()
{
    const QList<const QTouchDevice *> devices = QTouchDevice::devices();
    return std::any_of(devices.begin(), devices.end(),
                       [](const QTouchDevice *device) { return device->type() == QTouchDevice::TouchScreen; });
}

// Notes which kind of press came last, from every event that the process delivers, and has a dialog that the keys
// opened show at once where they are in it.
class PressWatcher : public QObject
{
public:
    using QObject::QObject;

    bool keyCameLast = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            markKeyboardFocus(watched);
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            keyCameLast = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            keyCameLast = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The toolkit shows a focus ring only once Tab has been pressed in the window, and forgets that as the window
    // shows; a dialog is shown after that. Working by the keys alone, or having opened the dialog from them, the user
    // is to see from the start which of its buttons Enter would press.
    void markKeyboardFocus(QObject *watched) const
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow() && (keyCameLast || isAccessibilityKeyboardEnabled()))
            dialog->setAttribute(Qt::WA_KeyboardFocusChange);
    }
};

void watchPresses()
{
    QCoreApplication *application = QCoreApplication::instance();
    application->installEventFilter(new PressWatcher(application));
}

Q_COREAPP_STARTUP_FUNCTION(watchPresses)

} // namespace

bool isAccessibilityKeyboardEnabled()
{
    static const bool enabled = settingOrSwitch("AccessibilityKeyboard");
    return enabled;
}

bool isAccessibilityVoiceBroadcastEnabled()
{
    static const bool enabled = settingOrSwitch("AccessibilityVoiceBroadcast");
    return enabled;
}

bool isZAccessibilityKeyMapped(const QKeyEvent *event, AccessibilityKey key)
{
    switch (key) {
    case NavigationKey:
        return event->key() == Qt::Key_F6 && !(event->modifiers() & ~Qt::ShiftModifier);
    case ContextMenuKey:
        return event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    }
    return false;
}

bool isContextMenuKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Menu || isZAccessibilityKeyMapped(event, ContextMenuKey);
}

bool isTouchSupportEnabled()
{
    static const bool enabled = zrt::zcmc::support("TouchSupport") || hasTouchScreen();
    return enabled;
}

} // namespace dozovov
