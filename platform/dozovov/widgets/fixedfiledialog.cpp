#include "fixedfiledialog.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "os/filemodes.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

namespace dozovov {
namespace {

// Of the screen's free height and width, what a fixed dialog may take; the rest is left to the window manager's frame.
constexpr int ScreenSharePercent = 90;

// The size, bounded so that the dialog with its frame stays whole on its screen: its buttons are out of reach
// otherwise, and a fixed dialog cannot be made smaller.
QSize fittedToScreen(const QWidget &dialog, const QSize &size)
{
    const QScreen *screen = dialog.screen();
    if (!screen)
        return size;
    const QSize room = screen->availableSize() * ScreenSharePercent / 100;
    return size.boundedTo(room);
}

// The dialog makes a folder with this program's umask, which keeps what the program makes to the user alone; one that
// the user makes where they choose gets their own umask's mode. The dialog leaves its new folder current, under the
// name that it gives one.
void giveNewFoldersUserMode(QFileDialog &dialog, QTreeView &list)
{
    const auto giveMode = [&list] {
        const QString path = list.currentIndex().data(QFileSystemModel::FilePathRole).toString();
        if (QFileInfo(path).fileName().startsWith(QFileDialog::tr("New Folder")))
            os::giveUserFolderMode(path);
    };
    if (auto *button = dialog.findChild<QAbstractButton *>(QStringLiteral("newFolderButton")))
        QObject::connect(button, &QAbstractButton::clicked, &dialog, giveMode);
    if (auto *action = dialog.findChild<QAction *>(QStringLiteral("qt_new_folder_action")))
        QObject::connect(action, &QAction::triggered, &dialog, giveMode);
}

// The side bar takes the width of its first place alone, with no room to spare for a font that draws a little wider
// than it measured, nor for a scroll bar once it lists more places than it shows; it is given the widest of its places
// and a scroll bar's width besides.
void fitSideBar(QFileDialog &dialog)
{
    auto *sideBar = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    if (!sideBar || !sideBar->model())
        return;
    int widest = 0;
    for (int row = 0; row < sideBar->model()->rowCount(); ++row)
        widest = qMax(widest, sideBar->sizeHintForIndex(sideBar->model()->index(row, 0)).width());
    const int scrollBar = sideBar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sideBar);
    sideBar->setMinimumWidth(widest + 2 * sideBar->frameWidth() + scrollBar);
}

} // namespace

void fixFileDialog(QFileDialog &dialog, const QSize &size)
{
    // One type size in every program's dialogs, whatever each program's own.
    dialog.setFont(ZDrawHelper::getFontFromTheme(QStringLiteral("FileDialog"), ZDrawHelper::Prop_Text, dialog.font()));
    dialog.setSizeGripEnabled(false);
    dialog.setFixedSize(fittedToScreen(dialog, ZLiteStyle::dpiScaledSize(size)));
    fitSideBar(dialog);
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!list)
        return;
    giveNewFoldersUserMode(dialog, *list);
    QHeaderView *header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

} // namespace dozovov
