/*
 * A delegate that lets the toolkit fill in an item's options, then swaps the icon of files by
 * their suffix.
 */
#include "suitefileicons.h"

#include "dozovov/theme/zdrawhelper.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QTreeView>

void SuiteFileIcons::showIn(QFileDialog &dialog)
{
    // The dialog is the delegate's parent and deletes it.
    if (dialog.findChild<QTreeView *>())
        dialog.setItemDelegate(new SuiteFileIcons(&dialog));
}

void SuiteFileIcons::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto *files = qobject_cast<const QFileSystemModel *>(index.model());
    // Folders, columns other than the name's and items of another model keep the toolkit's icon.
    if (!files || index.column() != 0 || files->isDir(index))
        return;
    option->icon = ZDrawHelper::loadFileIconBySuffix(files->fileInfo(index).suffix());
    // Without this feature the style draws no icon.
    option->features |= QStyleOptionViewItem::HasDecoration;
}
