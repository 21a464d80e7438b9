#pragma once

#include <QStringList>

/// What the shell needs of the guide that moves backup files from folders no longer in use (ZDrovConfigGuiderDlg).
/// Only a start that finds such files shows it, so it is a library of its own, which the shell loads then
/// (backupGuide()): it resolves ZDrovBackupGuideEntry in it and calls it.
class IZDrovBackupGuide
{
public:
    /// Runs the guide in its mode (ZDrovConfigGuiderDlg::Mode) over the files of \a oldFolders; false when the user
    /// abandons it.
    virtual bool runGuide(int mode, const QStringList &oldFolders) = 0;

protected:
    ~IZDrovBackupGuide() = default;
};

constexpr char ZDrovBackupGuideLibrary[] = "zdrovbackupguide";
constexpr char ZDrovBackupGuideEntry[] = "zdrovbackupguideCode";

extern "C" IZDrovBackupGuide *zdrovbackupguideCode();

/// The guide's code, loaded on first need; null when its library cannot be loaded, which is logged.
IZDrovBackupGuide *backupGuide();
