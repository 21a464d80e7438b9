// The entries by which the shell reaches this module.

#include "zcreatefilepanel.h"
#include "zcreatenewmenu.h"

extern "C" Q_DECL_EXPORT QWidget *getCreatePanel(bool company, const QString &, QWidget *mainWindow,
                                                 const QVariantMap &params)
{
    return ZCreateFilePanel::panelFor(company, mainWindow, params);
}

extern "C" Q_DECL_EXPORT QWidget *createNewMenuWidget(bool, const QString &entrance, QWidget *mainWindow)
{
    if (!mainWindow)
        return nullptr;
    // A window keeps one menu, as it keeps one panel.
    if (auto *menu = mainWindow->findChild<ZCreateNewMenu *>(QString(), Qt::FindDirectChildrenOnly))
        return menu;
    return new ZCreateNewMenu(entrance, mainWindow);
}

extern "C" Q_DECL_EXPORT bool isUsingCreatePanelToolStyle()
{
    return true;
}
