#include "registrywatcher.h"

#include "hivefile_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

namespace os {
namespace {

// One inotify instance and one thread serve all notices, because a user may have only a few instances.
class NoticeBoard
{
public:
    static NoticeBoard &instance()
    {
        static auto *const board = new NoticeBoard;
        return *board;
    }

    bool add(const RegistryNotice *notice, Hive hive, const QString &key, std::function<void()> onChanged)
    {
        const std::lock_guard guard(m_mutex);
        if (!watchFolder(QFileInfo(Registry::hiveFile(hive)).path()))
            return false;
        Entry entry{hive, RegistryKey::split(key), nullptr, std::move(onChanged)};
        entry.seen = entry.current();
        m_entries.emplace(notice, std::move(entry));
        return true;
    }

    void remove(const RegistryNotice *notice)
    {
        const std::lock_guard guard(m_mutex);
        m_entries.erase(notice);
    }

private:
    struct Entry
    {
        Hive hive;
        QStringList path;
        RegistryKey::Pointer seen;
        std::function<void()> onChanged;

        RegistryKey::Pointer current() const { return RegistryKey::find(HiveFile::of(hive).read(), path); }
    };

    bool watchFolder(const QString &folder)
    {
        if (!m_inotify) {
            m_inotify.reset(::inotify_init1(IN_CLOEXEC));
            if (!m_inotify)
                return false;
            std::thread([this] { run(); }).detach();
        }
        QDir().mkpath(folder);
        return ::inotify_add_watch(m_inotify.get(), QFile::encodeName(folder), IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE)
               >= 0;
    }

    void run()
    {
        char events[4096];
        while (retryOnInterrupt([&] { return ::read(m_inotify.get(), events, sizeof events); }) > 0)
            announceChanges();
    }

    void announceChanges()
    {
        const std::lock_guard guard(m_mutex);
        for (auto &[notice, entry] : m_entries) {
            const RegistryKey::Pointer before = std::exchange(entry.seen, entry.current());
            if (!RegistryKey::isEqual(before, entry.seen))
                entry.onChanged();
        }
    }

    std::mutex m_mutex;
    Descriptor m_inotify;
    std::map<const RegistryNotice *, Entry> m_entries;
};

} // namespace

RegistryNotice::RegistryNotice(Hive hive, const QString &key, std::function<void()> onChanged)
    : m_active(NoticeBoard::instance().add(this, hive, key, std::move(onChanged)))
{
}

RegistryNotice::~RegistryNotice()
{
    NoticeBoard::instance().remove(this);
}

RegistryWatcher::RegistryWatcher(Hive hive, const QString &key, QObject *parent)
    : QObject(parent)
    , m_notice(hive, key, [this] { QMetaObject::invokeMethod(this, &RegistryWatcher::changed, Qt::QueuedConnection); })
{
}

} // namespace os
