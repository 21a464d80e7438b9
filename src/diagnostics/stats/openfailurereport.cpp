/*
 * Assembles and posts the "doc_open_failed" event. postDocOpenFailedEvent() starts from the fixed
 * fields, adds the record's entries and, for a crashed process outside shell-less mode, appends
 * what is found on disk: a recent dump and, for "ardo", the reload trace. findRecentCrashDump()
 * finds the dump through the crash tag in the version settings and checks its age.
 */
#include "openfailurereport.h"

#include "app/zdrovapplication.h"
#include "openfilerecords.h"
#include "os/paths.h"
#include "os/userfile.h"
#include "recordfields.h"
#include "util/remote/cloudmoduleswitches.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextCodec>

namespace {

constexpr qint64 MaxReloadTraceBytes = 3998;

QString reloadTracePath()
{
    return QDir::temp().filePath("ardo_crash_reload_trace.log");
}

void appendDetail(ZDcFields &fields, const QString &text)
{
    // Parts are joined by a bar: a record with the detail "x" becomes "x|dump:1" once a dump is
    // found.
    QString &detail = fields["detail"];
    detail += detail.isEmpty() ? text : '|' + text;
}

void addCrashDump(ZDcFields &fields, const QString &appName)
{
    // An interval of zero or less turns the search off and leaves no mark, so "dump:0" means that
    // a search found nothing.
    if (detectDumpInterval() <= 0)
        return;
    QString tag;
    const bool found = findRecentCrashDump(appName, detectDumpInterval(), tag);
    appendDetail(fields, found ? "dump:1" : "dump:0");
    if (found)
        fields.insert("relateid", tag);
}

void addReloadTrace(ZDcFields &fields)
{
    // The temporary folder may be every user's: a trace under this name that is no file of this user's own, as one that
    // another user left or a link, was not written by this user's editor.
    const QString path = reloadTracePath();
    QFile file;
    if (os::openUserFile(file, path) != os::UserFileState::Opened || QFileInfo(path).isSymLink()
        || !os::isOwnedByUser(path))
        return;
    // The limit of 3998 bytes is 1999 whole UTF-16 units, so the cut does not fall inside a unit;
    // a longer trace loses its end.
    const QString trace = QTextCodec::codecForName("UTF-16LE")->toUnicode(file.read(MaxReloadTraceBytes));
    if (!trace.isEmpty())
        appendDetail(fields, "reload_trace:" + trace);
}

} // namespace

void postDocOpenFailedEvent(int code, const QVariantMap &record)
{
    if (!isDocOpenFailedReportAllowed() || !QCoreApplication::instance())
        return;

    const QString appName = record["pagetype"].toString();
    const bool shellless = drovApp && drovApp->isDrovShelllessMode();
    ZDcFields fields = {
        {"code", QString::number(code)},
        {"rparch", "win"},
        {"runmode", QString(shellless ? "1" : "0") + (isOpenDocInfoCollectEnabled(appName) ? "|0" : "|1")},
    };
    // This must precede the crash details, which are appended to the record's own "detail" text.
    addRecordFields(fields, record);

    if (code == int(OpenFileStageCode::ProcessCrashed) && !shellless) {
        addCrashDump(fields, appName);
        if (docOpenCrashTraceFlags() != 0 && appName.compare("ardo", Qt::CaseInsensitive) == 0)
            addReloadTrace(fields);
    }
    // Removed after other failures as well as crashes, so that a later report does not pick up an
    // old trace.
    QFile::remove(reloadTracePath());
    dozovov::postEvent("doc_open_failed", fields);
}

bool findRecentCrashDump(const QString &appName, int maxAgeSeconds, QString &tag)
{
    if (appName.isEmpty() || maxAgeSeconds < 1)
        return false;
    const QString crashTag = zrt::ZVersionSettings().value(appName + "/Application Settings/LastCrashTag").toString();
    if (crashTag.isEmpty())
        return false;

    // With a maximum age of 60 seconds, a dump written 45 seconds ago counts and one written 61
    // seconds ago does not.
    const QDateTime oldest = QDateTime::currentDateTime().addSecs(-maxAgeSeconds);
    for (const char *folder : {"/", "/ZAL_CrashDump_Dir/"}) {
        // For the tag T and "ardo", the file is T/ardoDump.dmp, looked for first in the temporary
        // folder itself and then in its ZAL_CrashDump_Dir.
        const QFileInfo dump(QDir::tempPath() + folder + crashTag + '/' + appName.toLower() + "Dump.dmp");
        if (dump.isFile() && dump.lastModified() >= oldest) {
            tag = crashTag;
            return true;
        }
    }
    return false;
}
