#pragma once

#include "os/programs.h"

#include <QList>
#include <QString>

namespace test {

/// A copy of the build's installation, for launches that must find it changed. The launcher finds the installation by
/// its own real place and is copied; all else is linked.
class InstallationCopy
{
public:
    /// Makes the copy in \a folder, which is to be empty.
    explicit InstallationCopy(const QString &folder);

    /// The copy's launcher, which starts the others from the copy.
    QString launcher() const;

    /// Takes one file out of the copy, such as "modules/libzstartpage.so".
    void remove(const QString &fileName);

    /// Each later start of \a program whose arguments include \a argument (every start when empty) stops itself before
    /// it runs any of the program's code, so that it has shown, opened and said nothing yet. SIGCONT lets it go on.
    void holdAtStart(os::Program program, const QString &argument = {});

private:
    /// Makes the folder of \a fileName a folder of the copy's own, whose entries are links.
    void unlinkFolderOf(const QString &fileName);

    QString m_folder;
};

/// Whether the process is stopped, as by SIGSTOP.
bool isStopped(qint64 pid);

/// Whether the process has stopped itself at its start, as InstallationCopy::holdAtStart() makes it: it is stopped in
/// the script that stands in the place of \a program and has not yet become the program.
bool isHeldAtStart(qint64 pid, os::Program program);

/// Those of \a processes that are held at their start.
QList<qint64> heldAtStart(const QList<qint64> &processes, os::Program program);

} // namespace test
