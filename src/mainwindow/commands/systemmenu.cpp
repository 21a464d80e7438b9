/*
 * Builds a window menu, runs it until the user chooses, and turns the chosen action into a call on
 * the window. The actions are recognised by address after exec returns, and deleteLater leaves
 * them in place until control is back in an event loop.
 */
#include "systemmenu.h"

#include "dozovov/widgets/zlitemenu.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/pointer.h"

void showSystemMenu(ZDrovMainWindow *window)
{
    const bool maximized = window->isMaximized();
    // The window may go while the menu is open, and takes the menu with it.
    const QPointer<QMenu> menu = new ZLiteMenu(window);
    const auto add = [&](const QString &text, bool enabled) {
        QAction *action = menu->addAction(text);
        action->setEnabled(enabled);
        return action;
    };
    const QAction *restore = add(ZDrovMainWindow::tr("&Restore"), maximized);
    const QAction *move = add(ZDrovMainWindow::tr("&Move"), !maximized);
    const QAction *resize = add(ZDrovMainWindow::tr("&Size"), !maximized);
    const QAction *minimize = add(ZDrovMainWindow::tr("Mi&nimize"), true);
    const QAction *maximize = add(ZDrovMainWindow::tr("Ma&ximize"), !maximized);
    menu->addSeparator();
    QAction *close = add(ZDrovMainWindow::tr("&Close"), true);
    menu->setDefaultAction(close);

    // The flag is raised just while the menu is open; the earlier value is put back afterwards.
    const bool forced = window->forceToMaxWnd();
    window->setForceToMaxWnd(true);
    const QAction *chosen = menu->exec(window->geometry().topLeft());
    // A null menu means that the window took it along, so nothing below may touch the window.
    if (!menu)
        return;
    menu->deleteLater();
    window->setForceToMaxWnd(forced);

    // One toggle serves both, since Restore is enabled only when maximized and Maximize only when
    // not. A dismissed menu gives null, which matches no branch.
    if (chosen == restore || chosen == maximize)
        window->onRestoreMaxBtnClicked();
    else if (chosen == move)
        os::startKeyboardWindowMove(window->winId());
    else if (chosen == resize)
        os::startKeyboardWindowResize(window->winId());
    else if (chosen == minimize)
        window->onMinBtnClicked();
    else if (chosen == close)
        window->close();
}
