#pragma once

#include "zdesign/zdbutton.h"

#include <QStringList>

class QBoxLayout;

namespace zd {
class ZDLabel;
}

// What the pages of ZDrovConfigGuiderDlg share. Lengths are given at 100 %.

struct BackupMoveData
{
    /// The old backup folders.
    QStringList paths;
    QStringList files;
    qint64 totalSize = 0;
};

BackupMoveData collectBackupMoveData(const QStringList &folders);
/// The files that the indexes in the default backup folder name.
QStringList backupIndexedFiles();
void openPathsInExplorer(const QStringList &paths);

namespace backupguide {

void setSpyName(QObject *object, const QString &name);
/// Sets up a new layout, and returns it.
QBoxLayout *spaced(QBoxLayout *layout, const QMargins &margins, int spacing);
zd::ZDLabel *createParagraph(const QString &text, const QString &spyName);
zd::ZDButton *createButton(const QString &text, zd::ZDButton::ButtonType type, const QString &spyName);
/// Appends the bar of buttons to a page's column, and returns the bar's row.
QBoxLayout *addBottomBar(QBoxLayout *column, int spacing);

} // namespace backupguide
