#pragma once

#include <QStyledItemDelegate>

class QFileDialog;

/// Draws the suite's own pictures of documents in a file dialog's list, as its tabs show them, in place of the
/// toolkit's grey ones. They are drawn in, rather than given by a proxy model: the dialog then selects every file of a
/// typed list of quoted names, which it does not do through a proxy, and so opens them all.
class SuiteFileIcons : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// Puts the pictures into \a dialog's list; a dialog of the desktop's, which has no list of the toolkit's, keeps
    /// its own.
    static void showIn(QFileDialog &dialog);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
