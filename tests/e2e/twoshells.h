#pragma once

#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// Two shells of one user in one run: a document that both name alike, the tabs of each, finding each shell by its
// header avatar, turning to it and starting the second.

namespace test {

/// A document \a name of the run, holding \a text, outside the home folders, which differ between the two shells, so
/// that both name it alike.
inline QString documentOf(const SuiteRun &run, const QString &name, const QByteArray &text)
{
    const QString document = QDir::cleanPath(run.path("../documents/" + name));
    QDir().mkpath(QFileInfo(document).path());
    writeFile(document, text);
    return document;
}

/// The titles of the tabs of the shell \a pid in \a run, its start page's among them.
inline QStringList tabsOf(const SuiteRun &run, qint64 pid)
{
    QStringList titles;
    for (const Seen &tab : run.findAll(QStringLiteral("ZDrovTab"))) {
        if (tab.pid == pid)
            titles << tab.text;
    }
    return titles;
}

/// The header avatar of the shell \a pid in \a run; none while it shows none.
inline Seen avatarOf(const SuiteRun &run, qint64 pid)
{
    for (const Seen &avatar : run.findAll(QStringLiteral("ZDrovHeaderAvatar"))) {
        if (avatar.pid == pid)
            return avatar;
    }
    return {};
}

/// A shell of \a run with an avatar, other than \a pid; 0 while there is none.
inline qint64 otherShell(const SuiteRun &run, qint64 pid)
{
    for (const Seen &avatar : run.findAll(QStringLiteral("ZDrovHeaderAvatar"))) {
        if (avatar.pid != pid)
            return avatar.pid;
    }
    return 0;
}

/// Whether the avatar of the shell \a pid says \a text.
inline bool avatarSays(const SuiteRun &run, qint64 pid, const QString &text)
{
    const Seen avatar = avatarOf(run, pid);
    return avatar && avatar.details["accessibleName"].toString() == text;
}

/// Brings the window of the shell \a pid to the front, as a user does who turns to it.
[[nodiscard]] inline bool turnToShell(const SuiteRun &run, qint64 pid)
{
    const Seen avatar = avatarOf(run, pid);
    if (!avatar)
        return false;
    xdotool({"windowactivate", "--sync", QString::number(avatar.window())});
    return QTest::qWaitFor([&] { return hasSettled(avatarOf(run, pid)); }, Patience);
}

/// Starts a second shell of the run's user with \a arguments. It has a home folder of its own, so that the probe in
/// it takes its own requests; its configuration and data are the first one's, as for one user.
inline QProcess &launchSecondShell(SuiteRun &run, const QStringList &arguments)
{
    QDir().mkpath(run.path("b"));
    const QString home = run.environment().value("HOME");
    run.environment().insert("HOME", run.path("b"));
    QProcess &launched = run.launch(arguments);
    run.environment().insert("HOME", home);
    return launched;
}

/// Opens \a document in a second shell of the run's user beside the shell \a first, as launchSecondShell, and waits
/// until it shows: the second shell, or 0 where none came.
inline qint64 openInSecondShell(SuiteRun &run, qint64 first, const QString &document)
{
    launchSecondShell(run, {"/n", document});
    qint64 second = 0;
    static_cast<void>(QTest::qWaitFor([&] { return (second = otherShell(run, first)) != 0; }, Patience));
    return second;
}

/// Opens \a document, which the shell \a first shows as "saved", in a second shell as openInSecondShell, turns to it
/// and types "bee " there: the second shell, or 0 where it did not come or its text did not show so.
inline qint64 typeInSecondShell(SuiteRun &run, qint64 first, const QString &document)
{
    const qint64 second = openInSecondShell(run, first, document);
    if (second == 0 || !turnToShell(run, second) || !run.awaitEditing("saved"))
        return 0;
    run.type("bee ");
    return run.awaitEditing("bee saved") ? second : 0;
}

} // namespace test
