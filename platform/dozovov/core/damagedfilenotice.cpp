/*
 * Composes the translated sentences about files that cannot be read or written. Each notice passes
 * its description through capitalised() and fills the placeholders in a single arg() call, so a
 * "%1" that happens to occur in a path or reason is not replaced in turn. The functions only build
 * text: they neither touch the file nor show anything. All texts share one translation context,
 * "DamagedFile".
 */
#include "damagedfilenotice.h"

#include "dozovov/services/zbackuprecord.h"

#include <QCoreApplication>

QString dozovov::capitalised(const QString &what)
{
    // at(0) must not be called on an empty string, so that is returned as it is. Only the first
    // character changes: "your PDF list" becomes "Your PDF list".
    return what.isEmpty() ? what : what.at(0).toUpper() + what.mid(1);
}

QString dozovov::unreadableFileNotice(const QString &what, const QString &path, const QString &why)
{
    return QCoreApplication::translate("DamagedFile",
                                       "%1 %2 cannot be read (%3). It is left as it is, and what it holds is "
                                       "not used until it can be read.")
        .arg(capitalised(what), path, why);
}

QString dozovov::unwritableFileNotice(const QString &what, const QString &path, const QString &why)
{
    return QCoreApplication::translate("DamagedFile",
                                       "%1 %2 cannot be written (%3). What you change in it is kept only "
                                       "until the program ends, unless it can be written before then.")
        .arg(capitalised(what), path, why);
}

// Two reasons are merged into the one place that the sentence has for them. With "it is a pipe"
// and "cannot be read: it is a pipe", the second contains the first, and only "it is a pipe" is
// shown. With "no permission" and "disk full" the user reads "no permission; to write: disk full".
QString dozovov::unusableFileNotice(const QString &what, const QString &path, const QString &unreadable,
                                    const QString &unwritable)
{
    // The reason to write often says that it cannot be read, and then says no more.
    const QString why =
        unwritable.contains(unreadable)
            ? unreadable
            : QCoreApplication::translate("DamagedFile", "%1; to write: %2").arg(unreadable, unwritable);
    return QCoreApplication::translate("DamagedFile",
                                       "%1 %2 cannot be read or written (%3). It is left as it is: what it "
                                       "holds is not used, and what you change in it is kept only until the "
                                       "program ends, unless it can be read and written before then.")
        .arg(capitalised(what), path, why);
}

QString dozovov::setAsideFileNotice(const QString &what, const QString &keptAs)
{
    // A new list names the backups that can still be found: those that the old one names and those that none names.
    if (what == ZBackupRecord::What)
        return QCoreApplication::translate("DamagedFile",
                                           "%1 could not be read. It is kept as %2, and the backups that can "
                                           "still be found are listed anew.")
            .arg(capitalised(what), keptAs);
    return QCoreApplication::translate("DamagedFile",
                                       "%1 could not be read. It is kept as %2, and what it held is not used "
                                       "until it is mended.")
        .arg(capitalised(what), keptAs);
}
