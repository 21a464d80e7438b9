#pragma once

#include "os/folderhold.h"
#include "zrt/installlayout.h"
#include "zrt/zip.h"

#include <QString>

#include <functional>

namespace updater {

// A signed package (.zpkg): a ZIP of a whole prefix followed by its signature trailer. Its names are relative and
// hold no "..", it has no links, and its modes are masked to 0755.
class PackageInstaller
{
public:
    // Oversized: the entries declare more than MaxUnpackedSize, which no sound package does.
    enum class Result { Ok, NotSigned, Damaged, BadEntry, WrongVersion, NoVersionFile, Oversized, WriteFailed };

    // Far above any package that the feed may announce; it keeps the sum of the entries' sizes from wrapping.
    static constexpr quint64 MaxUnpackedSize = quint64(64) << 30;

    // What a write that failed was about: the path and the system's error number.
    struct WriteProblem
    {
        QString path;
        int error = 0;
    };

    PackageInstaller(const zrt::install::Layout &layout, const QString &packagePath, const QString &version);

    // Checks the signature, then reads and checks the directory and the version that the package holds. Writes
    // nothing.
    Result open();
    // The bytes that unpacking writes.
    quint64 unpackedSize() const { return m_unpackedSize; }
    // Removes the partial folders of other runs, of any version, that ended before they had renamed theirs: a run
    // holds its own from its unpacking until this installer goes, so that one under way keeps it.
    void removeAbandonedInstalls() const;
    // Unpacks into versions/.<version>.partial and renames that to versions/<version>. `percent` hears each new whole
    // percent. On failure the partial folder is gone and versions/<version> is untouched. A WriteFailed with EBUSY:
    // another run unpacks this version now.
    Result unpack(const std::function<void(int percent)> &percent);
    // Points `current` at the installed version in one step.
    bool relinkCurrent() const;
    // Removes a versions/<version> that an install cut off between its rename and its new link left behind: one that
    // `current` does not name, no process runs from and no other run has just unpacked. False, with the folder kept,
    // when it is in use.
    bool removeUnusedTarget() const;

    QString packagePath() const { return m_path; }
    QString version() const { return m_version; }
    QString partialDir() const;
    QString targetDir() const;
    // The version file's name in the package: the layout's install folder and "version".
    QString versionEntryName() const;
    // The version that the package's version file names; empty before open() or without one.
    QString packagedVersion() const { return m_packagedVersion; }
    // The write that failed, after a WriteFailed.
    const WriteProblem &writeProblem() const { return m_writeProblem; }

private:
    Result unpackInto(const QString &folder, const std::function<void(int)> &percent);
    bool carryLauncherLink(const QString &folder);
    bool pointDesktopEntriesAtCurrent(const QString &folder);
    Result writeFailed(const QString &path, int error);

    zrt::install::Layout m_layout;
    QString m_path;
    QString m_version;
    qint64 m_payloadSize = 0;
    QVector<zrt::zip::Entry> m_entries;
    quint64 m_unpackedSize = 0;
    QString m_packagedVersion;
    WriteProblem m_writeProblem;
    // The folder that this run has unpacked, held until the installer goes.
    os::FolderHold m_hold;
};

// Whether an entry may be unpacked: a relative name of non-empty components, none "." or "..", and a regular file or
// a folder.
bool isAcceptableEntry(const zrt::zip::Entry &entry);

} // namespace updater
