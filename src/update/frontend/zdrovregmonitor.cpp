#include "zdrovregmonitor.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/registry.h"
#include "os/registrywatcher.h"

namespace {

constexpr char LogTag[] = "ZDrovRegMonitor";
// The system's code for a key that is not there.
constexpr int KeyNotFound = 2;
constexpr int WatchRefused = 1;

os::Registry userKey(const QString &path)
{
    return os::Registry(os::Hive::User, path);
}

} // namespace

ZDrovRegMonitor::ZDrovRegMonitor(QObject *parent)
    : QObject(parent)
{
}

ZDrovRegMonitor::~ZDrovRegMonitor() = default;

void ZDrovRegMonitor::setRegPath(const QString &path)
{
    m_regPath = path;
}

void ZDrovRegMonitor::monitor()
{
    if (!m_watcher || m_watchedPath != m_regPath) {
        delete m_watcher;
        m_watcher = nullptr;
        m_armed = false;
        if (!userKey(m_regPath).hasGroup()) {
            ZxLoggerLite::writeInfo(
                LogTag, QString("monitor RegOpenKeyExW fail path:%1 errCode:%2").arg(m_regPath).arg(KeyNotFound));
            return;
        }
        auto *watcher = new os::RegistryWatcher(os::Hive::User, m_regPath, this);
        if (!watcher->isActive()) {
            delete watcher;
            ZxLoggerLite::writeInfo(
                LogTag,
                QString("monitor RegNotifyChangeKeyValue fail path:%1 errCode:%2").arg(m_regPath).arg(WatchRefused));
            return;
        }
        m_watcher = watcher;
        m_watchedPath = m_regPath;
        connect(m_watcher, &os::RegistryWatcher::changed, this, &ZDrovRegMonitor::onRegChanged);
    }
    m_armedContents = readContents();
    m_armed = true;
}

void ZDrovRegMonitor::onRegChanged()
{
    // The watch also reports the sub-keys' values, which are no concern of this key.
    if (!m_armed)
        return;
    const Contents seen = readContents();
    if (seen == m_armedContents)
        return;
    const QString path = m_watchedPath;
    m_armed = false;
    emit changed();
    monitor();
    // Armed again against what this report saw, not what the key holds now: a change written while the listeners
    // took this one over, as the updater's next step, would otherwise count as seen and never be reported.
    if (m_armed && m_watchedPath == path)
        m_armedContents = seen;
}

ZDrovRegMonitor::Contents ZDrovRegMonitor::readContents() const
{
    const os::Registry key = userKey(m_watchedPath);
    Contents contents;
    for (const QString &name : key.childKeys())
        contents.values.insert(name.toLower(), key.value(name));
    contents.subKeys = key.childGroups();
    for (QString &name : contents.subKeys)
        name = name.toLower();
    contents.subKeys.sort();
    return contents;
}
