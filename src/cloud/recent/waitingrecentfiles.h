#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

/// The local files that wait to be written among the recent files. The list may be long and its writing waits for the
/// disk, so it is written later; meanwhile each file is noted at once, a line in a file of this shell's own that costs
/// no wait, so that a shell killed before it writes the list leaves them to the next start, which takes them over.
class WaitingRecentFiles
{
public:
    /// The application and the path.
    using File = QPair<QString, QString>;

    /// Takes over what shells that have gone left waiting, oldest first.
    WaitingRecentFiles();

    bool isEmpty() const { return m_files.isEmpty(); }
    void append(const QString &appName, const QStringList &paths);
    /// Whether it waited. Its line stays in the note until written() says that the list holds it.
    bool remove(const File &file) { return m_files.removeAll(file) > 0; }
    /// All of them, oldest first. Their notes stay until written() says that the list holds them.
    QList<File> take();
    /// What take() or remove() gave and the list does not hold, as when it could not be written: they wait on, before
    /// any that have come since, and keep their lines in the note.
    void keep(const QList<File> &files) { m_files = files + m_files; }
    /// The list holds what take() and remove() gave, but for what keep() was given back: the note holds the lines of
    /// those that still wait, and goes when none does.
    void written();

private:
    QList<File> m_files;
    QString m_note;
};
