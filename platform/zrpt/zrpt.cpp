#include "zrpt.h"

#include "os/paths.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QUuid>

#include <csignal>

namespace {

// Not released by a static destructor: only onElfTerm() says that the end was orderly.
QLockFile *runMark = nullptr;

QLockFile *takeMark(const QString &path)
{
    auto mark = std::make_unique<QLockFile>(path);
    // A mark is stale when its process is gone, however old it is.
    mark->setStaleLockTime(0);
    return mark->tryLock() ? mark.release() : nullptr;
}

void countAbandonedMarks(const QDir &folder)
{
    zrt::ZCommonSettings settings;
    settings.beginGroup("zrpt");
    for (const QFileInfo &file : os::filesWithSuffix(folder, ".run", QDir::Time | QDir::Reversed)) {
        const QString started = file.lastModified().toString(Qt::ISODate);
        if (const std::unique_ptr<QLockFile> abandoned{takeMark(file.filePath())})
            settings.setValues(
                {{"AbnormalEnds", settings.value("AbnormalEnds").toInt() + 1}, {"LastAbnormalRun", started}});
    }
}

} // namespace

void _zrpt_RuntimeProtect()
{
    // A handler, since started programs would inherit SIG_IGN.
    std::signal(SIGPIPE, [](int) {});
}

void _zrpt_RegisterWERHandler()
{
    const QDir folder(os::cacheDir() + "/runs");
    if (runMark || !folder.mkpath("."))
        return;
    countAbandonedMarks(folder);
    runMark = takeMark(folder.filePath(QUuid::createUuid().toString(QUuid::Id128) + ".run"));
}

void onElfTerm(bool)
{
    delete std::exchange(runMark, nullptr);
}
