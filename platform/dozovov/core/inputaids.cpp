#include "inputaids.h"

#include "zrt/settings.h"
#include "zrt/zcmc.h"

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

bool isTouchSupportEnabled()
{
    static const bool enabled = zrt::zcmc::support("TouchSupport") || hasTouchScreen();
    return enabled;
}

} // namespace dozovov
