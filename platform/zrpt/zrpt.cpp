#include "zrpt.h"

#include "os/paths.h"
#include "os/runmark.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QDir>
#include <QUuid>

#include <csignal>

namespace {

// Not released by a static destructor: only onElfTerm() says that the end was orderly.
os::RunMark *runMark = nullptr;

void countAbandonedMarks(const QDir &folder)
{
    zrt::ZCommonSettings settings;
    settings.beginGroup("zrpt");
    for (const QFileInfo &file : os::filesWithSuffix(folder, ".run", QDir::Time | QDir::Reversed)) {
        const QString started = file.lastModified().toString(Qt::ISODate);
        if (os::RunMark::removeIfAbandoned(file.filePath()))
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
    // The folder names itself where it cannot be had, as when a link stands in its place.
    if (runMark || !os::makePrivateDir(folder.path()))
        return;
    countAbandonedMarks(folder);
    os::RunMark::removeAbandonedDrafts(folder.path());
    auto mark = std::make_unique<os::RunMark>(folder.filePath(QUuid::createUuid().toString(QUuid::Id128) + ".run"));
    if (mark->isValid())
        runMark = mark.release();
}

void onElfTerm(bool)
{
    delete std::exchange(runMark, nullptr);
}
