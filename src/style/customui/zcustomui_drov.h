#pragma once

#include <QObject>

class ZDrovMainWindow;

/// Makes the tabs, menus and shortcuts that plug-ins describe for the shell.
class ZCustomUi_Drov : public QObject
{
    Q_OBJECT

public:
    explicit ZCustomUi_Drov(QObject *parent);

    /// Gives \a window the plug-ins' shortcuts.
    void bindShortCut(ZDrovMainWindow *window);
    /// Becomes the plug-ins' interface handler, unless one of its name is registered.
    void setCustomUiHandler();
};
