#include "officialdocument.h"

#include "os/userfile.h"
#include "zrt/zip.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QScopedValueRollback>
#include <QThreadPool>

#include <deque>
#include <memory>
#include <optional>

namespace {

// The package is read with the shared ZIP reader: it finds the end record anywhere in the archive's last 64 KiB,
// takes zip64 counts and offsets whole and checks each record's signature, so that a long archive comment or a large
// package is examined as any other. Names with a backslash are found under their slash form, as before.
bool entryHolds(const QString &path, const char *entry, const char *marker)
{
    QFile package;
    return os::openUserFile(package, path) == os::UserFileState::Opened
           && zrt::zip::readEntry(package, entry).value_or(QByteArray()).contains(marker);
}

bool hasOfficialViewMarker(const QString &path)
{
    return entryHolds(path, "word/settings.xml", "<ardoCustomData:extendView val=\"OfficialView\"/>");
}

bool hasOfficialRulesMarker(const QString &path)
{
    return entryHolds(path, "rules.xml", "_B6B3>GB9704-2013</");
}

} // namespace

bool isOfficialDocumentFile(const QString &path, bool useUof)
{
    const int dot = path.lastIndexOf('.');
    const QString extension = dot > 0 ? path.mid(dot).toLower() : QString();
    if (useUof)
        return QStringList{".uot", ".uott"}.contains(extension) && hasOfficialRulesMarker(path);
    return QStringList{".ardo", ".ardot", ".dotx", ".dotm"}.contains(extension) && hasOfficialViewMarker(path);
}

namespace {

struct OfficialCheck
{
    QPointer<const QObject> receiver;
    std::function<void(const QVector<bool> &official)> done;
    std::optional<QVector<bool>> official;
};

/// The checks in the order in which they were asked for, each told once those before it have been: reads of different
/// lengths end in any order, and a file asked to open later must not open first. Only the main thread touches it.
std::deque<std::shared_ptr<OfficialCheck>> &pendingChecks()
{
    static std::deque<std::shared_ptr<OfficialCheck>> checks;
    return checks;
}

bool tellingChecks = false;

void tellFinishedChecks()
{
    // A receiver that waits in a dialog of its own, as one that an open asks, holds those after it back until it
    // returns.
    if (tellingChecks)
        return;
    const QScopedValueRollback<bool> telling(tellingChecks, true);
    auto &checks = pendingChecks();
    while (!checks.empty() && checks.front()->official) {
        const std::shared_ptr<OfficialCheck> check = checks.front();
        checks.pop_front();
        if (check->receiver)
            check->done(*check->official);
    }
}

} // namespace

void findOfficialDocumentFiles(const QStringList &paths, bool useUof, const QObject *context,
                               std::function<void(const QVector<bool> &official)> done)
{
    auto check = std::make_shared<OfficialCheck>();
    check->receiver = context;
    check->done = std::move(done);
    if (paths.isEmpty() && pendingChecks().empty()) {
        if (check->receiver)
            check->done({});
        return;
    }
    pendingChecks().push_back(check);
    if (paths.isEmpty()) {
        check->official = QVector<bool>();
        return;
    }
    QThreadPool::globalInstance()->start([paths, useUof, check] {
        QVector<bool> official;
        official.reserve(paths.size());
        for (const QString &path : paths)
            official.append(isOfficialDocumentFile(path, useUof));
        // An application that has ended meanwhile has nobody left to tell.
        if (QCoreApplication *application = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                application,
                [check, official] {
                    check->official = official;
                    tellFinishedChecks();
                },
                Qt::QueuedConnection);
        }
    });
}
