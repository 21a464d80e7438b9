#include "officialdocument.h"

#include "os/userfile.h"
#include "zrt/zip.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QThreadPool>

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

void findOfficialDocumentFiles(const QStringList &paths, bool useUof, const QObject *context,
                               std::function<void(const QVector<bool> &official)> done)
{
    const QPointer<const QObject> receiver = context;
    QThreadPool::globalInstance()->start([paths, useUof, receiver, done = std::move(done)] {
        QVector<bool> official;
        official.reserve(paths.size());
        for (const QString &path : paths)
            official.append(isOfficialDocumentFile(path, useUof));
        // An application that has ended meanwhile has nobody left to tell.
        if (QCoreApplication *application = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                application,
                [receiver, done, official] {
                    if (receiver)
                        done(official);
                },
                Qt::QueuedConnection);
        }
    });
}
