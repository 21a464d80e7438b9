/*
 * Builds a folder that stands in for the installation through symbolic links, so that a test can
 * change it while the build's own files stay as they are. A change first turns the links on its
 * path into real folders or files, since writing or deleting through a link would reach the build.
 * Programs can be swapped for scripts that stop themselves, and the functions at the end recognise
 * such processes through /proc.
 */
#include "installationcopy.h"

#include "os/paths.h"
#include "os/process.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace test {

namespace {

// A quote inside the text closes the string, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'.
QString shellQuoted(const QString &text)
{
    return '\'' + QString(text).replace('\'', "'\\''") + '\'';
}

} // namespace

InstallationCopy::InstallationCopy(const QString &folder)
    : m_folder(QDir::cleanPath(folder))
{
    QDir().mkpath(m_folder);
    // Copied before the links are made: link() does not replace an existing file, so the
    // launcher's name stays a real file.
    QFile::copy(os::programPath(os::Program::Launcher), launcher());
    const QDir installation(os::installDir());
    for (const QFileInfo &entry : installation.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QFile::link(entry.filePath(), m_folder + '/' + entry.fileName());
}

QString InstallationCopy::launcher() const
{
    return m_folder + '/' + os::programName(os::Program::Launcher);
}

void InstallationCopy::unlinkFolderOf(const QString &fileName)
{
    QString folder;
    // Goes from the outermost folder inwards: "a/b/c.so" gives "a", then "a/b". A name without a
    // slash gives no folder.
    for (const QString &part : fileName.split('/').mid(0, fileName.count('/'))) {
        folder += (folder.isEmpty() ? "" : "/") + part;
        const QString copied = m_folder + '/' + folder;
        if (!QFileInfo(copied).isSymLink())
            continue;
        QFile::remove(copied);
        QDir().mkpath(copied);
        const QDir original(os::installDir() + '/' + folder);
        for (const QFileInfo &entry : original.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QFile::link(entry.filePath(), copied + '/' + entry.fileName());
    }
}

void InstallationCopy::remove(const QString &fileName)
{
    unlinkFolderOf(fileName);
    const QString copied = m_folder + '/' + fileName;
    // isDir() follows links, so a linked folder is told apart here and loses only its link.
    if (QFileInfo(copied).isDir() && !QFileInfo(copied).isSymLink())
        QDir(copied).removeRecursively();
    else
        QFile::remove(copied);
}

void InstallationCopy::holdAtStart(os::Program program, const QString &argument)
{
    const QString name = os::programName(program);
    const QString held = m_folder + '/' + name;
    // Without this, the script would be written through the link into the build's program.
    QFile::remove(held);
    // The program's process is this script's until it becomes the program: its arguments and environment are the
    // program's, but it has opened, shown and said nothing.
    const QString stop = argument.isEmpty() ? QString("kill -STOP $$\n")
                                            : QString("for argument; do\n"
                                                      "    if [ \"$argument\" = %1 ]; then kill -STOP $$; break; fi\n"
                                                      "done\n")
                                                  .arg(shellQuoted(argument));
    // exec keeps the process id, so whoever continues the stopped script finds the program under
    // the same pid.
    writeFile(held,
              "#!/bin/sh\n" + stop.toUtf8() + "exec " + shellQuoted(os::programPath(program)).toUtf8() + " \"$@\"\n");
    QFile::setPermissions(held, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool isStopped(qint64 pid)
{
    // The state follows the command's name, which may hold anything, even parentheses.
    const QByteArray stat = readFile(QString("/proc/%1/stat").arg(pid));
    const int nameEnd = stat.lastIndexOf(')');
    // "42 (sh) T 1" matches; an empty text has no parenthesis and counts as not stopped.
    return nameEnd > 0 && stat.mid(nameEnd, 4) == ") T ";
}

bool isHeldAtStart(qint64 pid, os::Program program)
{
    // Until then it runs the script that holds it, which names the program's place in the copy.
    const QString script = os::processArguments(pid).value(1);
    return isStopped(pid) && script.endsWith('/' + os::programName(program))
           && os::processExecutablePath(pid) != os::programPath(program);
}

QList<qint64> heldAtStart(const QList<qint64> &processes, os::Program program)
{
    QList<qint64> held;
    for (const qint64 pid : processes) {
        if (isHeldAtStart(pid, program))
            held << pid;
    }
    return held;
}

} // namespace test
