/*
 * Keeps the one taskbar object of the process, which is that of X11 until setInstance() replaces
 * it, and reads the settings for taskbar buttons.
 */
#include "izdrovtaskbar.h"

#include "util/settings/zdrovsettings.h"
#include "zdrovx11taskbar.h"

namespace {

std::unique_ptr<IZDrovTaskbar> &currentTaskbar()
{
    static std::unique_ptr<IZDrovTaskbar> taskbar = std::make_unique<ZDrovX11Taskbar>();
    return taskbar;
}

} // namespace

IZDrovTaskbar &IZDrovTaskbar::instance()
{
    return *currentTaskbar();
}

// The former object is destroyed here, so a reference taken earlier from instance() must not be
// used afterwards.
void IZDrovTaskbar::setInstance(std::unique_ptr<IZDrovTaskbar> taskbar)
{
    currentTaskbar() = std::move(taskbar);
}

QVariant readTaskbarAppSetting(const QString &key, const QVariant &defaultValue)
{
    return key.isEmpty() ? QVariant() : ZDrovSettings().value("Application Settings/" + key, defaultValue);
}

bool isMultiTaskbarEnabled()
{
    // A missing entry counts as enabled.
    static const bool enabled = readTaskbarAppSetting("enable_multi_taskbar", 1).toInt() == 1;
    return enabled;
}
