/*
 * Gathers the files for the backup guide and builds the widgets that its pages share.
 * collectBackupMoveData() lists what lies in the old folders, while backupIndexedFiles() lists
 * what the indexes still refer to; the dialog compares the two before it deletes anything. The
 * layout helpers take lengths at 100 % and scale them.
 */
#include "backupguide.h"

#include "backup/backuprecordlist.h"
#include "dozovov/services/backupmigrationservice.h"
#include "dozovov/theme/zliteui.h"
#include "zdesign/zdesignstyle.h"
#include "zdesign/zdlabel.h"
#include "zrt/dirs.h"
#include "zrt/zbackupcenterhelper.h"
#include "zrt/zprocess.h"

#include <QBoxLayout>
#include <QDirIterator>

using zd::ZDesignStyle;

BackupMoveData collectBackupMoveData(const QStringList &folders)
{
    BackupMoveData data{folders, {}, 0};
    for (const QString &folder : folders) {
        // Hidden files and subfolders are included, but links to folders are not followed.
        for (QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
            const QString path = files.next();
            // An old folder may hold the user's own files too; the guide moves, counts and may remove only backups.
            if (!ZBackupMigration::isBackupFile(files.fileInfo()))
                continue;
            data.files << path;
            // Only accepted files count: backups of 3 MB and 5 MB beside a 1 MB file of the user's
            // give 8 MB.
            data.totalSize += files.fileInfo().size();
        }
    }
    return data;
}

QStringList backupIndexedFiles()
{
    QStringList paths;
    const QDir folder(ZBackupCenterHelper::defaultBackupPath());
    for (const QString &name : folder.entryList({"*.bk"}, QDir::Files | QDir::Readable, QDir::NoSort)) {
        // An index that yields no list adds nothing, and the remaining indexes are still read.
        const std::optional<QList<QXmlStreamAttributes>> entries =
            readBackupRecordList(folder.filePath(name), QStringLiteral("files"));
        for (const QXmlStreamAttributes &entry : entries.value_or(QList<QXmlStreamAttributes>())) {
            // The id counts only if it has the name of a backup file; the two attributes below are
            // taken whenever they are filled in.
            if (const QString id = zrt::path::fromNSHomePath(entry.value(QLatin1String("id")).toString());
                ZBackupCenterHelper::isBackupFileName(id))
                paths << id;
            for (const char *attribute : {"lastbackup", "crashBackup"}) {
                if (const QString path = entry.value(QLatin1String(attribute)).toString(); !path.isEmpty())
                    paths << zrt::path::fromNSHomePath(path);
            }
        }
    }
    return paths;
}

void openPathsInExplorer(const QStringList &paths)
{
    for (const QString &path : paths)
        zrt::zsafe::exploreTo(path, false);
}

namespace backupguide {

void setSpyName(QObject *object, const QString &name)
{
    object->setProperty(ZLiteUi::Prop_QtSpyName, name);
}

QBoxLayout *spaced(QBoxLayout *layout, const QMargins &margins, int spacing)
{
    layout->setContentsMargins(ZDesignStyle::dpiScaledMargins(margins));
    layout->setSpacing(ZDesignStyle::scaled(spacing));
    return layout;
}

zd::ZDLabel *createParagraph(const QString &text, const QString &spyName)
{
    auto *label = new zd::ZDLabel(text);
    label->setWordWrap(true);
    label->setFixedLineHeight(20);
    setSpyName(label, spyName);
    return label;
}

zd::ZDButton *createButton(const QString &text, zd::ZDButton::ButtonType type, const QString &spyName)
{
    auto *button = new zd::ZDButton(text);
    button->setButtonType(type);
    // The guide's giveKeysToPage() looks for this default mark when it chooses the button that
    // gets the keyboard focus.
    button->setDefault(type == zd::ZDButton::Primary);
    setSpyName(button, spyName);
    return button;
}

QBoxLayout *addBottomBar(QBoxLayout *column, int spacing)
{
    auto *bar = new QWidget;
    bar->setFixedHeight(ZDesignStyle::scaled(60));
    // The bar is made without a parent; the column's widget adopts it.
    column->addWidget(bar, 0, Qt::AlignBottom);
    return spaced(new QHBoxLayout(bar), {}, spacing);
}

} // namespace backupguide
