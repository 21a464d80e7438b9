#pragma once

#include "dozovov/services/zbackuprecord.h"
#include "support/files.h"
#include "support/shell/suiterun.h"

#include <QProcess>
#include <QTest>

// A shell that ends as a crash ends it, and the backups of unsaved text that the list of backups names for the next
// start.

namespace test {

/// Whether the backup that the list of \a app's backups names for \a document holds \a text.
inline bool backupHolds(const QString &document, const QByteArray &text, const QString &app = QStringLiteral("ardo"))
{
    const QString backup = ZBackupRecord::read(ZBackupRecord::pathOf(app)).entries.value(document);
    return !backup.isEmpty() && readFile(backup) == text;
}

/// Starts a shell of \a run with \a document, saved as "saved", and types "unsaved " into it, until the list of \a
/// app's backups names a backup that holds \a typed, the text then; the shell, or null where a step did not come.
inline QProcess *startTypedInto(SuiteRun &run, const QString &document, const QByteArray &typed,
                                const QString &app = QStringLiteral("ardo"))
{
    writeFile(document, "saved");
    QProcess *shell = run.start({document});
    if (!shell || !run.awaitEditing("saved"))
        return nullptr;
    run.type("unsaved ");
    if (!run.awaitEditing(typed) || !QTest::qWaitFor([&] { return backupHolds(document, typed, app); }, Patience))
        return nullptr;
    return shell;
}

/// The notice above a document brought back from its backups, which begins "Your unsaved changes as they were backed
/// up at ", as one of \a run's labels shows it; empty where none does.
inline QString backupNotice(const SuiteRun &run)
{
    for (const Seen &label : run.findAll("QLabel")) {
        if (label.text.startsWith("Your unsaved changes as they were backed up at "))
            return label.text;
    }
    return QString();
}

/// Kills \a shell as a crash does; whether it and every other program of \a run have gone.
[[nodiscard]] inline bool killShell(SuiteRun &run, QProcess *shell)
{
    shell->kill();
    return shell->waitForFinished(Patience) && QTest::qWaitFor([&] { return run.processes().isEmpty(); }, Patience);
}

} // namespace test
