#include "fixedfiledialog.h"

#include "dozovov/theme/zlitestyle.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace dozovov {

void fixFileDialog(QFileDialog &dialog, const QSize &size)
{
    dialog.setSizeGripEnabled(false);
    dialog.setFixedSize(ZLiteStyle::dpiScaledSize(size));
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!list)
        return;
    QHeaderView *header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

} // namespace dozovov
