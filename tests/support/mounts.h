#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace test {

/// Gives the test a mount namespace of its own, which the programs that it starts share. Root may make one; another
/// user needs a user namespace too, in which it keeps its ids. Call it first in main(), since both want a process that
/// has no threads yet. False when the system allows neither.
bool enterPrivateMounts();

/// Another file system over a folder, for as long as this lives.
class Mount
{
public:
    explicit Mount(const QString &folder);
    ~Mount();

    /// An empty one of this many KiB, and room for this many files and folders when \a files is given; null when it
    /// cannot be mounted.
    static std::unique_ptr<Mount> smallDisk(const QString &folder, int kib, int files = 0);
    /// What the folder holds, read-only; root cannot write it either.
    static std::unique_ptr<Mount> readOnly(const QString &folder);

    /// Takes every free block, and tells whether none is left.
    bool fill() const;
    /// Gives the blocks back.
    void makeRoom() const;

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace test
