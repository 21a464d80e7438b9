/*
 * Reads an entry's hidden state from its settings group and watches that group's key, calling back
 * only when the state differs from the one last reported.
 */
#include "zentrycontrol.h"

#include "os/registrywatcher.h"
#include "zrt/settings.h"

#include <memory>

namespace zrt::zentrycontrol {
namespace {

ZCommonSettings settingsOf(const QString &entry)
{
    ZCommonSettings settings;
    settings.beginGroup("EntryControl/" + entry);
    return settings;
}

} // namespace

bool isEntryNeedHide(const QString &entry, const EntryControlOptions &)
{
    return settingsOf(entry).value("hide").toBool();
}

bool addWatch(const EntryControlInfo &info, bool reportCurrent)
{
    if (info.entry.isEmpty() || !info.receiver || !info.callback)
        return false;

    auto *watcher = new os::RegistryWatcher(os::Hive::User, settingsOf(info.entry).key(), info.receiver);
    // Starting from false makes an entry that is hidden already count as a change at the first,
    // queued check. Without reportCurrent the present state is the start, so that check reports
    // only what changed since.
    const auto reported = std::make_shared<bool>(!reportCurrent && isEntryNeedHide(info.entry));
    const auto reportChange = [info, reported] {
        const bool hide = isEntryNeedHide(info.entry);
        if (std::exchange(*reported, hide) != hide)
            info.callback(hide, info.entry, settingsOf(info.entry).value("reason").toString());
    };
    QObject::connect(watcher, &os::RegistryWatcher::changed, watcher, reportChange);
    QMetaObject::invokeMethod(watcher, reportChange, Qt::QueuedConnection);
    return watcher->isActive();
}

} // namespace zrt::zentrycontrol
